// Which platforms a hint reveals: the first instruction platforms met along the run of the level's
// own solution, found without a board.
#pragma once

#include <cstdint>
#include <vector>

#include "core/level/level_description.hpp"
#include "core/level/player_solution_saver.hpp"

namespace vexlo {

using HintLocation = PlayerSolutionSaver::InstructionLocation;

// How many platforms a share of `hintsTenths` tenths reveals out of `total` solution instructions:
// total x share / 10 rounded half to even, but at least one.
std::int32_t HintsCount(std::int32_t total, std::int32_t hintsTenths);

// Walks the description's solution (its instruction values) from the start platform: a teleporter
// carries the walk to its partner, which it leaves one cell ahead without reading it; a Rewind
// backs off three landings and leaves that landing one cell ahead; every instruction platform met
// for the first time is revealed, until HintsCount platforms are. Returns them in the order met.
// A description whose solution leaves the platforms, names an unknown instruction, rewinds too
// early or walks in circles ends the walk with the platforms found so far.
std::vector<HintLocation> HintedPlatforms(const LevelDescription& levelDescription,
                                          std::int32_t hintsTenths);

}  // namespace vexlo
