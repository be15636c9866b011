// An on/off control. With a `graphic` (a check mark) it shows and hides that widget; without one
// it draws itself as a sliding switch.
#pragma once

#include <functional>

#include "engine/ui/button.hpp"

namespace vexlo::ui {

class Toggle : public Button {
  public:
    Toggle();

    std::function<void(bool)> onValueChanged;
    // Shown exactly while the toggle is on; when unset the toggle draws a switch.
    WidgetHandle graphic;
    glm::vec4 onColor{0.30f, 0.78f, 0.36f, 1.0f};
    glm::vec4 offColor{0.72f, 0.74f, 0.78f, 1.0f};
    glm::vec4 knobColor{1.0f};

    bool isOn() const { return isOn_; }
    // Sets the state; `notify` runs onValueChanged when it changed.
    void SetIsOn(bool on, bool notify = true);

    void Update(float deltaSeconds) override;
    void Draw(DrawContext& context) const override;

  protected:
    void OnClick() override;

  private:
    void ShowGraphic() const;

    bool isOn_ = false;
    float knob_ = 0.0f;  // 0 off, 1 on; eases between the two
};

}  // namespace vexlo::ui
