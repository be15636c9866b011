#include "core/board/solver.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/core/board/board_fixtures.hpp"

namespace vexlo {
namespace {

using test::MapLevel;

constexpr InstructionSet DIRECTIONS = InstructionSet::Directions();
const InstructionSet WITH_JUMP = DIRECTIONS.With(CubeInstruction::Jump);
const InstructionSet WITH_REWIND = DIRECTIONS.With(CubeInstruction::Rewind);
const InstructionSet EVERYTHING = WITH_JUMP.With(CubeInstruction::Rewind);

std::string Format(const std::vector<Solver::InstructionLocation>& solution) {
    std::string text;
    for (const auto& location : solution) {
        if (!text.empty()) text += ';';
        text += std::to_string(location.x) + ',' + std::to_string(location.z) + ',' +
                std::to_string(location.i);
    }
    return text;
}

// The solver's answer, placed on the board and run by the run's own rules.
RunOutcome RunOf(const LevelDescription& level, const Solver::Result& result) {
    const RunBoard board = test::SolvedRunBoard(Solver::WithSolution(level, result.solution));
    RunState state = RunRules::Start(board);
    return RunRules::AdvanceToEnd(board, state);
}

// Board maps as in board_fixtures.hpp: '.' stone, 'w' wood, 'E' end, 'a' teleporters, ' ' water.
// Instructions drawn on a map are ignored by the solver.
TEST(Solver, FindsTheFewestInstructionsAndCountsTheirSolutions) {
    struct Case {
        const char* name;
        LevelDescription level;
        InstructionSet allowed;
        int instructions;
        int minimalSolutions;
        const char* solution;  // board order: the map's near row first, left to right
    };
    const Case cases[] = {
        {"straight to the end", MapLevel({"E", ".", "S"}), DIRECTIONS, 0, 1, ""},
        {"level 1, its stored Right ignored", test::LevelOne(), DIRECTIONS, 1, 1, "0,2,3"},
        // Turning Right at once reaches the end with the arch missed.
        {"the end inside an arch", MapLevel({"...", ". .", ".E.", "S  "}), DIRECTIONS, 3, 1,
         "2,1,4;0,3,3;2,3,2"},
        {"two mirrored tours", MapLevel({"...", ".E.", "...", ".S."}), DIRECTIONS, 7, 2,
         "-1,0,1;1,0,4;0,1,3;1,1,2;1,2,4;-1,3,3;1,3,2"},
        {"a crossing passed twice", MapLevel({"E   ", "....", "....", " S  "}), DIRECTIONS, 4, 1,
         "-1,1,1;2,1,4;0,2,3;2,2,2"},
        {"a gap only a jump crosses", MapLevel({"E", " ", ".", "S"}), WITH_JUMP, 1, 1, "0,1,5"},
        {"a side platform only a rewind reaches", MapLevel({" .E", "...", "S. "}), WITH_REWIND, 4,
         1, "1,0,1;0,1,3;2,1,6;1,2,3"},
        {"a teleporter carries the run over water", MapLevel({" E", " a", "  ", "a ", "S "}),
         DIRECTIONS, 0, 1, ""},
        {"wood sinks behind the tobble", MapLevel({"E.", "w.", "S "}), DIRECTIONS, 3, 1,
         "0,1,3;1,1,1;1,2,4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Solver::Result result = Solver::Solve(c.level, c.allowed);
        ASSERT_TRUE(result.solvable);
        EXPECT_EQ(result.instructions, c.instructions);
        EXPECT_EQ(result.minimalSolutions, c.minimalSolutions);
        EXPECT_EQ(Format(result.solution), c.solution);
        EXPECT_EQ(static_cast<int>(result.solution.size()), c.instructions);
        EXPECT_EQ(RunOf(c.level, result), RunOutcome::Cleared);
    }
}

TEST(Solver, ProvesLevelsUnsolvable) {
    struct Case {
        const char* name;
        LevelDescription level;
        InstructionSet allowed;
    };
    const Case cases[] = {
        {"nothing ahead of the start", MapLevel({"E.", "S "}), EVERYTHING},
        {"a platform no hop reaches", MapLevel({"E .", ".  ", "S  "}), EVERYTHING},
        {"level 1 without Right", test::LevelOne(), DIRECTIONS.Without(CubeInstruction::Right)},
        {"a gap without Jump", MapLevel({"E", " ", ".", "S"}), WITH_REWIND},
        {"a side platform without Rewind", MapLevel({" .E", "...", "S. "}), WITH_JUMP},
        {"wood in the only way back", MapLevel({".", "w", "SE"}), EVERYTHING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Solver::Result result = Solver::Solve(c.level, c.allowed);
        EXPECT_FALSE(result.solvable);
        EXPECT_FALSE(result.gaveUp);
        EXPECT_TRUE(result.solution.empty());
        EXPECT_FALSE(Solver::HasSolution(c.level, c.allowed));
    }
}

TEST(Solver, ReportsWhichFeaturesTheLevelNeeds) {
    struct Case {
        const char* name;
        LevelDescription level;
        bool jump;
        bool rewind;
        bool teleporters;
        bool wood;
    };
    const Case cases[] = {
        {"no feature", test::LevelOne(), false, false, false, false},
        {"a gap", MapLevel({"E", " ", ".", "S"}), true, false, false, false},
        // Jumping saves two turns here, but the level is solvable without it.
        {"a jump that is only a shortcut", MapLevel({"...", "E..", "...", "..S"}), false, false,
         false, false},
        {"a side platform", MapLevel({" .E", "...", "S. "}), false, true, false, false},
        {"teleporters", MapLevel({" E", " a", "  ", "a ", "S "}), false, false, true, false},
        {"wood", MapLevel({"E.", "w.", "S "}), false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Solver::Result result = Solver::Solve(c.level, EVERYTHING, {.reportNecessity = true});
        ASSERT_TRUE(result.solvable);
        EXPECT_EQ(result.necessary.jump, c.jump);
        EXPECT_EQ(result.necessary.rewind, c.rewind);
        EXPECT_EQ(result.necessary.teleporters, c.teleporters);
        EXPECT_EQ(result.necessary.wood, c.wood);
    }
}

TEST(Solver, DefaultInstructionsFollowTheLevelsFlags) {
    LevelDescription level = MapLevel({"E", " ", ".", "S"});
    level.j = 0;
    EXPECT_EQ(Solver::DefaultAllowed(level), DIRECTIONS);
    EXPECT_FALSE(Solver::Solve(level, Solver::DefaultAllowed(level)).solvable);
    level.j = 1;
    level.r = 1;
    EXPECT_EQ(Solver::DefaultAllowed(level), EVERYTHING);
    EXPECT_TRUE(Solver::Solve(level, Solver::DefaultAllowed(level)).solvable);
}

TEST(Solver, GivesUpAtTheNodeLimitAndOnOversizedBoards) {
    const LevelDescription level = MapLevel({"...", ".E.", "...", ".S."});
    const Solver::Result limited = Solver::Solve(level, DIRECTIONS, {.nodeLimit = 20});
    EXPECT_FALSE(limited.solvable);
    EXPECT_TRUE(limited.gaveUp);
    EXPECT_LE(limited.nodes, 20u);

    LevelDescription line;
    for (int z = 1; z <= 300; ++z) line.cu.push_back({{0, 0, z}, z == 300, 0, 0, {}, {}});
    const Solver::Result oversized = Solver::Solve(line, DIRECTIONS);
    EXPECT_FALSE(oversized.solvable);
    EXPECT_TRUE(oversized.gaveUp);
    EXPECT_EQ(oversized.nodes, 0u);
}

TEST(Solver, WithSolutionReplacesEveryInstruction) {
    LevelDescription level = MapLevel({" E", " a", ">.", "a "});
    level.cu[0].i = ToInt(CubeInstruction::Up);  // on a teleporter: stays None
    const LevelDescription solved =
        Solver::WithSolution(level, {{1, 1, ToInt(CubeInstruction::Left)}, {0, 0, 3}});
    for (const SimpleCubeDescriptor& cube : solved.cu) {
        const bool left = cube.p == IntVector3{1, 0, 1};
        EXPECT_EQ(cube.i, left ? ToInt(CubeInstruction::Left) : 0) << cube.p.x << "," << cube.p.z;
    }
}

}  // namespace
}  // namespace vexlo
