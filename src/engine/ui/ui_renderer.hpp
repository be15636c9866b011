// Draws a DrawList over whatever the bound framebuffer holds (the 3D scene):
// rounded shapes, soft shadows and distance-field text, clipped by scissor rectangles, in the
// drawable's pixels (so high-DPI windows stay sharp).
#pragma once

#include <array>
#include <memory>

#include "core/util/result.hpp"
#include "engine/gfx/shader.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/platform/window.hpp"
#include "engine/text/glyph_atlas.hpp"
#include "engine/ui/draw_list.hpp"

namespace vexlo::ui {

class UiRenderer final {
  public:
    // Needs the GL context current.
    static Result<std::unique_ptr<UiRenderer>> Create(GlApi api);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // `windowSize` is the space the list was built in (window pixels); `drawable` the bound
    // framebuffer's size. Leaves blending, depth test and scissor off.
    void Render(const DrawList& list, const GlyphAtlas& atlas, glm::vec2 windowSize,
                PixelSize drawable);

  private:
    explicit UiRenderer(std::array<ShaderProgram, 4> programs);
    void UploadAtlas(const GlyphAtlas& atlas);

    // Untextured shapes, textured shapes, shadows and text.
    std::array<ShaderProgram, 4> programs_;
    Texture white_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0;
    std::size_t indexCapacity_ = 0;
    unsigned atlasTexture_ = 0;
    const GlyphAtlas* atlasShown_ = nullptr;
    std::uint64_t atlasRevision_ = 0;
    int atlasWidth_ = 0;
    int atlasHeight_ = 0;
};

}  // namespace vexlo::ui
