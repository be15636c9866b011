// The state of one run between two of its events: where the tobble is and where it is hopping to,
// its heading, the platforms marked so far and the path of landing points. It is a plain value:
// copying it branches the run.
#pragma once

#include <cstdint>
#include <vector>

#include "core/board/cube_marks.hpp"
#include "core/board/direction.hpp"
#include "core/board/run_board.hpp"

namespace vexlo {

enum class RunPhase : std::uint8_t {
    Standing,     // before the start, or after an end that left the tobble on its feet
    Hopping,      // on the way to the next landing point
    Teleporting,  // 2/6 s from the source to the end of the teleport
    Rewinding,    // 0.8 s of steps back
    Falling,      // in the water
    Salto,        // the cleared run's somersault
    OnBack,       // fallen on its back after a failed end or rewind
};

enum class RunOutcome : std::uint8_t {
    None,  // still going, or not started
    Cleared,
    PlatformsMissed,
    InWater,
    RewindFailed,
    Loop,  // found by the arrival-to-arrival run only: the run would repeat forever
};

struct RunState {
    std::int32_t x = 0;  // the tobble's cell: its last landing or placement
    std::int32_t z = 0;
    std::int32_t destX = 0;  // the landing cell of the hop under way
    std::int32_t destZ = 1;
    Direction heading = Direction::Up;
    std::uint8_t hopCells = 1;  // 1 for a short hop, 2 for a jump
    RunPhase phase = RunPhase::Standing;
    std::uint8_t step = 0;  // the teleport's or rewind's next step
    RunOutcome outcome = RunOutcome::None;
    std::uint32_t arrivals = 0;                       // landings so far
    std::uint32_t rewindLanding = RunBoard::NO_CUBE;  // the platform a rewind brings back to
    double time = 0;                                  // seconds since the start, at the last event
    CubeMarks stepped;  // stone platforms landed on and wooden ones sunk
    // Landing points as board indices, the start first. Only the last entry can be NO_CUBE (a
    // landing in the water, which ends the run).
    std::vector<std::uint32_t> path;

    bool IsRunning() const {
        return phase == RunPhase::Hopping || phase == RunPhase::Teleporting ||
               phase == RunPhase::Rewinding;
    }
};

}  // namespace vexlo
