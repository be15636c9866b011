// The designed levels as the level tools read them: blocks of a header line and a board.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/util/result.hpp"

namespace vexlo::tools {

// One designed level: a header line "== TITLE | AUTHOR | FEATURES [| stripped]" and its rows
// (see core/level/board_text.hpp), or a single line of level JSON taken as it stands.
struct BoardSource {
    std::string title;
    std::string author;
    std::uint8_t features = 0;  // the LevelCharacteristic value the level is meant to have
    bool stripped = false;      // shipped without its solution (i = 0), as players send them
    std::vector<std::string> rows;
    int line = 0;  // of the header, for messages
};

// Blocks separated by blank lines; lines starting with '#' outside a board are comments.
Result<std::vector<BoardSource>> ParseBoardSources(const std::string& text);

}  // namespace vexlo::tools
