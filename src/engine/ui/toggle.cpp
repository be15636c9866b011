/*
 * Flips an on/off state on each click and shows it through the attached graphic or as a sliding
 * switch. The state changes at once, while knob_ follows over several updates and gives Draw both
 * the track's colour and the knob's place.
 */
#include "engine/ui/toggle.hpp"

#include <algorithm>

namespace vexlo::ui {

namespace {

constexpr float KNOB_SECONDS = 0.12f;

}  // namespace

Toggle::Toggle() {
    pressedScale = 0.96f;
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    // Runs before the callback, so a listener finds the graphic already in step.
    ShowGraphic();
    if (notify && onValueChanged) onValueChanged(isOn_);
}

void Toggle::OnClick() {
    SetIsOn(!isOn_);
    Button::OnClick();
}

void Toggle::ShowGraphic() const {
    if (Widget* check = graphic.get()) check->SetActive(isOn_);
}

void Toggle::Update(float deltaSeconds) {
    Button::Update(deltaSeconds);
    // Repeated on each update to catch a graphic attached after the state was set.
    ShowGraphic();
    const float target = isOn_ ? 1.0f : 0.0f;
    const float step = deltaSeconds / KNOB_SECONDS;
    // Clamping at the target prevents overshoot: 0.03 s moves the knob by 0.25.
    knob_ = target > knob_ ? std::min(target, knob_ + step) : std::max(target, knob_ - step);
}

void Toggle::Draw(DrawContext& context) const {
    if (graphic) {
        Image::Draw(context);
        return;
    }
    const glm::vec2 min = localMin();
    const glm::vec2 max = localMax();
    const float height = max.y - min.y;
    const glm::vec4 tint = currentTint();
    ShapeStyle track;
    track.topColor = track.bottomColor = (offColor + (onColor - offColor) * knob_) * color * tint;
    track.cornerRadius = height * 0.5f;
    context.list.AddShape(worldMatrix(), min, max, track, context.alpha);

    const float inset = height * 0.1f;
    const float diameter = height - 2.0f * inset;
    // For a 100 by 40 switch the inset is 4, the diameter 32 and the travel 60, so x runs from 4
    // to 64 past the left edge.
    const float x = min.x + inset + (max.x - min.x - 2.0f * inset - diameter) * knob_;
    const glm::vec2 knobMin{x, min.y + inset};
    const glm::vec2 knobMax = knobMin + glm::vec2(diameter);
    context.list.AddShadow(worldMatrix(), knobMin, knobMax, diameter * 0.5f,
                           {{0, 0, 0, 0.25f}, {0, -diameter * 0.06f}, diameter * 0.12f, 0},
                           context.alpha);
    ShapeStyle knob;
    knob.topColor = knob.bottomColor = knobColor * tint;
    knob.cornerRadius = diameter * 0.5f;
    context.list.AddShape(worldMatrix(), knobMin, knobMax, knob, context.alpha);
}

}  // namespace vexlo::ui
