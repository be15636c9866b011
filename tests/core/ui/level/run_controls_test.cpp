// The level screen's speed and step buttons: when they are offered, the speed kept for the
// session, a run started or paused in steps and gone on with the start button, and the start and
// retry buttons trading places as the run pauses and ends.
#include "core/ui/level/run_controls.hpp"

#include <gtest/gtest.h>

#include "tests/core/ui/level/level_screen_fixture.hpp"

namespace vexlo::test {
namespace {

using E = LevelUiElement;
using K = UiAnimationKind;

// Level 1 with nothing placed: three landings Up, the third in the water.
struct RunControlsTest : ::testing::Test {
    // The default argument lets TEST_F build the fixture without options. Opening here means that
    // a test begins in Planning with the buttons already enabled.
    explicit RunControlsTest(ScreenOptions options = {}) : screen(Framed(LevelOne()), options) {
        screen.Open();
    }
    RunControls& Controls() { return screen.scene->Controls(); }
    const PlayerMove& Run() { return screen.Level().GetPlayerMove(); }
    // Frames until the run pauses or ends.
    void UntilPausedOrEnded() {
        // Stops at a pause, at the end or after 600 frames, and returns at once if no run is
        // going. It does not say which it was, so callers check that themselves.
        for (int k = 0; k < 600 && !Run().IsPaused() && Run().State().IsRunning(); ++k) {
            screen.Frames(LevelScreen::FRAME);
        }
    }
    // Reads active and not pressable: a button that is shown may still refuse presses.
    bool Shows(E button) { return screen.Element(button).active; }
    LevelScreen screen;
};

// Follows both buttons through planning, a run, its end and a retry. Step can open a run, so it is
// there before the start, while speed has something to act on only during one.
TEST_F(RunControlsTest, StepIsOfferedWhilePlanningAndSpeedOnlyWhileTheRunGoes) {
    ASSERT_EQ(screen.Ui().State(), LevelScreenState::Planning);
    EXPECT_TRUE(Controls().StepShown());
    EXPECT_TRUE(Controls().StepPressable());
    EXPECT_FALSE(Controls().SpeedShown());

    screen.Ui().StartLevel();
    EXPECT_TRUE(Controls().SpeedShown());
    EXPECT_TRUE(Controls().SpeedPressable());
    EXPECT_TRUE(Controls().StepShown());

    screen.RunToTheEnd();
    ASSERT_EQ(Run().Outcome(), RunOutcome::InWater);
    EXPECT_FALSE(Controls().SpeedShown()) << "nothing left to speed up";
    EXPECT_FALSE(Controls().StepShown());
    Controls().Step();
    // The flag is still set from the first start, and the step leaves it as it was.
    EXPECT_TRUE(screen.Level().levelStarted) << "a step after the end starts nothing";

    // Lets the failure sequence finish so that retry accepts the call.
    screen.Frames(0.6);
    screen.Ui().RetryLevel();
    EXPECT_TRUE(Controls().StepShown());
    EXPECT_FALSE(Controls().SpeedShown());
}

// Three different locks are tried one at a time, and each is lifted before the next. A tutorial
// pointer and the button switch block the press, while edit mode hides the button altogether.
TEST_F(RunControlsTest, NeitherTakesPressesWhileATutorialPointsAtAControlOrTheEditorEdits) {
    screen.Ui().buttonToFocusOn = E::StartButton;
    EXPECT_TRUE(Controls().StepShown());
    EXPECT_FALSE(Controls().StepPressable());
    Controls().Step();
    EXPECT_FALSE(screen.Level().levelStarted);
    screen.Ui().buttonToFocusOn.reset();

    screen.scene->Input().levelEditMode = true;
    EXPECT_FALSE(Controls().StepShown()) << "no run starts in edit mode";
    screen.scene->Input().levelEditMode = false;

    screen.Ui().EnableButtons(false);
    EXPECT_FALSE(Controls().StepPressable()) << "off with the screen's buttons";
}

// The button goes 1, 2, 4 and back to 1. F jumps to 4 from any other speed and back to 1 from 4,
// so 2 then F gives 4 and not 1, and the button after that gives 1.
TEST(RunControlsSpeed, TheButtonCyclesFTogglesFourAndTheSessionKeepsTheChoice) {
    struct Press {
        bool fast;  // F, else the speed button
        int speed;  // the speed after the press
    };
    const Press presses[] = {{false, 2}, {false, 4}, {false, 1}, {true, 4},  {true, 1},
                             {false, 2}, {true, 4},  {false, 1}, {false, 2}, {true, 4}};
    // Lives outside both screens, which share it through the pointer in the options. This is how
    // the last choice, 4, reaches the second screen.
    int session = 1;
    ScreenOptions options;
    options.runSpeed = &session;
    {
        LevelScreen screen(Framed(LevelOne()), options);
        screen.Open();
        RunControls& controls = screen.scene->Controls();
        for (const Press& press : presses) {
            press.fast ? controls.ToggleFast() : controls.CycleSpeed();
            EXPECT_EQ(controls.Speed(), press.speed);
            // The run takes the new speed even while none is under way, so a later start needs no
            // extra step.
            EXPECT_EQ(screen.Level().GetPlayerMove().TimeScale(), press.speed);
        }
    }
    ASSERT_EQ(session, 4);

    // The next level's screen runs at four times: into the water after 0.25 s instead of 1 s.
    LevelScreen next(Framed(LevelOne()), options);
    next.Open();
    EXPECT_EQ(next.scene->Controls().Speed(), 4);
    next.Ui().StartLevel();
    // At four times the pace 0.2 s count as 0.8 s, short of the water at 1 s. The next 0.1 s bring
    // it to 1.2 s.
    next.Frames(0.2);
    EXPECT_EQ(next.Level().GetPlayerMove().Outcome(), RunOutcome::None);
    next.Frames(0.1);
    EXPECT_EQ(next.Level().GetPlayerMove().Outcome(), RunOutcome::InWater);
}

// A step in Planning goes through the same start as the button, with its event and slide-outs, but
// leaves out the flip to retry because start is needed to go on.
TEST_F(RunControlsTest, AStepWhilePlanningStartsTheRunPausedAtItsFirstLanding) {
    Controls().Step();
    ASSERT_TRUE(screen.Level().levelStarted);
    EXPECT_EQ(screen.Ui().State(), LevelScreenState::Running);
    EXPECT_EQ(screen.tutorial.Parameters(GameEvent::StartButton).size(), 1u);
    EXPECT_EQ(screen.view.Of(E::BackButton, K::SlideOut).size(), 1u);
    EXPECT_TRUE(screen.view.Of(E::StartButton, K::FlipStartToRetry).empty());

    UntilPausedOrEnded();
    ASSERT_TRUE(Controls().IsPaused());
    EXPECT_EQ(Run().State().arrivals, 1u);
    EXPECT_TRUE(Shows(E::StartButton)) << "start stays, to go on";
    EXPECT_FALSE(Shows(E::RetryButton));

    Controls().Step();
    EXPECT_FALSE(Controls().IsPaused());
    // Presses during a hop do not add up: the run pauses at landing 2 and not at 3.
    Controls().Step();  // while the hop is under way: still one landing per press
    UntilPausedOrEnded();
    EXPECT_EQ(Run().State().arrivals, 2u);

    // Space goes on at the chosen speed, and retry takes its place again.
    Controls().CycleSpeed();
    // During a stepped run this continues from the pause instead of starting over, and ends the
    // stepping.
    screen.Ui().StartLevel();
    EXPECT_FALSE(Controls().IsStepping());
    EXPECT_EQ(screen.view.Of(E::StartButton, K::FlipStartToRetry).size(), 1u);
    // The three landings take 1 s, so a hop lasts 1/3 s and at speed 2 half of that, about 0.167
    // s. At 0.16 s it is still in the air.
    screen.Frames(0.16);
    EXPECT_EQ(Run().Outcome(), RunOutcome::None) << "the last hop takes 1/6 s at twice the pace";
    screen.Frames(0.2);
    EXPECT_EQ(Run().Outcome(), RunOutcome::InWater);
    EXPECT_TRUE(Shows(E::RetryButton));
    EXPECT_FALSE(Shows(E::StartButton));
}

// Here retry is already showing, so pausing has to flip it back to start, and the end of the run
// has to restore retry although no one pressed start again.
TEST_F(RunControlsTest, AStepDuringTheRunPausesAtTheNextLandingAndItsEndGivesRetryBack) {
    screen.Ui().StartLevel();
    // Half a second lies between the landings at 1/3 and 2/3 s, so the step pauses at the second
    // one. It is also long enough for the flip to retry to finish.
    screen.Frames(0.5);
    ASSERT_TRUE(Shows(E::RetryButton));
    Controls().Step();
    EXPECT_EQ(screen.view.Of(E::RetryButton, K::FlipRetryToStart).size(), 1u);
    UntilPausedOrEnded();
    ASSERT_TRUE(Controls().IsPaused());
    EXPECT_EQ(Run().State().arrivals, 2u);
    screen.Frames(0.4);
    EXPECT_TRUE(Shows(E::StartButton));
    EXPECT_FALSE(Shows(E::RetryButton));
    EXPECT_TRUE(Controls().IsPaused()) << "it waits for the next press";

    // The third landing is in the water, so this step ends the run instead of pausing it, and
    // stepping is switched off with it.
    Controls().Step();
    UntilPausedOrEnded();
    ASSERT_EQ(Run().Outcome(), RunOutcome::InWater);
    EXPECT_FALSE(Controls().IsStepping());
    screen.Frames(0.6);
    EXPECT_EQ(screen.Ui().levelFailedTextKey, LevelUIManager::IN_THE_WATER_KEY);
    EXPECT_TRUE(Shows(E::RetryButton));
    EXPECT_FALSE(Shows(E::StartButton));
    EXPECT_TRUE(screen.Element(E::RetryButton).pressable);

    screen.Ui().RetryLevel();
    screen.Frames(0.7);
    EXPECT_EQ(screen.Ui().State(), LevelScreenState::Planning);
    EXPECT_TRUE(Shows(E::StartButton));
    EXPECT_FALSE(Run().IsStepping());
}

// The arrows form a ring of four: up, right, down, left and back to the first, with the end
// outside it. The run would go on without limit, so it has to be recognised as a loop for
// RunToTheEnd() to finish with an outcome.
TEST(RunControlsLoop, ARunGoingRoundForEverEndsWithItsOwnMessage) {
    const LevelDescription level = Framed(MapLevel({
        "  E",
        ">v ",
        "^< ",
        "S  ",
    }));
    LevelScreen screen(level);
    screen.Open();
    for (const SimpleCubeDescriptor& d : level.cu) {
        Cube& cube = *screen.At(d.p.x, d.p.z);
        // Places the described arrows by hand, since the screen opens with an empty plan. Zero
        // stands for a cube without one.
        if (d.i != 0)
            cube.instruction.SetInstruction(ToCubeInstruction(d.i), false, false, false, false);
    }
    screen.Ui().StartLevel();
    screen.RunToTheEnd();
    EXPECT_EQ(screen.Level().GetPlayerMove().Outcome(), RunOutcome::Loop);
    EXPECT_EQ(screen.Ui().State(), LevelScreenState::Failed);
    EXPECT_EQ(screen.Ui().levelFailedTextKey, LevelUIManager::ENDLESS_LOOP_KEY);
    screen.Frames(0.6);
    EXPECT_TRUE(screen.Element(E::RetryButton).pressable);
}

}  // namespace
}  // namespace vexlo::test
