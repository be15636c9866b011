// A horizontal slider: drag or tap along the track to set a value between `minValue` and
// `maxValue`, in whole steps when `wholeNumbers` is set.
#pragma once

#include <functional>

#include "engine/ui/widget.hpp"

namespace vexlo::ui {

class Slider : public Widget {
  public:
    Slider() { raycastTarget = true; }

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    std::function<void(float)> onValueChanged;

    glm::vec4 trackColor{0.80f, 0.83f, 0.88f, 1.0f};
    glm::vec4 fillColor{0.20f, 0.62f, 0.95f, 1.0f};
    glm::vec4 handleColor{1.0f};
    float trackThickness = 0.3f;  // of the slider's height
    bool showSteps = true;        // dots at each whole step, when there are few

    float value() const { return value_; }
    // Clamps to the range and rounds to a whole step when asked; `notify` runs onValueChanged
    // when the value changed.
    void SetValue(float value, bool notify = true);
    float normalizedValue() const;
    void SetNormalizedValue(float fraction, bool notify = true);

    bool isControl() const override { return true; }
    bool pressable() const override { return activeInHierarchy() && EffectiveInteractable(); }
    void OnPointerDown(const PointerInfo& pointer) override;
    void OnPointerDrag(const PointerInfo& pointer, bool inside) override;
    void OnPointerUp(const PointerInfo& pointer, bool inside) override;
    void Draw(DrawContext& context) const override;

  private:
    float handleDiameter() const { return size().y; }
    void SetFromPointer(const PointerInfo& pointer);

    float value_ = 0.0f;
    bool dragging_ = false;
};

}  // namespace vexlo::ui
