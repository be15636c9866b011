// What a frame of interface draws, as plain data: quads in window pixels with the parameters of
// the one UI shader (rounded shapes with outline, soft shadows, distance-field text), split into
// commands where the image texture or the clip rectangle changes. Built without GL, so tests can
// look at it; UiRenderer draws it.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/ui/rect_transform.hpp"

namespace vexlo {
class Texture;
class GlyphAtlas;
}  // namespace vexlo

namespace vexlo::ui {

enum class DrawMode : int { Shape = 0, Shadow = 1, Text = 2 };

struct UiVertex {
    glm::vec2 position{0.0f};  // window pixels
    glm::vec2 uv{0.0f};        // image texture (0..1), or atlas pixels for text
    glm::vec2 local{0.0f};     // shape space: units from the shape's centre
    glm::vec4 color{1.0f};     // straight alpha
    glm::vec4 color2{0.0f};    // outline colour
    glm::vec4 shape{0.0f};   // half width, half height, corner radius, outline width (shape units)
    glm::vec4 params{0.0f};  // mode, blur (shape units) or text softness, text outline, unused
};

struct DrawCommand {
    const Texture* texture = nullptr;  // nullptr: plain white
    std::optional<Rect> clip;          // window pixels
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct ShapeStyle {
    glm::vec4 topColor{1.0f};
    glm::vec4 bottomColor{1.0f};
    float cornerRadius = 0.0f;  // clamped to half the shorter side (a pill or a circle)
    float outlineWidth = 0.0f;  // drawn inside the edge
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    const Texture* texture = nullptr;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (top), u1, v1 (bottom)
};

// A soft shadow under a shape: moved by `offset`, grown by `spread`, blurred over `blur` units.
struct ShadowStyle {
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.3f};
    glm::vec2 offset{0.0f, -10.0f};
    float blur = 16.0f;
    float spread = 0.0f;
};

struct GlyphStyle {
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.0f};
    float outline = 0.0f;   // distance-field units (0..0.5)
    float softness = 0.0f;  // distance-field units, for blurred shadows
};

class DrawList final {
  public:
    void Clear();

    // Clips what follows to the intersection with `windowRect` until the matching PopClip.
    void PushClip(const Rect& windowRect);
    void PopClip();
    const std::optional<Rect>& clip() const { return clips_.empty() ? noClip_ : clips_.back(); }

    // A rectangle of a widget's local space (`world` maps it to window pixels); nothing when
    // neither its fill nor its outline can be seen.
    void AddShape(const glm::mat4& world, glm::vec2 min, glm::vec2 max, const ShapeStyle& style,
                  float alpha);
    void AddShadow(const glm::mat4& world, glm::vec2 min, glm::vec2 max, float cornerRadius,
                   const ShadowStyle& style, float alpha);
    // One glyph: `min`/`max` in local space, `atlasMin`/`atlasMax` in atlas pixels (rows from the
    // top).
    void AddGlyph(const glm::mat4& world, glm::vec2 min, glm::vec2 max, glm::vec2 atlasMin,
                  glm::vec2 atlasMax, const GlyphStyle& style, float alpha);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::size_t quadCount() const { return vertices_.size() / 4; }

  private:
    // Corners in order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const UiVertex (&corners)[4], const Texture* texture);

    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<std::optional<Rect>> clips_;
    std::optional<Rect> noClip_;
};

// What a widget's Draw receives: where to draw, the glyph atlas, and its group opacity.
class DrawContext final {
  public:
    DrawContext(DrawList& drawList, GlyphAtlas& glyphAtlas) : list(drawList), atlas(glyphAtlas) {}
    DrawList& list;
    GlyphAtlas& atlas;
    float alpha = 1.0f;
};

}  // namespace vexlo::ui
