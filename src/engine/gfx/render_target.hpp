// Where drawing goes: an offscreen colour texture (with optional depth) or the window's own
// framebuffer, and the readback of what was drawn as an Image (rows from the top).
#pragma once

#include "core/util/result.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/texture.hpp"

namespace vexlo {

class RenderTarget final {
public:
    static Result<RenderTarget> Create(int width, int height, bool withDepth = true);
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(RenderTarget&& other) noexcept;
    RenderTarget& operator=(RenderTarget&& other) noexcept;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes this the drawing destination and sets the viewport to its size.
    void Bind() const;
    // Back to the window's framebuffer with the given drawable size.
    static void BindWindow(int width, int height);

    Image ReadPixels() const;
    // The colour buffer, to draw this target as an image elsewhere.
    const Texture& colorTexture() const { return color_; }
    int width() const { return color_.width(); }
    int height() const { return color_.height(); }

private:
    void Release();

    unsigned framebuffer_ = 0;
    unsigned depth_ = 0;
    Texture color_;
};

// Reads the bound framebuffer's pixels from (0, 0) to (width, height).
Image ReadFramebuffer(int width, int height);

}  // namespace vexlo
