// The path a run leaves: platforms numbered in the order they were first reached, and the cell
// where a failed run went wrong.
#include "core/board/run_path.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <utility>

#include "tests/core/board/played_level.hpp"
#include "tests/core/board/run_cases.hpp"

namespace vexlo::test {
namespace {

using Cells = std::map<std::pair<int, int>, int>;

struct PathCase {
    const char* name;
    LevelDescription level;
    // Given to SetEndsLoops(); without it the loop case would go round for ever.
    bool endLoops;
    RunOutcome outcome;
    Cells numbered;  // every platform reached, with its number; the others have none
    // Need not hold a platform: a run that leaves the board has the water cell it landed in, such
    // as (-1, -1). Empty for a cleared run.
    std::optional<RunPath::Cell> fault;
};

// Cells are counted from the S at (0, 0), x to the right and z towards the top row, so the v in
// the first map is at (-1, 2). The start has no number until the run lands on it: in the second
// case it gets 2, after the v at (0, 1). A platform landed on again keeps its first number, as (0,
// 1) does in the sunk wood case, where it is also the fault.
std::vector<PathCase> PathCases() {
    return {
        {"IntoTheWaterOffTheBoard",
         MapLevel({
             "v.<",
             ".>^",
             ".S ",
         }),
         false,
         RunOutcome::InWater,
         {{{0, 1}, 1},
          {{1, 1}, 2},
          {{1, 2}, 3},
          {{0, 2}, 4},
          {{-1, 2}, 5},
          {{-1, 1}, 6},
          {{-1, 0}, 7}},
         RunPath::Cell{-1, -1}},
        {"ACrossedStartIsNumberedTheEndReachedTooEarlyIsTheFault",
         MapLevel({
             "v",
             "S",
             "E",
             ".",
         }),
         false,
         RunOutcome::PlatformsMissed,
         {{{0, 1}, 1}, {{0, 0}, 2}, {{0, -1}, 3}},
         RunPath::Cell{0, -1}},
        {"ARewindReturnsWithoutNumberingAgainAndSunkWoodIsTheFault",
         MapLevel({
             "R",
             ".",
             "w",
             "S",
         }),
         false,
         RunOutcome::InWater,
         {{{0, 1}, 1}, {{0, 2}, 2}, {{0, 3}, 3}},
         RunPath::Cell{0, 1}},
        {"ATeleportersPartnerIsReachedWhenTheTobbleIsPutOnIt",
         MapLevel({
             " v<",
             " >a",
             "A  ",
             "S  ",
         }),
         false,
         RunOutcome::InWater,
         {{{0, 1}, 1}, {{2, 2}, 2}, {{2, 3}, 3}, {{1, 3}, 4}, {{1, 2}, 5}},
         RunPath::Cell{0, 1}},
        {"AJumpedPlatformHasNoNumber",
         MapLevel({
             "E",
             ".",
             "J",
             "S",
         }),
         false,
         RunOutcome::PlatformsMissed,
         {{{0, 1}, 1}, {{0, 3}, 2}},
         RunPath::Cell{0, 3}},
        {"TheRewindThatCannotRewindIsTheFault",
         MapLevel({
             "R",
             ".",
             "S",
         }),
         false,
         RunOutcome::RewindFailed,
         {{{0, 1}, 1}, {{0, 2}, 2}},
         RunPath::Cell{0, 2}},
        {"ALoopEndsWhereItWasFound",
         MapLevel({
             ">v",
             "^<",
             "S ",
         }),
         true,
         RunOutcome::Loop,
         {{{0, 1}, 1}, {{0, 2}, 2}, {{1, 2}, 3}, {{1, 1}, 4}},
         RunPath::Cell{1, 1}},
        {"AClearedRunHasNoFault",
         LevelOne(),
         false,
         RunOutcome::Cleared,
         {{{0, 1}, 1}, {{0, 2}, 2}, {{1, 2}, 3}, {{2, 2}, 4}},
         std::nullopt},
    };
}

class RunPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(RunPathTest, NumbersFirstArrivalsAndMarksTheFault) {
    const PathCase& c = GetParam();
    PlayedLevel level(c.level);
    PlayerMove& move = level.manager->GetPlayerMove();
    // Set before the start, so that it holds from the first landing on.
    move.SetEndsLoops(c.endLoops);
    level.manager->StartLevel();
    level.RunFrames(1.0 / 60.0);
    // Fatal, since the numbers and the fault of a run that ended otherwise would say nothing about
    // this case.
    ASSERT_EQ(move.Outcome(), c.outcome);

    Cells numbered;
    const std::vector<Cube*>& cubes = level.manager->GetAllCubesArray();
    for (std::uint32_t k = 0; k < cubes.size(); ++k) {
        // A platform without a number is left out of the map, so the comparison below also fails
        // if one that was never reached has been given a number.
        if (const std::optional<int> order = move.Path().OrderOf(k)) {
            const IntVector3 cell = cubes[k]->Cell();
            numbered[{cell.x, cell.z}] = *order;
        }
    }
    EXPECT_EQ(numbered, c.numbered);
    EXPECT_EQ(move.Path().Fault(), c.fault);

    level.manager->RetryLevel();
    EXPECT_EQ(move.Path().OrderOf(0), std::nullopt) << "a retry forgets the path";
    EXPECT_EQ(move.Path().Fault(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Runs, RunPathTest, testing::ValuesIn(PathCases()),
                         [](const auto& pathCase) { return std::string(pathCase.param.name); });

}  // namespace
}  // namespace vexlo::test
