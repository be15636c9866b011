// Small boards for the board and run tests, drawn as maps. One character per cell, rows from the
// far side (largest z) to the near side; the start platform 'S' is the origin.
//   '.' stone   'w' wooden   'E' end   ' ' water
//   '^' 'v' '>' '<' 'J' 'R'  stone platforms holding Up, Down, Right, Left, Jump, Rewind
//   'a'..'d'  teleporter pairs (the two cells with the same letter); 'A'..'D' are wooden members
// Platforms are listed near row first, left to right. Wooden platforms holding an instruction
// are given by `woodenInstructions`.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/board/run_board.hpp"
#include "core/board/run_rules.hpp"
#include "core/board/teleports_colorizer.hpp"
#include "core/level/level_description.hpp"
#include "core/util/rounding.hpp"

namespace vexlo::test {

struct Placed {
    std::int32_t x;
    std::int32_t z;
    CubeInstruction instruction;
};

inline CubeInstruction InstructionOf(char c) {
    switch (c) {
        case '^':
            return CubeInstruction::Up;
        case 'v':
            return CubeInstruction::Down;
        case '>':
            return CubeInstruction::Right;
        case '<':
            return CubeInstruction::Left;
        case 'J':
            return CubeInstruction::Jump;
        case 'R':
            return CubeInstruction::Rewind;
        default:
            return CubeInstruction::None;
    }
}

// The description lists the instructions as its own `i` values (flag `i` = 1), as a campaign
// level carries its solution.
inline LevelDescription MapLevel(std::initializer_list<std::string_view> rows,
                                 std::initializer_list<Placed> woodenInstructions = {}) {
    const std::vector<std::string_view> lines(rows);
    int startRow = -1;
    int startColumn = -1;
    for (int r = 0; r < static_cast<int>(lines.size()); ++r) {
        const auto column = lines[r].find('S');
        if (column != std::string_view::npos) {
            startRow = r;
            startColumn = static_cast<int>(column);
        }
    }
    LevelDescription description;
    description.i = 1;
    description.t = "Test";
    std::map<char, std::vector<IntVector3>> pairs;
    for (int r = static_cast<int>(lines.size()) - 1; r >= 0; --r) {
        for (int c = 0; c < static_cast<int>(lines[r].size()); ++c) {
            const char kind = lines[r][c];
            if (kind == ' ' || kind == 'S') continue;
            SimpleCubeDescriptor cube;
            cube.p = {c - startColumn, 0, startRow - r};
            cube.e = kind == 'E';
            cube.f = kind == 'w' || (kind >= 'A' && kind <= 'D');
            cube.i = ToInt(InstructionOf(kind));
            for (const Placed& placed : woodenInstructions) {
                if (placed.x == cube.p.x && placed.z == cube.p.z)
                    cube.i = ToInt(placed.instruction);
            }
            if ((kind >= 'a' && kind <= 'd') || (kind >= 'A' && kind <= 'D')) {
                pairs[static_cast<char>(kind | 0x20)].push_back(cube.p);
            }
            description.cu.push_back(cube);
        }
    }
    const std::vector<Color> palette = TeleportsColorizer::DefaultPalette();
    for (SimpleCubeDescriptor& cube : description.cu) {
        for (const auto& [letter, cells] : pairs) {
            if (cells.size() != 2) continue;
            for (int k = 0; k < 2; ++k) {
                if (cells[k] != cube.p) continue;
                cube.d = cells[1 - k];
                const Color& color = palette[static_cast<std::size_t>(letter - 'a')];
                cube.c = {RoundToInt(color.r * 100.0), RoundToInt(color.g * 100.0),
                          RoundToInt(color.b * 100.0)};
            }
        }
    }
    description.tp = description.HasTeleport();
    description.f = description.HasFallingWood();
    return description;
}

// The run board of a description with the description's own instructions placed.
inline RunBoard SolvedRunBoard(const LevelDescription& description,
                               double speed = RunRules::DEFAULT_SPEED) {
    RunBoard board = RunBoard::FromDescription(description, speed);
    for (const SimpleCubeDescriptor& cube : description.cu) {
        const std::uint32_t index = board.IndexAt(cube.p.x, cube.p.z);
        if (cube.i != 0 && board.AcceptsInstruction(index)) {
            board.SetInstruction(index, ToCubeInstruction(cube.i));
        }
    }
    return board;
}

// Campaign level 1: three hops Up, a turn Right, the end two cells to the right.
inline LevelDescription LevelOne() {
    return MapLevel({
        ">.E",
        ".  ",
        "S  ",
    });
}

// What a run did, one line per event worth seeing: "land x z", "teleport x z", "rewind x z".
class RunTrace final : public RunEventListener {
  public:
    void OnRunEvent(const RunEvent& event) override {
        switch (event.kind) {
            case RunEventKind::Landed:
                Add("land", event);
                break;
            case RunEventKind::TeleportPlaced:
                Add("teleport", event);
                break;
            case RunEventKind::RewindStepBack:
                if (event.onLanding) Add("rewind", event);
                break;
            default:
                break;
        }
    }
    std::vector<std::string> lines;

  private:
    void Add(const char* what, const RunEvent& event) {
        lines.push_back(std::string(what) + ' ' + std::to_string(event.x) + ' ' +
                        std::to_string(event.z));
    }
};

}  // namespace vexlo::test
