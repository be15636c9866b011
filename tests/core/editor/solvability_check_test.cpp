// The editor's live check: its answers, its budget, and a newer request replacing an older one.
#include "core/editor/solvability_check.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/editor/editor_steps.hpp"

namespace vexlo::test {
namespace {

struct CheckCase {
    const char* name;
    const char* steps;
    std::uint64_t budget;
    SolvabilityAnswer expected;
};

class LiveCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(LiveCheck, AnswersAfterEveryChange) {
    const CheckCase& c = GetParam();
    ImmediateSolvabilityCheck check(SolvabilityCheck::DefaultCheck(c.budget));
    HeadlessEditor editor(nullptr, &check);
    const Result<std::vector<EditorStep>> steps = ParseEditorSteps(c.steps);
    ASSERT_TRUE(steps.ok());
    for (const EditorStep& step : steps.value()) editor.Apply(step);
    EXPECT_EQ(editor.Editor().solvability, c.expected.solvability);
    EXPECT_EQ(editor.Editor().solvableFewest, c.expected.fewest);
    if (c.expected.fewest) {
        EXPECT_EQ(editor.Editor().solvableInstructions, c.expected.instructions);
    } else {
        // Which of the two threads' solutions is kept depends on their timing; neither is
        // shorter than the fewest.
        EXPECT_GE(editor.Editor().solvableInstructions, c.expected.instructions);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LiveCheck,
    ::testing::Values(
        CheckCase{"NoEndPlatformYet", "C 0 1;C 0 2", 1000, {Solvability::None, 0}},
        // Straight up from the start: no instruction needed.
        CheckCase{"SolvableWithoutInstructions", "C 0 1;E 0 2", 1000, {Solvability::Solvable, 0}},
        CheckCase{"SolvableWithOneTurn", "C 0 1;E 1 1", 1000, {Solvability::Solvable, 1}},
        CheckCase{"AnIsolatedPlatformHasNoSolution", "C 3 5;E 0 1", 100000,
                  {Solvability::Unsolvable, 0}},
        CheckCase{"DeletingTheEndStopsTheCheck", "C 0 1;E 0 2;D 0 2", 1000,
                  {Solvability::None, 0}},
        // Two turns, with a wooden platform and a pair between them.
        CheckCase{"SolvableThroughATeleporter", "C 0 1;F 1 1;C 2 1;C -2 3;T 2 1;T -2 3;C -1 3;E -1 4",
                  SolvabilityCheck::LIVE_CHECK_NODE_BUDGET, {Solvability::Solvable, 2}},
        CheckCase{"TheTeleporterBoardPastATinyBudget",
                  "C 0 1;F 1 1;C 2 1;C -2 3;T 2 1;T -2 3;C -1 3;E -1 4", 2,
                  {Solvability::TooLarge, 0}},
        // Three turns take more than two choices to find.
        CheckCase{"ABudgetTooSmallIsTooLarge", "C 0 1;C 1 1;C 1 2;C 0 2;E -1 2", 2,
                  {Solvability::TooLarge, 0}},
        CheckCase{"ThreeTurnsWithinTheirBudget", "C 0 1;C 1 1;C 1 2;C 0 2;E -1 2", 1000,
                  {Solvability::Solvable, 3}},
        // A winding path of nine platforms: a small budget finds a solution but cannot rule
        // out a shorter one, which a larger budget proves to take six instructions.
        CheckCase{"ASolutionFoundButNotProvenTheShortest",
                  "C 0 1;C 1 1;C 1 2;C 0 2;C -1 2;C -1 1;C -1 0;C -2 0;C -2 1;E -2 2", 50,
                  {Solvability::Solvable, 6, false}},
        CheckCase{"TheShortestProvenWithinALargerBudget",
                  "C 0 1;C 1 1;C 1 2;C 0 2;C -1 2;C -1 1;C -1 0;C -2 0;C -2 1;E -2 2", 1000,
                  {Solvability::Solvable, 6}}),
    [](const ::testing::TestParamInfo<CheckCase>& param) { return std::string(param.param.name); });

TEST(BackgroundLiveCheck, OnlyTheNewestRequestIsAnswered) {
    std::atomic<bool> release{false};
    std::atomic<bool> firstStarted{false};
    std::atomic<bool> firstCancelled{false};
    BackgroundSolvabilityCheck check(
        [&](const LevelDescription& board, const std::atomic<bool>* cancel) {
            if (board.cu.size() == 1) {
                // The first request searches until a newer one cancels it.
                firstStarted = true;
                while (!cancel->load() && !release.load()) std::this_thread::yield();
                firstCancelled = cancel->load();
                return SolvabilityAnswer{Solvability::Unsolvable, 0};
            }
            return SolvabilityAnswer{Solvability::Solvable, static_cast<int>(board.cu.size())};
        });
    LevelDescription first;
    first.cu.resize(1);
    LevelDescription second;
    second.cu.resize(2);
    check.Request(first);
    while (!firstStarted.load()) std::this_thread::yield();
    EXPECT_FALSE(check.Poll().has_value());
    check.Request(second);
    std::optional<SolvabilityAnswer> answer;
    for (int k = 0; k < 2000 && !answer; ++k) {
        answer = check.Poll();
        if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    release = true;
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, (SolvabilityAnswer{Solvability::Solvable, 2}));
    EXPECT_TRUE(firstCancelled.load());
    EXPECT_FALSE(check.Poll().has_value());
}

TEST(BackgroundLiveCheck, DestroyingItCancelsTheSearchUnderWay) {
    std::atomic<bool> started{false};
    {
        BackgroundSolvabilityCheck check([&](const LevelDescription&, const std::atomic<bool>* cancel) {
            started = true;
            while (!cancel->load()) std::this_thread::yield();
            return SolvabilityAnswer{};
        });
        check.Request(LevelDescription{});
        while (!started.load()) std::this_thread::yield();
    }
    SUCCEED();
}

}  // namespace
}  // namespace vexlo::test
