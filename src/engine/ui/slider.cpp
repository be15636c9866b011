/*
 * Keeps a value within a range and draws it as a track, a fill and a round handle. Presses and
 * drags become a fraction of the track and end in SetValue, which clamps, rounds and reports only
 * real changes. SetFromPointer and Draw share one geometry: the handle's centre travels between
 * points one radius inside either end, so a change in one has to be matched in the other.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "core/util/rounding.hpp"
#include "engine/ui/draw_list.hpp"

namespace vexlo::ui {

namespace {

constexpr int MAX_STEP_DOTS = 10;

}  // namespace

void Slider::SetValue(float value, bool notify) {
    // The range may run backwards, while std::clamp needs its bounds in order. With minValue 10
    // and maxValue 0, a fraction of 0.25 gives 7.5.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float v = std::clamp(value, low, high);
    // Rounding can leave the range again: with a maximum of 3.7, the value 3.7 rounds to 4 and is
    // brought back to 3.
    if (wholeNumbers)
        v = std::clamp(static_cast<float>(RoundToInt(v)), std::ceil(low), std::floor(high));
    // Drags that stay within one whole step end here, so the callback does not repeat for the same
    // value.
    if (v == value_) return;
    value_ = v;
    if (notify && onValueChanged) onValueChanged(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction, bool notify) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f), notify);
}

void Slider::SetFromPointer(const PointerInfo& pointer) {
    const float radius = handleDiameter() * 0.5f;
    const float start = localMin().x + radius;
    // For a width of 400 and a handle of 60 the travel is 340 units; a pointer 170 units past
    // `start` gives 0.5.
    const float length = size().x - 2.0f * radius;
    if (length <= 0.0f) return;
    SetNormalizedValue((pointer.local.x - start) / length);
}

void Slider::OnPointerDown(const PointerInfo& pointer) {
    if (!pressable()) return;
    dragging_ = true;
    SetFromPointer(pointer);
}

void Slider::OnPointerDrag(const PointerInfo& pointer, bool) {
    // A drag counts only if its press was accepted, and it has no effect while the slider is not
    // pressable.
    if (dragging_ && pressable()) SetFromPointer(pointer);
}

void Slider::OnPointerUp(const PointerInfo&, bool) {
    dragging_ = false;
}

void Slider::Draw(DrawContext& context) const {
    const glm::vec2 min = localMin();
    const glm::vec2 max = localMax();
    const float diameter = handleDiameter();
    const float radius = diameter * 0.5f;
    const float centreY = (min.y + max.y) * 0.5f;
    const float thickness = diameter * trackThickness;
    const float start = min.x + radius;
    const float end = max.x - radius;
    const float handleX = start + (end - start) * normalizedValue();

    ShapeStyle track;
    track.topColor = track.bottomColor = trackColor * color;
    track.cornerRadius = thickness * 0.5f;
    const glm::vec2 trackMin{start - thickness * 0.5f, centreY - thickness * 0.5f};
    context.list.AddShape(worldMatrix(), trackMin,
                          {end + thickness * 0.5f, centreY + thickness * 0.5f}, track,
                          context.alpha);
    ShapeStyle fill = track;
    fill.topColor = fill.bottomColor = fillColor * color;
    context.list.AddShape(worldMatrix(), trackMin,
                          {handleX + thickness * 0.5f, centreY + thickness * 0.5f}, fill,
                          context.alpha);

    // A reversed range gives a negative count and so no dots. A range of 0 to 4 draws five, one at
    // each end included.
    const float steps = maxValue - minValue;
    if (wholeNumbers && showSteps && steps >= 1.0f && steps <= MAX_STEP_DOTS) {
        const float dot = thickness * 0.4f;
        ShapeStyle mark;
        mark.cornerRadius = dot * 0.5f;
        for (int i = 0; i <= static_cast<int>(steps); ++i) {
            const float x = start + (end - start) * static_cast<float>(i) / steps;
            mark.topColor = mark.bottomColor =
                (x <= handleX ? glm::vec4(1, 1, 1, 0.8f) : glm::vec4(1, 1, 1, 0.9f)) * color;
            context.list.AddShape(worldMatrix(), {x - dot * 0.5f, centreY - dot * 0.5f},
                                  {x + dot * 0.5f, centreY + dot * 0.5f}, mark, context.alpha);
        }
    }

    const glm::vec2 handleMin{handleX - radius, centreY - radius};
    const glm::vec2 handleMax{handleX + radius, centreY + radius};
    // Added before the handle so that it lies beneath; the negative y offset moves it down, and
    // its sizes scale with the diameter.
    context.list.AddShadow(worldMatrix(), handleMin, handleMax, radius,
                           {{0, 0, 0, 0.3f}, {0, -diameter * 0.06f}, diameter * 0.12f, 0},
                           context.alpha);
    ShapeStyle handle;
    handle.topColor = handleColor * color;
    handle.bottomColor = handleColor * color * glm::vec4(0.92f, 0.93f, 0.95f, 1.0f);
    handle.cornerRadius = radius;
    handle.outlineWidth = diameter * 0.04f;
    handle.outlineColor = fillColor * color;
    context.list.AddShape(worldMatrix(), handleMin, handleMax, handle, context.alpha);
}

}  // namespace vexlo::ui
