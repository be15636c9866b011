// The run sped up and stepped: at 1, 2 and 4 times and paused at its landings it lands on the same
// platforms in the same order at the same game times as the arrival-to-arrival run.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/board/player_move.hpp"
#include "tests/core/board/played_level.hpp"
#include "tests/core/board/run_cases.hpp"

namespace vexlo::test {
namespace {

constexpr double SPEEDS[] = {1.0, 2.0, 4.0};

struct FramePattern {
    const char* name;
    std::vector<double> frames;  // repeated until the run ends
};

// Built once and handed out by reference. The longest ragged frame is 0.1 s; at speed 4 that is
// 0.4 game seconds, more than a short hop of 1/3 s, so one Update may have to carry the run past a
// landing and into the next hop.
const std::vector<FramePattern>& Patterns() {
    static const std::vector<FramePattern> patterns = {
        {"Steady60Hz", {1.0 / 60.0}},
        {"Ragged", {0.003, 0.031, 0.0166, 0.1, 0.0001, 0.05, 0.013}},
    };
    return patterns;
}

// The landings, outcome and game time the run has without any control.
void ExpectLandsAsKnown(const PlayedLevel& level, const RunCase& run) {
    const PlayerMove& move = level.manager->GetPlayerMove();
    EXPECT_EQ(level.runView.trace.lines, run.trace);
    EXPECT_EQ(move.Outcome(), run.outcome);
    EXPECT_NEAR(move.State().time, run.time, 1e-9);
}

class SpeededRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(SpeededRunTest, LandsAlikeAtEverySpeedInAQuarterOfTheTimeAtFour) {
    const RunCase& run = GetParam();
    for (const double speed : SPEEDS) {
        for (const FramePattern& pattern : Patterns()) {
            SCOPED_TRACE(testing::Message() << speed << "x " << pattern.name);
            PlayedLevel level(run.level);
            PlayerMove& move = level.manager->GetPlayerMove();
            move.SetTimeScale(speed);
            level.manager->StartLevel();
            double elapsed = 0;
            for (std::size_t k = 0; level.Running() && k < 100000; ++k) {
                const double dt = pattern.frames[k % pattern.frames.size()];
                level.manager->Update(dt);
                elapsed += dt;
            }
            ExpectLandsAsKnown(level, run);
            const double longest = *std::max_element(pattern.frames.begin(), pattern.frames.end());
            // elapsed counts the whole frame in which the run ended, so it may exceed the exact
            // time by up to one frame. For a run of 8/3 s at speed 4 the exact time is 0.6667 s;
            // the ragged frames first pass it at 0.6751 s, well inside the 0.1 s allowed.
            EXPECT_NEAR(elapsed, run.time / speed, longest + 1e-9);
        }
    }
}

// Landings after which the run goes on (a hop, a teleport or a rewind begins there): where a run
// in steps pauses.
int PausingArrivals(const LevelDescription& description) {
    struct Counter final : RunEventListener {
        void OnRunEvent(const RunEvent& event) override {
            // A run that lands on (0, 1) and (0, 2) and then in the water at (0, 3) counts 2: its
            // last landing ends it and begins nothing.
            const bool goesOn = event.action == ArrivalAction::Hop ||
                                event.action == ArrivalAction::Teleport ||
                                event.action == ArrivalAction::Rewind;
            pauses += event.kind == RunEventKind::Landed && goesOn ? 1 : 0;
        }
        int pauses = 0;
    } counter;
    const RunBoard board = SolvedRunBoard(description);
    RunState state = RunRules::Start(board);
    RunRules::AdvanceToEnd(board, state, &counter);
    return counter.pauses;
}

class SteppedRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(SteppedRunTest, PausesAtEveryLandingAndStillLandsAlike) {
    const RunCase& run = GetParam();
    for (const double speed : {1.0, 4.0}) {
        SCOPED_TRACE(testing::Message() << speed << "x");
        PlayedLevel level(run.level);
        PlayerMove& move = level.manager->GetPlayerMove();
        move.SetTimeScale(speed);
        level.manager->StartLevel();
        move.SetStepping(true);
        int presses = 0;
        for (int k = 0; level.Running() && k < 10000; ++k) {
            // At speed 1 the first landing, at 1/3 s, falls inside the fifth frame, between 0.28
            // and 0.35 s. The pause has to hold the clock at the landing itself, not at the end of
            // that frame, or the comparison of Now() with State().time below fails.
            level.manager->Update(0.07);
            if (!move.IsPaused()) continue;
            // Paused the moment it landed: on its landing cell, the next hop not yet under way.
            EXPECT_EQ(move.State().arrivals, static_cast<std::uint32_t>(presses + 1));
            EXPECT_EQ(move.CurrentHorizontalPosition(),
                      (Vector3{static_cast<float>(move.State().x), 0,
                               static_cast<float>(move.State().z)}));
            EXPECT_NEAR(move.Now(), move.State().time, 1e-9);
            const std::size_t sounds = level.view.sounds.size();
            // Long enough for nine short hops at speed 1, so a clock that kept running in the
            // pause would show in the time and in new sounds.
            level.manager->Update(3.0);
            EXPECT_NEAR(move.Now(), move.State().time, 1e-9) << "the clock stands still";
            EXPECT_EQ(level.view.sounds.size(), sounds);
            // Each press releases the run as far as its next landing, and presses is raised after
            // it, so at the next pause the landings made are again presses + 1.
            move.StepOn();
            ++presses;
        }
        // Equal counts mean that no pause was skipped and none was added, for example on a
        // teleporter's partner or at the end of a rewind.
        EXPECT_EQ(presses, PausingArrivals(run.level));
        ExpectLandsAsKnown(level, run);
        EXPECT_FALSE(move.IsPaused()) << "an ended run is never paused";
    }
}

// The run's name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Runs, SpeededRunTest, testing::ValuesIn(KnownRuns()),
                         [](const auto& runCase) { return std::string(runCase.param.name); });
INSTANTIATE_TEST_SUITE_P(Runs, SteppedRunTest, testing::ValuesIn(KnownRuns()),
                         [](const auto& runCase) { return std::string(runCase.param.name); });

const RunCase& Known(std::string_view name) {
    // Kept in a static so that the returned reference stays valid after the call. The name is
    // compared as text and must be one of those in KnownRuns().
    static const std::vector<RunCase> runs = KnownRuns();
    return *std::find_if(runs.begin(), runs.end(),
                         [name](const RunCase& run) { return run.name == name; });
}

// A moment inside a teleport, a jump or a rewind, and the landing that comes after it.
struct Midway {
    const char* what;
    const char* run;
    RunPhase phase;  // what the tobble is doing at `at`
    double at;       // game seconds after the start
    Vector3 nextLanding;
    // Counts landings only: being put on a teleporter's partner or taken back by a rewind adds
    // nothing, so the teleport case has 2 here, for (0, 1) and (2, 3).
    std::uint32_t nextArrivals;
    double nextLandingTime;
};

const std::vector<Midway>& Midways() {
    // The pace of the known runs. The teleport starts at 1/3 s, lasts 1/3 s and is followed by a
    // short hop, so the next landing is at 1 s; the jump starts at 1/3 s and takes 2/3 s, landing
    // at 1 s too; the rewind starts at 4/3 s and takes 0.8 s, so the hop after it lands at about
    // 2.467 s.
    constexpr double hop = 1.0 / 3.0;
    static const std::vector<Midway> midways = {
        {"teleport",
         "TeleportCarriesOnInTheSameHeadingAndMarksBothMembers",
         RunPhase::Teleporting,
         hop + 0.25,
         {2, 0, 3},
         2,
         2 * hop + 1.0 / 3.0},
        {"jump",
         "JumpedPlatformVisitedLaterStillCounts",
         RunPhase::Hopping,
         hop + 0.4,
         {0, 0, 3},
         2,
         3 * hop},
        {"rewind",
         "RewindLandingIsNotObeyedAndTheMarksStay",
         RunPhase::Rewinding,
         4 * hop + 0.3,
         {0, 0, 2},
         5,
         5 * hop + 0.8},
    };
    return midways;
}

// The run of a midway moment's level, started and played up to that moment.
std::unique_ptr<PlayedLevel> PlayedUpTo(const Midway& midway) {
    auto level = std::make_unique<PlayedLevel>(Known(midway.run).level);
    level->manager->StartLevel();
    level->manager->Update(midway.at);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_EQ(level->manager->GetPlayerMove().Phase(), midway.phase);
    return level;
}

TEST(SteppedRun, AStepPressedMidwayPausesAtTheLandingAfterIt) {
    for (const Midway& midway : Midways()) {
        SCOPED_TRACE(midway.what);
        const std::unique_ptr<PlayedLevel> level = PlayedUpTo(midway);
        PlayerMove& move = level->manager->GetPlayerMove();
        move.SetStepping(true);
        // One frame longer than what is left of the run, so the pause must cut it short at the
        // landing.
        level->manager->Update(5.0);
        ASSERT_TRUE(move.IsPaused());
        EXPECT_EQ(move.CurrentHorizontalPosition(), midway.nextLanding);
        EXPECT_EQ(move.State().arrivals, midway.nextArrivals);
        EXPECT_NEAR(move.Now(), midway.nextLandingTime, 1e-9);

        // Going on without steps: the rest of the run as it would have been.
        move.SetStepping(false);
        level->RunFrames(1.0 / 60.0);
        ExpectLandsAsKnown(*level, Known(midway.run));
    }
}

TEST(SpeededRun, ASpeedChosenMidwayTakesHoldAtOnceAndLandsAlike) {
    for (const Midway& midway : Midways()) {
        SCOPED_TRACE(midway.what);
        const std::unique_ptr<PlayedLevel> level = PlayedUpTo(midway);
        level->manager->GetPlayerMove().SetTimeScale(4.0);
        // The teleport's and rewind's fixed steps go four times as fast as well.
        const double left = Known(midway.run).time - midway.at;
        // In the teleport run 4/3 - 0.5833 = 0.75 game seconds are left, or 0.1875 s of frames.
        // The two Updates stop 1e-6 s before that moment and 1e-6 s after it.
        level->manager->Update(left / 4.0 - 1e-6);
        EXPECT_TRUE(level->Running());
        level->manager->Update(2e-6);
        EXPECT_FALSE(level->Running());
        ExpectLandsAsKnown(*level, Known(midway.run));
    }
}

TEST(SpeededRun, TheOutcomesOwnAnimationsPlayAtTheirOwnPace) {
    PlayedLevel level(LevelOne(), Page::StandardLevels, false);
    PlayerMove& move = level.manager->GetPlayerMove();
    move.SetTimeScale(4.0);
    level.manager->StartLevel();
    // The third hop ends in the water after 1 game second, which is 0.25 s at speed 4. The other
    // 0.5 s of this frame are not sped up: at 3 per second the tobble has sunk 1.5.
    level.manager->Update(0.25 + 0.5);  // in the water at a quarter of a second
    EXPECT_EQ(move.Outcome(), RunOutcome::InWater);
    EXPECT_TRUE(move.IsFalling());
    EXPECT_NEAR(move.FallDepth(), 1.5f, 1e-5);
    // One frame, two rates: 0.25 s sped up to 1 and 0.5 s as they are make 1.5; speed 4 throughout
    // would give 3.
    EXPECT_NEAR(move.LastAdvance(), 0.25 * 4 + 0.5, 1e-9);
    level.manager->Update(0.5);
    EXPECT_FALSE(move.IsFalling()) << "sinks for one second of the frames";
}

TEST(SpeededRun, TheSpeedOutlastsARetry) {
    PlayedLevel level(LevelOne());
    PlayerMove& move = level.manager->GetPlayerMove();
    move.SetTimeScale(2.0);
    level.manager->StartLevel();
    level.manager->Update(0.5);
    level.manager->RetryLevel();
    level.manager->StartLevel();
    // Four hops of 1/3 s at speed 2 take 0.6667 s. Had the retry put the speed back to 1, the run
    // would have made only two hops by now.
    level.manager->Update(4.0 / 3.0 / 2.0 + 1e-6);  // level 1 is cleared in four hops
    EXPECT_EQ(move.Outcome(), RunOutcome::Cleared);
    EXPECT_EQ(move.TimeScale(), 2.0);
}

TEST(SteppedRun, ARetryEndsTheSteps) {
    PlayedLevel level(LevelOne());
    PlayerMove& move = level.manager->GetPlayerMove();
    level.manager->StartLevel();
    move.SetStepping(true);
    level.manager->Update(1.0);
    ASSERT_TRUE(move.IsPaused());
    level.manager->RetryLevel();
    EXPECT_FALSE(move.IsStepping());
    EXPECT_FALSE(move.IsPaused());
    level.manager->StartLevel();
    // No StepOn() is called here, so the run is cleared only if the retry has really ended the
    // stepping.
    level.RunFrames(1.0 / 60.0);
    EXPECT_EQ(move.Outcome(), RunOutcome::Cleared);
}

// Round and round: Up, Right, Down, Left on four platforms.
LevelDescription RoundAndRound() {
    return MapLevel({
        "  E",
        ">v ",
        "^< ",
        "S  ",
    });
}

TEST(LoopingRun, EndsWhereTheArrivalToArrivalRunFindsTheLoop) {
    const RunBoard board = SolvedRunBoard(RoundAndRound());
    RunState expected = RunRules::Start(board);
    ASSERT_EQ(RunRules::AdvanceToEnd(board, expected), RunOutcome::Loop);

    for (const double speed : {1.0, 4.0}) {
        SCOPED_TRACE(speed);
        PlayedLevel level(RoundAndRound());
        PlayerMove& move = level.manager->GetPlayerMove();
        move.SetEndsLoops(true);
        move.SetTimeScale(speed);
        level.manager->StartLevel();
        level.RunFrames(1.0 / 60.0);
        EXPECT_EQ(move.Outcome(), RunOutcome::Loop);
        EXPECT_EQ(move.State().arrivals, expected.arrivals);
        EXPECT_NEAR(move.State().time, expected.time, 1e-9);
        EXPECT_EQ(move.Phase(), RunPhase::OnBack);
        EXPECT_FALSE(move.playerJump.jump) << "no hop after the loop is found";
        level.manager->Update(1.0);
        EXPECT_EQ(level.levelScreen.reports,
                  (std::vector<std::string>{"EndlessLoop", "EnableButtons(true)"}));
        EXPECT_EQ(level.outcomes.outcomes, std::vector<RunOutcome>{RunOutcome::Loop});
        EXPECT_EQ(move.Path().Fault(), (RunPath::Cell{expected.x, expected.z}));
    }
}

TEST(LoopingRun, GoesRoundUntilRetriedWhenLoopsDoNotEnd) {
    PlayedLevel level(RoundAndRound());
    PlayerMove& move = level.manager->GetPlayerMove();
    level.manager->StartLevel();
    // Loops are not ended unless asked for. 3600 frames are 60 s, or about 180 short hops: some 45
    // rounds of the four platforms.
    for (int k = 0; k < 60 * 60; ++k) level.manager->Update(1.0 / 60.0);
    EXPECT_TRUE(level.Running());
    EXPECT_EQ(move.Outcome(), RunOutcome::None);
}

TEST(LoopingRun, ALoopFoundAtTheEndOfARewindShowsItsImageAgain) {
    // Up to the Rewind, back to (0, 1), on Up to the Rewind again, for ever.
    PlayedLevel level(MapLevel({
        "R",
        ".",
        ".",
        ".",
        "S",
    }));
    PlayerMove& move = level.manager->GetPlayerMove();
    move.SetEndsLoops(true);
    level.manager->StartLevel();
    level.RunFrames(1.0 / 60.0);
    EXPECT_EQ(move.Outcome(), RunOutcome::Loop);
    // The hop after a rewind normally brings the image back; once the loop ends the run there is
    // no such hop, so ending it has to clear the flag.
    EXPECT_FALSE(move.playerPath.currentlyRewinding);
}

}  // namespace
}  // namespace vexlo::test
