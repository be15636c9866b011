// A pressable Image: dips and darkens while held, clicks when released over itself. Its
// `interactable` flag (and every ancestor's) decides whether it reacts at all.
#pragma once

#include <functional>

#include "engine/ui/image.hpp"

namespace vexlo::ui {

struct ButtonColors {
    glm::vec4 normal{1.0f};
    glm::vec4 pressed{0.82f, 0.82f, 0.82f, 1.0f};
    // Screens switch buttons off during their animations, so by default that does not show.
    glm::vec4 disabled{1.0f};
};

class Button : public Image {
  public:
    std::function<void()> onClick;
    ButtonColors colors;
    // Scale while held down, about the pivot, on top of the widget's own scale.
    float pressedScale = 0.94f;

    bool isControl() const override { return true; }
    bool pressable() const override { return activeInHierarchy() && EffectiveInteractable(); }
    bool isPressed() const { return held_ && inside_; }

    void OnPointerDown(const PointerInfo& pointer) override;
    void OnPointerDrag(const PointerInfo& pointer, bool inside) override;
    void OnPointerUp(const PointerInfo& pointer, bool inside) override;
    void Update(float deltaSeconds) override;
    glm::vec3 extraScale() const override;

  protected:
    // What a click does; the plain button runs `onClick`.
    virtual void OnClick();
    glm::vec4 currentTint() const override;

  private:
    bool held_ = false;
    bool inside_ = false;
    float pressAmount_ = 0.0f;  // 0 at rest, 1 fully pressed; eases between the two
};

}  // namespace vexlo::ui
