// Finds runs that would go on forever. The state after each arrival is compared with a checkpoint
// taken at arrival numbers that are powers of two. A rewind at path length q reads only point
// q - 4 and the path's length, so when the cell, hop, heading and marks match, the path is at
// least as long as at the checkpoint and the two paths end alike over every point the run has
// reached down to since the checkpoint (plus the four a rewind may read below), the run from now
// replays the run since the checkpoint, shifted, forever. The test is exact: it never reports a
// run that ends, and it reports every endless run within about twice its period past its start.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/board/run_state.hpp"

namespace vexlo {

class LoopDetector final {
  public:
    // To be called after every arrival (a state hopping again). True once the run is known to
    // repeat forever. The board's instructions must not change between calls.
    // Inline up to the cheap comparison that almost every arrival fails: a solver calls this
    // at every landing it plays.
    bool Check(const RunState& state) {
        if (hasCheckpoint_) {
            shortestPath_ = std::min(shortestPath_, state.path.size());
            if (SameSpot(state) && Matches(state)) return true;
        }
        if (state.arrivals >= nextCheckpoint_) TakeCheckpoint(state);
        return false;
    }
    void Reset() { *this = LoopDetector(); }

  private:
    bool SameSpot(const RunState& state) const {
        const RunState& c = checkpoint_;
        return state.x == c.x && state.z == c.z && state.destX == c.destX &&
               state.destZ == c.destZ && state.heading == c.heading &&
               state.hopCells == c.hopCells && state.phase == c.phase;
    }
    // The rest of the test, for a state at the checkpoint's cell, hop and heading.
    bool Matches(const RunState& state) const;
    void TakeCheckpoint(const RunState& state);

    bool hasCheckpoint_ = false;
    std::uint32_t nextCheckpoint_ = 1;
    RunState checkpoint_;
    std::size_t shortestPath_ = 0;  // shortest path at any arrival since the checkpoint
};

}  // namespace vexlo
