// An RGBA8 GL texture made from an Image (generated in memory, read back, or drawn by the text code).
#pragma once

#include "engine/gfx/image.hpp"

namespace vexlo {

enum class TextureFilter {
    Point,            // nearest texel: pixel art, exact readback tests
    Linear,           // bilinear, no mipmaps: UI images drawn near their size
    LinearMipmapped,  // trilinear: images seen at a slant or from afar
};

enum class TextureWrap { Clamp, Repeat };

class Texture final {
public:
    static Texture FromImage(const Image& image, TextureFilter filter = TextureFilter::Linear,
                             TextureWrap wrap = TextureWrap::Clamp);
    // An empty texture of the given size, for render targets.
    static Texture Blank(int width, int height, TextureFilter filter = TextureFilter::Linear);

    Texture() = default;
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces the whole picture; a different size reallocates.
    void Update(const Image& image);
    void Bind(int unit) const;

    unsigned id() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool valid() const { return texture_ != 0; }

private:
    void Allocate(int width, int height, const void* pixels);

    unsigned texture_ = 0;
    int width_ = 0;
    int height_ = 0;
    TextureFilter filter_ = TextureFilter::Linear;
};

}  // namespace vexlo
