/*
 * Checks how the instructions on a board become a stored solution. Taking a solution turns board
 * cubes into rounded cells with an instruction number, comparing decides whether two solutions are
 * the same, and saving combines the two steps to write to the store only when something has
 * changed. A store kept in memory counts the writes.
 */
#include "core/level/player_solution_saver.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace vexlo {
namespace {

using BoardCube = PlayerSolutionSaver::BoardCube;
using InstructionLocation = PlayerSolutionSaver::InstructionLocation;
using PlayerSolution = PlayerSolutionSaver::PlayerSolution;

// Keeps one solution, as the player data does for the current level.
class FakeSolutionStore final : public PlayerSolutionStore {
public:
    // Null means that nothing has been saved yet. Otherwise the pointer leads to the solution held
    // here, not to a copy.
    const PlayerSolution* GetCurrentLevelPlayerSolution() const override {
        return stored ? &*stored : nullptr;
    }
    void SaveCurrentLevelPlayerSolution(const PlayerSolution& playerSolution) override {
        stored = playerSolution;
        // Counting shows a needless write, which would leave the stored value looking the same.
        ++saves;
    }

    std::optional<PlayerSolution> stored;
    int saves = 0;
};

// Cubes without an instruction are skipped, and the rest keep the order of the board, not that of
// their cells.
TEST(PlayerSolutionSaver, TakesInstructionsInBoardOrderAtRoundedCells) {
    const BoardCube board[] = {
        {{0, 0, 0}, CubeInstruction::None},
        {{1, 0, 3}, CubeInstruction::Up},
        {{5, 0, 5}, CubeInstruction::None},
        {{0, 0, 1}, CubeInstruction::Jump},
        {{2.5f, 0, -0.5f}, CubeInstruction::Rewind},  // halves go to the even neighbour
        {{3.5f, 0, -1.4999f}, CubeInstruction::Left},
        {{-2.5f, 0.7f, 0.9999f}, CubeInstruction::Right},
    };
    // Each entry is x, z and instruction number; the height is dropped. The cube at (2.5, -0.5)
    // with Rewind gives {2, 0, 6}, and the one at (3.5, -1.4999) with Left gives {4, -1, 4}.
    const std::vector<InstructionLocation> expected = {
        {1, 3, 1}, {0, 1, 5}, {2, 0, 6}, {4, -1, 4}, {-2, 1, 3},
    };
    EXPECT_EQ(PlayerSolutionSaver::TakeBoardSolution(board).i, expected);
    EXPECT_TRUE(PlayerSolutionSaver::TakeBoardSolution({}).i.empty());
}

// A missing solution equals only another missing one: having saved an empty board is not the same
// as never having saved. The order of entries counts as well.
TEST(PlayerSolutionSaver, ComparesSolutionsEntryByEntry) {
    const PlayerSolution a{{{1, 3, 1}, {0, 1, 5}}};
    const PlayerSolution empty{};
    struct Case {
        const char* name;
        std::optional<PlayerSolution> first;
        std::optional<PlayerSolution> second;
        bool equal;
    };
    const Case cases[] = {
        {"both missing", std::nullopt, std::nullopt, true},
        {"one missing", a, std::nullopt, false},
        {"missing and empty", std::nullopt, empty, false},
        {"both empty", empty, empty, true},
        {"same entries", a, PlayerSolution{{{1, 3, 1}, {0, 1, 5}}}, true},
        {"other order", a, PlayerSolution{{{0, 1, 5}, {1, 3, 1}}}, false},
        {"shorter", a, PlayerSolution{{{1, 3, 1}}}, false},
        {"other x", a, PlayerSolution{{{2, 3, 1}, {0, 1, 5}}}, false},
        {"other z", a, PlayerSolution{{{1, 4, 1}, {0, 1, 5}}}, false},
        {"other instruction", a, PlayerSolution{{{1, 3, 1}, {0, 1, 6}}}, false},
    };
    for (const Case& c : cases) {
        // The comparison takes pointers, so an empty optional is passed as null.
        const PlayerSolution* first = c.first ? &*c.first : nullptr;
        const PlayerSolution* second = c.second ? &*c.second : nullptr;
        EXPECT_EQ(PlayerSolutionSaver::AreSolutionsEqual(first, second), c.equal) << c.name;
        EXPECT_EQ(PlayerSolutionSaver::AreSolutionsEqual(second, first), c.equal)
            << c.name << ", swapped";
    }
}

// The first call finds an empty store and writes. The second finds the same entries, returns false
// and leaves the count at 1.
TEST(PlayerSolutionSaver, HandsOverOnlyAChangedSolution) {
    FakeSolutionStore store;
    const BoardCube board[] = {{{1, 0, 3}, CubeInstruction::Up},
                               {{0, 0, 1}, CubeInstruction::Jump}};
    EXPECT_TRUE(PlayerSolutionSaver::SavePlayerSolution(board, store));
    EXPECT_FALSE(PlayerSolutionSaver::SavePlayerSolution(board, store));
    EXPECT_EQ(store.saves, 1);
    ASSERT_TRUE(store.stored);
    EXPECT_EQ(store.stored->i, (std::vector<InstructionLocation>{{1, 3, 1}, {0, 1, 5}}));

    // Same cells, but Up has become Down; a changed instruction alone must be enough for another
    // write.
    const BoardCube changed[] = {{{1, 0, 3}, CubeInstruction::Down},
                                 {{0, 0, 1}, CubeInstruction::Jump}};
    EXPECT_TRUE(PlayerSolutionSaver::SavePlayerSolution(changed, store));
    EXPECT_EQ(store.saves, 2);
}

}  // namespace
}  // namespace vexlo
