/*
 * Draws icon parts as rounded Image children centred on their parent, which the caller can go on
 * adjusting through the returned reference.
 */
#include "game/ui/icon_shapes.hpp"

namespace vexlo::icons {

ui::Image& AddBar(ui::Widget& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                  float degrees, glm::vec4 color) {
    ui::Image& bar = parent.Add<ui::Image>(name);
    bar.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, position, size);
    bar.rect.localEulerAngles.z = degrees;
    // Half the shorter side rounds the ends fully: a 40 by 8 bar gets radius 4.
    bar.cornerRadius = std::min(size.x, size.y) * 0.5f;
    bar.color = color;
    // Keeps the shape from catching presses meant for the widget under it.
    bar.raycastTarget = false;
    return bar;
}

ui::Image& AddDisc(ui::Widget& parent, const std::string& name, glm::vec2 position, float size,
                   glm::vec4 color, float ring) {
    ui::Image& disc = parent.Add<ui::Image>(name);
    disc.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, position, glm::vec2(size));
    disc.cornerRadius = size * 0.5f;
    disc.raycastTarget = false;
    // A ring of zero or less gives a filled disc; otherwise the fill's alpha is 0 and only the
    // outline shows.
    if (ring > 0.0f) {
        disc.color = glm::vec4(color.r, color.g, color.b, 0.0f);
        disc.outlineWidth = ring;
        disc.outlineColor = color;
    } else {
        disc.color = color;
    }
    return disc;
}

}  // namespace vexlo::icons
