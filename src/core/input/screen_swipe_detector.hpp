// Quick horizontal swipes across the screen, used to turn catalogue pages and menu screens: a
// press that travels more than a quarter of the screen width within half a second, once per press.
#pragma once

#include <optional>

namespace vexlo {

enum class SwipeDirection {
    Left,   // the finger moved left
    Right,  // the finger moved right
};

class ScreenSwipeDetector final {
  public:
    static constexpr double MAX_SWIPE_DURATION = 0.5;
    static constexpr float MIN_SWIPE_SCREEN_FRACTION = 0.25f;

    // Records where and when a press started and re-arms the detector.
    void PointerDown(float x, double time);
    // Called each frame while the press is held; the direction on the one frame the swipe fires.
    std::optional<SwipeDirection> PointerHeld(float x, double time, float screenWidth);
    // Ignores the current press from now on.
    void Disarm() { armed_ = false; }

  private:
    float positionWhenMouseDown_ = 0;
    double timeWhenMouseDown_ = 0;
    bool armed_ = false;
};

}  // namespace vexlo
