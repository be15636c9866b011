// Whether a level's claimed solution really clears it: a level string from outside can claim one
// (`i` = 1) with instructions that fail, and the level screen would then reveal a solution that
// does not work.
#pragma once

#include "core/level/level_description.hpp"

namespace vexlo {

// The description's own instructions, placed on a bare board and run headless, clear the level;
// each is one the level offers, on a platform that takes an instruction.
bool ProvenSolutionClears(const LevelDescription& levelDescription);

// Drops the claim (`i` = 0) of a level whose instructions do not clear it, so that it is treated
// as a level without a known solution; true when it did.
bool DropUnprovenSolution(LevelDescription& levelDescription);

}  // namespace vexlo
