/*
 * Turns pointer events into a held state and a click, while Update eases the press amount behind
 * the scale and tint.
 */
#include "engine/ui/button.hpp"

#include <algorithm>

namespace vexlo::ui {

namespace {

// Seconds the dip takes to go in or out.
constexpr float PRESS_SECONDS = 0.06f;

}  // namespace

void Button::OnPointerDown(const PointerInfo&) {
    if (!pressable()) return;
    held_ = true;
    inside_ = true;
}

void Button::OnPointerDrag(const PointerInfo&, bool inside) {
    inside_ = inside;
}

void Button::OnPointerUp(const PointerInfo&, bool inside) {
    const bool wasHeld = held_;
    // Cleared before the click, so its handler already sees the button released.
    held_ = false;
    inside_ = false;
    // Checked again because the button may have been switched off while held.
    if (wasHeld && inside && pressable()) OnClick();
}

void Button::OnClick() {
    if (onClick) onClick();
}

void Button::Update(float deltaSeconds) {
    const float target = isPressed() && pressable() ? 1.0f : 0.0f;
    const float step = deltaSeconds / PRESS_SECONDS;
    // A 0.03 s frame moves half the way; the clamp stops longer ones at the target.
    pressAmount_ = target > pressAmount_ ? std::min(target, pressAmount_ + step)
                                         : std::max(target, pressAmount_ - step);
}

glm::vec3 Button::extraScale() const {
    const float s = 1.0f + (pressedScale - 1.0f) * pressAmount_;
    return {s, s, 1.0f};
}

glm::vec4 Button::currentTint() const {
    if (!EffectiveInteractable()) return colors.disabled;
    // Full tint shows at once on pressing, then fades with `pressAmount_` after release.
    return colors.normal +
           (colors.pressed - colors.normal) * std::max(pressAmount_, isPressed() ? 1.0f : 0.0f);
}

}  // namespace vexlo::ui
