// The solver's faster search on boards as the level editor makes them, and the boards themselves.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "core/board/run_rules.hpp"
#include "core/board/solver.hpp"
#include "editor_boards/editor_board_generator.hpp"
#include "tests/core/board/board_fixtures.hpp"

namespace vexlo {
namespace {

using tools::EditorLimits;

// The benchmark times the editor's check on these boards, so they must be boards the editor can
// make: its cells, its limits, one end platform, wood and teleporter pairs on most of them.
TEST(EditorBoards, StayInsideTheEditorsCellsAndLimits) {
    const auto boards = tools::MakeEditorBoards({});
    ASSERT_EQ(boards.size(), 120u);
    std::map<std::string, int> styles;
    int withWood = 0;
    int withPairs = 0;
    for (std::size_t k = 0; k < boards.size(); ++k) {
        SCOPED_TRACE("board " + std::to_string(k));
        const LevelDescription& level = boards[k].level;
        ++styles[boards[k].style];
        EXPECT_GE(level.cu.size() + 1, 10u);
        EXPECT_LE(level.cu.size() + 1, 40u);
        std::set<std::pair<int, int>> cells;
        std::map<std::pair<int, int>, IntVector3> partners;
        int ends = 0;
        int stone = 0;
        int wood = 0;
        for (const SimpleCubeDescriptor& cube : level.cu) {
            EXPECT_LE(std::abs(cube.p.x), EditorLimits::MAX_X);
            EXPECT_GE(cube.p.z, EditorLimits::MIN_Z);
            EXPECT_LE(cube.p.z, EditorLimits::MAX_Z);
            EXPECT_EQ(cube.p.y, 0);
            EXPECT_FALSE(cube.p.x == 0 && cube.p.z == 0) << "on the start platform";
            EXPECT_TRUE(cells.insert({cube.p.x, cube.p.z}).second) << "a cell used twice";
            EXPECT_EQ(cube.i, 0);
            ends += cube.e;
            if (cube.e == 0) (cube.f != 0 ? wood : stone) += 1;
            if (!(cube.d == IntVector3{})) partners[{cube.p.x, cube.p.z}] = cube.d;
        }
        EXPECT_EQ(ends, 1);
        EXPECT_LE(stone, EditorLimits::MAX_CUBES);
        EXPECT_LE(wood, EditorLimits::MAX_FALLING_CUBES);
        EXPECT_LE(partners.size(), 2u * EditorLimits::MAX_TELEPORTERS);
        for (const auto& [cell, partner] : partners) {
            const auto back = partners.find({partner.x, partner.z});
            ASSERT_NE(back, partners.end()) << "a teleporter whose partner is none";
            EXPECT_EQ(back->second, (IntVector3{cell.first, 0, cell.second}));
        }
        EXPECT_EQ(level.f, wood > 0 ? 1 : 0);
        EXPECT_EQ(level.tp, partners.empty() ? 0 : 1);
        withWood += wood > 0 ? 1 : 0;
        withPairs += partners.empty() ? 0 : 1;
    }
    EXPECT_EQ(styles.size(), 4u);
    EXPECT_EQ(withWood, 120);
    EXPECT_GE(withPairs, 100);
}

TEST(EditorBoards, TheSameSeedMakesTheSameBoards) {
    const auto first = tools::MakeEditorBoards({.count = 20});
    const auto again = tools::MakeEditorBoards({.count = 20});
    const auto other = tools::MakeEditorBoards({.count = 20, .seed = 12});
    int differing = 0;
    for (std::size_t k = 0; k < first.size(); ++k) {
        EXPECT_TRUE(first[k].level.IsSameAs(again[k].level)) << "board " << k;
        differing += first[k].level.IsSameAs(other[k].level) ? 0 : 1;
    }
    EXPECT_GE(differing, 19);
}

// The bounds, proofs and skipped dead ends of the full search must not change an answer: on the
// editor boards that the reference search settles quickly, both find the same fewest
// instructions and the same number of minimal solutions, and the editor's check the same count.
TEST(Solver, FullSearchAgreesWithTheReferenceOnEditorBoards) {
    constexpr std::uint64_t REFERENCE_LIMIT = 60'000;
    const auto boards = tools::MakeEditorBoards({});
    int compared = 0;
    int solvable = 0;
    for (std::size_t k = 0; k < boards.size(); ++k) {
        SCOPED_TRACE("board " + std::to_string(k));
        const LevelDescription& level = boards[k].level;
        const Solver::Result reference =
            Solver::Solve(level, Solver::EVERY_INSTRUCTION,
                          {.nodeLimit = REFERENCE_LIMIT, .referenceSearch = true});
        if (reference.gaveUp || reference.countCutShort) continue;
        ++compared;
        const Solver::Result full =
            Solver::Solve(level, Solver::EVERY_INSTRUCTION, {.nodeLimit = REFERENCE_LIMIT});
        ASSERT_FALSE(full.gaveUp || full.countCutShort);
        EXPECT_LE(full.nodes, reference.nodes);
        ASSERT_EQ(full.solvable, reference.solvable);
        const Solver::Result check =
            Solver::Solve(level, Solver::EVERY_INSTRUCTION, Solver::EditorCheckOptions(nullptr));
        EXPECT_EQ(check.solvable, reference.solvable);
        if (!reference.solvable) continue;
        ++solvable;
        EXPECT_EQ(full.instructions, reference.instructions);
        EXPECT_EQ(full.minimalSolutions, reference.minimalSolutions);
        EXPECT_EQ(check.instructions, reference.instructions);
        EXPECT_EQ(check.minimalSolutions, 1);
        const RunBoard board = test::SolvedRunBoard(Solver::WithSolution(level, check.solution));
        RunState state = RunRules::Start(board);
        EXPECT_EQ(RunRules::AdvanceToEnd(board, state), RunOutcome::Cleared);
    }
    EXPECT_GE(compared, 70);
    EXPECT_GE(solvable, 5);
}

// The check's threads all stop at a cancel: the board below takes minutes without one, so a
// thread that missed it would keep the test from ever ending.
TEST(Solver, ACancelStopsEveryThreadOfTheEditorsCheck) {
    const auto boards = tools::MakeEditorBoards({});
    Solver::Options options = Solver::EditorCheckOptions(nullptr);
    std::atomic<bool> cancel{false};
    options.cancel = &cancel;
    options.nodeLimit = 0;
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancel = true;
    });
    const Solver::Result result =
        Solver::Solve(boards[72].level, Solver::EVERY_INSTRUCTION, options);
    canceller.join();
    EXPECT_TRUE(result.gaveUp);
    EXPECT_FALSE(result.solvable);
    EXPECT_GT(result.nodes, 0u);
}

}  // namespace
}  // namespace vexlo
