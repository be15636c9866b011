// The marker on the one cell a tutorial asks the player to tap: while it shows, the click gate
// lets only that cell's taps through and the level buttons are off.
#pragma once

#include <functional>

#include "core/tutorial/tutorial_gates.hpp"

namespace vexlo {

class ClickOnCubePopup final {
  public:
    static constexpr double scaleDuration = 1.0;

    // `enableButtons` is the level screen's EnableButtons.
    ClickOnCubePopup(TutorialGates& gates, std::function<void(bool)> enableButtons)
        : gates_(gates), enableButtons_(std::move(enableButtons)) {}

    void Show(float x, float z);
    void Hide();

    bool shown() const { return shown_; }
    float x() const { return x_; }
    float z() const { return z_; }

  private:
    TutorialGates& gates_;
    std::function<void(bool)> enableButtons_;
    bool shown_ = false;
    float x_ = 0;
    float z_ = 0;
};

}  // namespace vexlo
