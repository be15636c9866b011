// A picture on the interface: a plain or vertically shaded rectangle with optional rounded
// corners, inner outline and soft shadow, optionally showing a texture (also rounded). Buttons,
// tiles, panels, backdrops and icons are all Images.
#pragma once

#include <optional>

#include "engine/ui/draw_list.hpp"
#include "engine/ui/widget.hpp"

namespace vexlo::ui {

class Image : public Widget {
  public:
    Image() { raycastTarget = true; }

    // The fill is `color` at the top shading to `bottomColor` (when set) at the bottom.
    std::optional<glm::vec4> bottomColor;
    float cornerRadius = 0.0f;  // canvas units; large values make pills and circles
    float outlineWidth = 0.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::optional<ShadowStyle> shadow;
    const Texture* texture = nullptr;  // not owned; must outlive the widget's drawing
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    // Shrinks the drawn picture to the texture's aspect ratio, centred in the rectangle.
    bool preserveAspect = false;

    void Draw(DrawContext& context) const override;

  protected:
    // The colour the fill is drawn with now (controls tint it while pressed).
    virtual glm::vec4 currentTint() const { return glm::vec4(1.0f); }
};

}  // namespace vexlo::ui
