/*
 * Turns a held press into at most one swipe, measured from the place and time stored by
 * PointerDown.
 */
#include "core/input/screen_swipe_detector.hpp"

#include <cmath>

namespace vexlo {

void ScreenSwipeDetector::PointerDown(float x, double time) {
    positionWhenMouseDown_ = x;
    timeWhenMouseDown_ = time;
    armed_ = true;
}

std::optional<SwipeDirection> ScreenSwipeDetector::PointerHeld(float x, double time,
                                                               float screenWidth) {
    if (!armed_ || time - timeWhenMouseDown_ >= MAX_SWIPE_DURATION) return std::nullopt;
    const float dx = x - positionWhenMouseDown_;
    // Strictly more than the fraction: at a width of 1000, a travel of 250 does not fire.
    if (std::fabs(dx) <= screenWidth * MIN_SWIPE_SCREEN_FRACTION) return std::nullopt;
    // Disarming keeps later frames of the same press from firing again.
    armed_ = false;
    return dx < 0 ? SwipeDirection::Left : SwipeDirection::Right;
}

}  // namespace vexlo
