// Turns a designed board into the level that ships: solved, flagged, framed and decorated.
#pragma once

#include <optional>
#include <string>

#include "board_source.hpp"
#include "board_text.hpp"
#include "core/board/solver.hpp"
#include "core/level/level_description.hpp"
#include "core/util/result.hpp"

namespace vexlo::tools {

struct BuiltLevel {
    LevelDescription description;
    Solver::Result solve;  // the search with the level's own instructions, necessity included
    std::uint64_t searchNodes = 0;  // of the minimal reference search alone (vexlo-cli solve --reference)
    std::optional<Solver::Result> asStone;  // with wood: the search with it all made stone
};

// The instructions the level offers: the four directions, and Jump and Rewind when its features
// list them.
InstructionSet AllowedFor(std::uint8_t features);

// The minimal search of the board with every wooden platform made stone.
Solver::Result SolveAsStone(const LevelDescription& board, InstructionSet allowed,
                            std::uint64_t nodeLimit = 0);

// Whether a board's wood changes its puzzle: made stone, the board clears with fewer instructions
// or in more minimal ways. (Wood only ever forbids, so a board whose wood is never landed on twice
// by a route as cheap plays the same as stone.) False when the stone search gave up.
bool WoodMatters(const Solver::Result& withWood, const Solver::Result& asStone);

// Solves the board with the instructions its features offer and fills every field: the solution
// (unless stripped), the flags, the area and camera, the lilies. A board given as one line of
// JSON is taken as it stands. Fails when the board is unsolvable, its features differ from the
// declared ones, a declared Jump or Rewind is not needed or its wood changes nothing
// (`featuresMustBeNeeded`), or the camera cannot frame it.
Result<BuiltLevel> BuildLevel(const BoardSource& source, bool featuresMustBeNeeded);

// Lily positions x100 on open water near the board, chosen from `seed`.
void PlaceLilies(LevelDescription& levelDescription, std::uint32_t seed);

}  // namespace vexlo::tools
