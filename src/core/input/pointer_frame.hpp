// One frame of pointer input on the level screen, as the platform layer reads it: the primary
// pointer (the first finger, or the left mouse button), the fingers of a pinch, whether the
// interface has the pointer, and the desktop's extra controls. Positions are in screen pixels,
// x to the right and y up from the bottom-left corner.
#pragma once

#include <array>

#include "core/util/vector3.hpp"

namespace vexlo {

struct PointerFrame {
    double time = 0;  // seconds of game time at this frame

    bool held = false;  // the primary pointer is down (also on the frame it went down)
    bool down = false;  // it went down this frame
    bool up = false;    // it went up this frame
    Vector3 position;   // the primary pointer

    // Fingers on the screen, one that lifts this frame included; a left mouse button held or
    // released this frame counts as one.
    int touchCount = 0;
    // The first two fingers: position and movement since the last frame.
    std::array<Vector3, 2> touchPositions{};
    std::array<Vector3, 2> touchDeltas{};

    bool overUiElement = false;   // the first finger or the pointer is over an interface element
    bool uiHasSelection = false;  // an interface element holds the selection (a text field)
    bool popupVisible = false;    // a popup is shown

    // Desktop: mouse-wheel steps this frame (positive away from the player) zoom like a pinch,
    // and a right-button drag pans.
    float wheel = 0;
    bool panHeld = false;
    Vector3 panDelta;
};

}  // namespace vexlo
