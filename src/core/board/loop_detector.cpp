/*
 * Takes the checkpoint a run is measured against and settles, for a state back on the checkpoint's
 * spot, whether marks and path endings match too.
 */
#include "core/board/loop_detector.hpp"

#include <algorithm>

namespace vexlo {

namespace {
// A rewind at path length q reads point q - 4.
constexpr std::size_t REWIND_READ_DEPTH = 4;
}  // namespace

void LoopDetector::TakeCheckpoint(const RunState& state) {
    checkpoint_ = state;
    hasCheckpoint_ = true;
    shortestPath_ = state.path.size();
    nextCheckpoint_ = state.arrivals * 2;
}

bool LoopDetector::Matches(const RunState& state) const {
    const RunState& c = checkpoint_;
    const std::size_t n1 = c.path.size();
    const std::size_t n2 = state.path.size();
    if (n2 < n1 || !(state.stepped == c.stepped)) return false;
    // With 10 points at the checkpoint and a low of 7 since, the last 10 - 7 + 4 = 7 are compared;
    // the cap keeps k within both paths.
    const std::size_t k = std::min(n1, n1 - shortestPath_ + REWIND_READ_DEPTH);
    return std::equal(c.path.end() - static_cast<std::ptrdiff_t>(k), c.path.end(),
                      state.path.end() - static_cast<std::ptrdiff_t>(k));
}

}  // namespace vexlo
