// One whole state of the edited level, as the editor's undo keeps it: every platform but the start
// one with its kind, instruction and teleporter partner, the free teleporter colours, the
// counters, the end mark and the pending start of a pair.
#pragma once

#include <optional>
#include <vector>

#include "core/level/cube_instruction.hpp"
#include "core/level/level_description.hpp"
#include "core/util/color.hpp"

namespace vexlo {

struct EditorPlatform {
    IntVector3 cell;
    bool falls = false;
    bool isEnd = false;
    CubeInstruction instruction = CubeInstruction::None;
    std::optional<IntVector3> partner;  // a teleporter's other member
    Color teleportColor;

    friend bool operator==(const EditorPlatform&, const EditorPlatform&) = default;
};

struct EditorState {
    std::vector<EditorPlatform> platforms;  // in the editor's order, the start platform left out
    std::vector<Color> freeColors;
    int cubesNumber = 0;
    int fallingCubesNumber = 0;
    int teleportersNumber = 0;
    bool endCubeSet = false;
    std::optional<IntVector3> teleportStart;

    friend bool operator==(const EditorState&, const EditorState&) = default;
};

// What the state's platforms make as a level (no instructions, no camera or lilies): the board
// the solvability check searches.
LevelDescription BoardOf(const EditorState& state);

// What the platforms hold, counted the way the editor counts: stone platforms other than the start
// and end ones (teleporters included), wooden ones, pairs and whether an end platform exists.
struct EditorCounts {
    int cubes = 0;
    int fallingCubes = 0;
    int teleporters = 0;
    bool end = false;

    friend bool operator==(const EditorCounts&, const EditorCounts&) = default;
};
EditorCounts CountPlatforms(const std::vector<EditorPlatform>& platforms);

}  // namespace vexlo
