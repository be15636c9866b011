// Boards as a player might build them in the level editor, made from a seed so that every run of
// the benchmark checks the same ones: inside the editor's cells and limits, the start at the
// origin, one end platform, wood and teleporter pairs. The solver's live check is timed on them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/level/level_description.hpp"

namespace vexlo::tools {

// The editor's cells and limits.
struct EditorLimits {
    static constexpr int MAX_X = 4;  // |x| <= 4
    static constexpr int MIN_Z = 0;
    static constexpr int MAX_Z = 9;
    static constexpr int MAX_TELEPORTERS = 5;
    static constexpr int MAX_CUBES = 50;  // stone platforms other than start and end
    static constexpr int MAX_FALLING_CUBES = 10;
};

struct EditorBoard {
    // How it was drawn: "route" (a tour the run can follow, with spurs), "blob" (grown around
    // the start), "grid" (a filled rectangle with holes) or "scatter" (strewn cells).
    std::string style;
    LevelDescription level;  // no instruction placed; `j` and `r` set, as a new created level has
};

struct EditorBoardParams {
    int count = 120;
    int minPlatforms = 10;  // the start included
    int maxPlatforms = 40;
    std::uint32_t seed = 11;
};

// The same boards for the same parameters on every machine (the random numbers are drawn
// without the standard library's distributions, whose results differ between libraries).
std::vector<EditorBoard> MakeEditorBoards(const EditorBoardParams& params);

}  // namespace vexlo::tools
