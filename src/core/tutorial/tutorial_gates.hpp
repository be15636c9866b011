// The two switches through which tutorials hold back board input: the click gate, naming the one
// cell a tap may reach, and the flag of the drag demonstration. The level screen owns one and
// hands it to the board, the input code and the level screen's interface.
#pragma once

#include "core/util/vector3.hpp"

namespace vexlo {

struct TutorialGates {
    // The gate's neutral value: no platform stands at y = 1, so it names no cell.
    static constexpr Vector3 NO_RESTRICTION{1, 1, 1};
    // A gate that accepts no tap at all: no level reaches this far.
    static constexpr Vector3 NO_TAP{100, 100, 0};

    // NO_RESTRICTION, NO_TAP, or the one cell (x, 0, z) a tap may reach.
    Vector3 clickPosition = NO_RESTRICTION;
    // The drag demonstration is running: taps are not passed on.
    bool dragTrailStepActive = false;

    bool RestrictsClicks() const { return !SamePoint(clickPosition, NO_RESTRICTION); }
    // A tap on `cell` gets through the gate.
    bool AcceptsClick(const Vector3& cell) const {
        return !RestrictsClicks() || SamePoint(cell, clickPosition);
    }
};

}  // namespace vexlo
