// Level boards drawn as text, the form in which the shipped levels are designed and reviewed.
//
// A board is a block of rows, the top row farthest from the viewer (largest z), one character per
// cell: '.' or ' ' water, 'S' the start platform, '#' stone, 'w' wood, 'E' the end platform and
// '1' to '4' the two members of a teleporter pair in the campaign's palette colour of that number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/level/level_description.hpp"
#include "core/util/result.hpp"

namespace vexlo::tools {

// The platforms of a board (start excluded) listed row by row from the nearest row, with end,
// wood and teleporter marks, the bounds and the tp and f flags. Fails on a board without exactly
// one start and one end, or with a teleporter number that does not occur exactly twice.
Result<LevelDescription> DescriptionFromRows(const std::vector<std::string>& rows);

// The board as text, two characters a cell: the platform's letter, then its instruction
// (^ v > < for the turns, J for Jump, R for Rewind) or a space.
std::string BoardToText(const LevelDescription& levelDescription);

// The board's rows in the form DescriptionFromRows reads, one character a cell.
std::vector<std::string> BoardToRows(const LevelDescription& levelDescription);

// The teleporter colours of the shipped levels, red, green and blue x100, in palette order.
const std::vector<IntVector3>& TeleportPalette();

}  // namespace vexlo::tools
