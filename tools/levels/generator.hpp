// Proposes candidate boards: random shapes grown from the start platform, kept when the solver
// finds them clearable with the wanted features needed and few minimal solutions. A person picks
// from the candidates; nothing here decides what ships.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/board/solver.hpp"
#include "core/level/level_description.hpp"

namespace vexlo::tools {

struct GeneratorParams {
    std::uint8_t features = 0;  // LevelCharacteristic value every candidate must have
    int minPlatforms = 6;       // listed platforms (start excluded)
    int maxPlatforms = 10;
    int minX = -2;
    int maxX = 2;
    int maxZ = 7;
    int teleportPairs = 1;   // with the Teleport feature
    double woodShare = 0.3;  // with the FallingWood feature
    double turnChance = 0.35;
    double spurChance = 0.25;  // side platforms off the walk
    // "walk": a wandering line from the start; "line": straight corridors with water between
    // them; "mirror": a walk mirrored left to right about the start's column; "grid": a filled
    // rectangle with holes.
    std::string style = "walk";
    double holeShare = 0.3;  // for "grid"
    int minInstructions = 2;
    int maxInstructions = 6;
    int maxMinimalSolutions = 1;
    std::uint64_t minNodes = 0;
    std::uint64_t maxNodes = 0;  // 0: no bound
    std::uint64_t nodeLimit = 200000;
    int attempts = 20000;
    int keep = 8;
    std::uint64_t seed = 1;
};

struct Candidate {
    LevelDescription board;  // platforms only, no instructions
    Solver::Result solve;
};

// The best candidates by search effort, no two the same layout.
std::vector<Candidate> Generate(const GeneratorParams& params);

// Small changes to a designed board (a platform added, removed or moved, the end moved, wood
// toggled, a teleporter moved), kept while the board stays a good candidate and the search
// effort does not drop; `attempts` changes are tried. From a board that is no candidate yet (say,
// one whose wood changes nothing) the changes wander off it until one is. The best boards met,
// best first.
std::vector<Candidate> Evolve(const LevelDescription& board, const GeneratorParams& params);

// Turns wooden platforms to stone one at a time while the board stays as good a puzzle: its
// features still on it and needed, no more minimal solutions, no fewer instructions and most of
// its search effort. The wood left is wood the puzzle needs.
LevelDescription SimplifyWood(const LevelDescription& board, std::uint8_t features);

}  // namespace vexlo::tools
