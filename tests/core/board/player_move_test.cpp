/*
 * Plays levels through frame updates and checks what the moving tobble shows between landings as
 * well as at them. StartLevel() sets the run going and Update() moves it on by the seconds given,
 * so the updates within a test add up to the game time at which its checks are made. One test
 * plays the known runs with several frame patterns and compares the result with the
 * arrival-to-arrival run; the others stop at chosen moments and read such things as phase,
 * position, height, sounds and reports. The jump's curve is also tested alone, on clock times
 * given to it directly.
 */
#include "core/board/player_move.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/core/board/played_level.hpp"
#include "tests/core/board/run_cases.hpp"

namespace vexlo::test {
namespace {

// Frame times to step the live run with: a steady 60 Hz, a ragged sequence, and the whole run in
// one frame.
struct FramePattern {
    const char* name;
    std::vector<double> frames;  // repeated until the run ends
};

// The long frame of 120 s outlasts the longest known run, 2.8 s, so its landings, teleports and
// rewinds have to be worked through within a single Update.
std::vector<FramePattern> FramePatterns() {
    return {
        {"Steady60Hz", {1.0 / 60.0}},
        {"Ragged", {0.003, 0.031, 0.0166, 0.1, 0.0001, 0.05, 0.013}},
        {"OneLongFrame", {120.0}},
    };
}

class FrameSteppedRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(FrameSteppedRunTest, AgreesWithTheArrivalToArrivalRun) {
    const RunCase& run = GetParam();
    for (const FramePattern& pattern : FramePatterns()) {
        SCOPED_TRACE(pattern.name);
        PlayedLevel level(run.level);
        level.manager->StartLevel();
        for (std::size_t k = 0; level.Running() && k < 100000; ++k) {
            level.manager->Update(pattern.frames[k % pattern.frames.size()]);
        }
        const PlayerMove& move = level.manager->GetPlayerMove();
        EXPECT_EQ(level.runView.trace.lines, run.trace);
        EXPECT_EQ(move.Outcome(), run.outcome);
        EXPECT_NEAR(move.State().time, run.time, 1e-9);

        // The platforms carry the run's marks.
        const RunBoard& board = move.GetRunBoard();
        for (std::uint32_t k = 0; k < board.Size(); ++k) {
            // Cube k and platform k of the run's board are the same platform, so the order of the
            // two lists must agree.
            const Cube& cube = *level.manager->GetAllCubesArray()[k];
            // A sunk platform counts as visited even if only underWater is set on its cube.
            EXPECT_EQ(cube.steppedOn || cube.underWater, move.State().stepped.Test(k)) << k;
            EXPECT_EQ(cube.underWater, RunRules::IsSunk(board, move.State(), k)) << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, FrameSteppedRunTest, testing::ValuesIn(KnownRuns()),
                         [](const auto& runCase) { return std::string(runCase.param.name); });

TEST(PlayerMove, HopsAlongTheGroundUnderAParabola) {
    PlayedLevel level(LevelOne());
    PlayerMove& move = level.manager->GetPlayerMove();
    EXPECT_EQ(move.Phase(), RunPhase::Standing);
    EXPECT_EQ(move.MoveSpeed(), 0.0f);

    level.manager->StartLevel();
    EXPECT_EQ(move.MoveSpeed(), 3.0f);
    struct Moment {
        double time;
        Vector3 ground;
        // A short hop's height at the fraction f of its way is 4 * 0.25 * f * (1 - f): at 1/12 s f
        // is 0.25, which gives 0.1875, and at the landing it is 0.
        float height;
        float heading;
    };
    // Short hops peak at 0.25 halfway; the turn Right at (0, 2) heads 90 degrees.
    const std::vector<Moment> moments = {
        {1.0 / 12.0, {0, 0, 0.25f}, 0.1875f, 0},
        {1.0 / 6.0, {0, 0, 0.5f}, 0.25f, 0},
        {1.0 / 3.0, {0, 0, 1}, 0, 0},
        {0.5, {0, 0, 1.5f}, 0.25f, 0},
        {2.0 / 3.0 + 1.0 / 6.0, {0.5f, 0, 2}, 0.25f, 90},
    };
    double now = 0;
    for (const Moment& moment : moments) {
        level.manager->Update(moment.time - now);
        now = moment.time;
        SCOPED_TRACE(moment.time);
        EXPECT_NEAR(move.CurrentHorizontalPosition().x, moment.ground.x, 1e-5);
        EXPECT_NEAR(move.CurrentHorizontalPosition().z, moment.ground.z, 1e-5);
        EXPECT_NEAR(move.Height(), moment.height, 1e-5);
        EXPECT_EQ(move.HeadingDegrees(), moment.heading);
        // Holds at 1/3 s too, where the landing and the start of the next hop fall together.
        EXPECT_EQ(move.Phase(), RunPhase::Hopping);
    }
}

TEST(PlayerJump, LongHopPeaksAtOneAndLandsAfterTwoCells) {
    PlayerJump jump;
    // Starts at clock time 10 at 3 cells per second; the two cells of a long hop take 2/3 s, so it
    // peaks at 10.333 and has landed by 10.7.
    jump.Jump(10.0, 3.0, false);
    EXPECT_NEAR(jump.HeightAt(10.0 + 1.0 / 3.0), 1.0f, 1e-6);
    EXPECT_NEAR(jump.HeightAt(10.0 + 2.0 / 3.0), 0.0f, 1e-6);
    jump.Update(10.7);
    EXPECT_FALSE(jump.jump);
    EXPECT_EQ(jump.HeightAt(10.8), 0.0f);
}

TEST(PlayerMove, TeleportWaitsOnTheSourceThenThePartner) {
    PlayedLevel level(MapLevel({
        "  E",
        "  a",
        "a  ",
        "S  ",
    }));
    PlayerMove& move = level.manager->GetPlayerMove();
    Cube* source = level.At(0, 1);
    Cube* partner = level.At(2, 2);
    level.manager->StartLevel();

    level.manager->Update(1.0 / 3.0 + 0.01);
    EXPECT_EQ(move.Phase(), RunPhase::Teleporting);
    EXPECT_EQ(move.MoveSpeed(), 0.0f);
    EXPECT_EQ(move.CurrentHorizontalPosition(), (Vector3{0, 0, 1}));
    EXPECT_TRUE(source->steppedOn);
    EXPECT_FALSE(partner->steppedOn);
    const std::vector<std::pair<const Cube*, float>> spins = {{source, 0.0f}, {partner, 0.15f}};
    EXPECT_EQ(level.view.rotations, spins);
    EXPECT_EQ(level.view.Count(BoardSound::TeleportStart), 1);

    level.manager->Update(1.0 / 6.0);  // placed on the partner, not yet hopping
    EXPECT_EQ(move.Phase(), RunPhase::Teleporting);
    EXPECT_EQ(move.CurrentHorizontalPosition(), (Vector3{2, 0, 2}));
    // The partner is marked only when the teleport's 1/3 s are over, not when the tobble is put on
    // it.
    EXPECT_FALSE(partner->steppedOn);
    EXPECT_EQ(level.view.Count(BoardSound::TeleportEnd), 1);

    // Now 0.3433 s after the landing, so 0.01 s into the hop that follows the teleport.
    level.manager->Update(1.0 / 6.0);
    EXPECT_EQ(move.Phase(), RunPhase::Hopping);
    EXPECT_TRUE(partner->steppedOn);
    EXPECT_GT(move.Height(), 0.0f);
}

TEST(PlayerMove, RewindHidesTheLandingImageUntilShortlyAfterTheHopOn) {
    PlayedLevel level(MapLevel({
        "E  ",
        ". R",
        ">.^",
        "S  ",
    }));
    PlayerMove& move = level.manager->GetPlayerMove();
    Cube* landing = level.At(0, 1);
    Cube* rewind = level.At(2, 2);
    level.manager->StartLevel();

    // Four landings, the last on the Rewind at (2, 2). The 0.8 s going back lead over (2, 1) and
    // (1, 1) to (0, 1), whose image is hidden from the beginning.
    level.manager->Update(4.0 / 3.0 + 0.01);
    EXPECT_EQ(move.Phase(), RunPhase::Rewinding);
    EXPECT_TRUE(move.playerPath.currentlyRewinding);
    EXPECT_FALSE(level.view.shown.at(landing));
    EXPECT_EQ(level.view.rewinds, std::vector<const Cube*>{rewind});

    level.manager->Update(0.2);  // first step back, onto (2, 1)
    EXPECT_EQ(move.CurrentHorizontalPosition(), (Vector3{2, 0, 1}));
    level.manager->Update(0.6);  // third step onto (0, 1), then the hop on
    EXPECT_EQ(move.Phase(), RunPhase::Hopping);
    EXPECT_EQ(level.view.Count(BoardSound::Rewind), 3);
    EXPECT_TRUE(move.playerPath.currentlyRewinding);

    // The hop on was 0.01 s old at the checks before; now it is about 0.177 s old, just past its
    // middle, and the image is back.
    level.manager->Update(0.5 / 3.0);
    EXPECT_FALSE(move.playerPath.currentlyRewinding);
    EXPECT_TRUE(level.view.shown.at(landing));
}

TEST(PlayerMove, FallSinksForOneSecondAndIsReportedOnce) {
    PlayedLevel level(LevelOne(), Page::StandardLevels, false);
    PlayerMove& move = level.manager->GetPlayerMove();
    level.manager->StartLevel();
    // Three hops lead into the water at 1 s; 0.25 s of sinking at 3 per second give 0.75.
    level.manager->Update(1.0 + 0.25);
    EXPECT_EQ(move.Phase(), RunPhase::Falling);
    EXPECT_EQ(move.Outcome(), RunOutcome::InWater);
    EXPECT_TRUE(move.IsFalling());
    EXPECT_NEAR(move.FallDepth(), 0.75f, 1e-5);
    // 1.25 s after the fall began: the depth stays at 3 instead of reaching 3.75.
    level.manager->Update(1.0);
    EXPECT_FALSE(move.IsFalling());
    EXPECT_NEAR(move.FallDepth(), 3.0f, 1e-5);
    EXPECT_EQ(level.levelScreen.reports, std::vector<std::string>{"OutOfLevel"});
    EXPECT_EQ(level.outcomes.outcomes, std::vector<RunOutcome>{RunOutcome::InWater});
    EXPECT_EQ(level.view.Count(BoardSound::InWater), 1);
}

TEST(PlayerMove, FailedRewindFallsOnItsBack) {
    PlayedLevel level(MapLevel({
        "R",
        ".",
        "S",
    }));
    PlayerMove& move = level.manager->GetPlayerMove();
    level.manager->StartLevel();
    // Lands on the Rewind at (0, 2) with only two landings made, while a rewind goes back three.
    level.manager->Update(2.0 / 3.0);
    EXPECT_EQ(move.Outcome(), RunOutcome::RewindFailed);
    EXPECT_EQ(move.Phase(), RunPhase::OnBack);
    EXPECT_EQ(level.view.shakes, std::vector<const Cube*>{level.At(0, 2)});
    level.manager->Update(0.5);
    EXPECT_EQ(level.levelScreen.reports,
              (std::vector<std::string>{"RewindError", "EnableButtons(true)"}));
    EXPECT_EQ(move.Phase(), RunPhase::OnBack);
}

TEST(PlayerMove, ResetStandsOnTheStartAgain) {
    PlayedLevel level(LevelOne());
    PlayerMove& move = level.manager->GetPlayerMove();
    level.manager->StartLevel();
    level.manager->Update(0.5);
    move.Reset();
    EXPECT_EQ(move.Phase(), RunPhase::Standing);
    EXPECT_EQ(move.CurrentHorizontalPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(move.HorizontalDestination(), (Vector3{0, 0, 1}));
    EXPECT_EQ(move.Heading(), Direction::Up);
    EXPECT_EQ(move.Height(), 0.0f);
    // Time alone starts nothing: after Reset() the tobble stands until StartLevel() is called
    // again.
    level.manager->Update(5.0);
    EXPECT_EQ(move.Phase(), RunPhase::Standing);
}

}  // namespace
}  // namespace vexlo::test
