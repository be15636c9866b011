// The tobble's bubble on the game clock, the marker's click gate on a real level screen, and the
// drag demonstration's path and timing.
#include <gtest/gtest.h>

#include "core/browse/built_in_levels.hpp"
#include "core/level/level_serializer.hpp"
#include "core/tutorial/drag_trail_demonstration.hpp"
#include "core/tutorial/level_tutorial_screen.hpp"
#include "core/tutorial/tobble_dialog_popup.hpp"
#include "tests/core/ui/level/level_screen_fixture.hpp"

namespace vexlo::test {
namespace {

struct Bubble : ::testing::Test {
    // The three callbacks go in by position and look alike, so swapping two of them would still
    // compile. Their counters are declared before the popup and are already zero when it is built.
    Bubble()
        : popup({&scheduler,
                 &events,
                 [this] { ++ignored; },
                 [this] { ++allowed; },
                 [this] { ++tobbleSounds; },
                 {}}) {}
    // Taps are counted from the recorded ClickOnDialog events, so a tap the popup swallows leaves
    // the count unchanged.
    int Taps() { return static_cast<int>(events.Parameters(GameEvent::ClickOnDialog).size()); }
    Scheduler scheduler;
    TutorialLog events;
    int ignored = 0, allowed = 0, tobbleSounds = 0;
    TobbleDialogPopup popup;
};

TEST_F(Bubble, ATapDuringTheAppearanceRaisesNothing) {
    popup.Show("Welcome", true, {}, 400);
    EXPECT_EQ(ignored, 1);
    EXPECT_TRUE(popup.catchesTaps());
    // The two advances stop at 0.29 s and 0.31 s, on either side of the end of the appearance.
    // After it, each tap raises its own event; the popup does not close or lock itself after the
    // first.
    scheduler.Advance(0.29);
    popup.ClickAnywhere();
    EXPECT_EQ(Taps(), 0);
    scheduler.Advance(0.02);
    popup.ClickAnywhere();
    popup.ClickAnywhere();
    EXPECT_EQ(Taps(), 2);
}

TEST_F(Bubble, ASecondShowSwapsTheTextHalfwayAndWaitsForTheBodyToRegrow) {
    popup.Show("Welcome", true, {}, 400);
    scheduler.Advance(0.3);
    popup.Show("Help me", false, {}, 520);
    // The bubble is fully shown when the second text arrives, so it swaps. The old key is still
    // there 0.1 s later, the new one at 0.2 s, and going on is allowed at 0.3 s. The new blocking
    // flag does not wait: catchesTaps is false at once.
    EXPECT_EQ(popup.phase(), TobbleDialogPopup::Phase::Swapping);
    EXPECT_EQ(tobbleSounds, 2);
    EXPECT_FALSE(popup.catchesTaps());
    scheduler.Advance(0.1);
    EXPECT_EQ(popup.textKey(), "Welcome");
    scheduler.Advance(0.1);
    EXPECT_EQ(popup.textKey(), "Help me");
    EXPECT_FALSE(popup.canGoNext());
    scheduler.Advance(0.1);
    EXPECT_TRUE(popup.canGoNext());
    EXPECT_EQ(popup.dialogWidth(), 520);
}

TEST_F(Bubble, HideGivesTheBoardBackAndAShowAfterItAppearsAfresh) {
    popup.Show("Welcome", true, {}, 400);
    scheduler.Advance(0.3);
    popup.Hide();
    EXPECT_EQ(allowed, 1);
    EXPECT_FALSE(popup.canGoNext());
    popup.ClickAnywhere();
    EXPECT_EQ(Taps(), 0);
    scheduler.Advance(0.15);
    EXPECT_FALSE(popup.visible());
    // A show while the bubble is still shrinking starts a new appearance, not a swap.
    popup.Show("Help me", true, {}, 400);
    // No time passes between this hide and the next show, so the bubble is still visible but on
    // its way out. The new text is in place immediately, without the wait a swap has.
    popup.Hide();
    popup.Show("Start", true, {}, 400);
    EXPECT_EQ(popup.phase(), TobbleDialogPopup::Phase::Appearing);
    EXPECT_EQ(popup.textKey(), "Start");
}

TEST_F(Bubble, ATapThroughClicksTheHighlightedButtonAndStillMovesOn) {
    popup.Show("Start", true, {}, 400);
    scheduler.Advance(0.3);
    int clicked = 0;
    popup.ClickAnywhere([&clicked] { ++clicked; });
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(Taps(), 1);
}

LevelDescription ShippedLevelOne() {
    // ASSERT can't be used in a function that returns a value. The check is therefore an EXPECT,
    // and the return avoids reading value() from a failed result.
    const Result<LevelDescription> level =
        LevelSerializer::DeserializeOrError(StandardLevelsInfos().front().descriptionCompressed);
    EXPECT_TRUE(level.ok());
    return level.ok() ? level.value() : LevelDescription{};
}

TEST(ClickGate, OnlyTheMarkedCellReachesTheBoardUntilTheMarkerGoes) {
    LevelScreen screen(ShippedLevelOne());
    screen.Open();
    LevelTutorialScreen tutorial(*screen.scene, {});
    tutorial.ShowClickOnCube(0, 2);
    EXPECT_FALSE(screen.Element(LevelUiElement::StartButton).pressable);
    // The marker is on (0, 2), so this tap is dropped before it can select a cube. The same tap
    // succeeds at the end, which shows that the gate and not the cell was the reason.
    screen.Tap(0, 1);
    EXPECT_EQ(screen.Level().SelectedCube(), nullptr);
    // No swipe places anything while the gate holds.
    screen.Tap(0, 2);
    EXPECT_EQ(screen.Level().SelectedCube(), screen.At(0, 2));
    tutorial.HideClickOnCube();
    EXPECT_TRUE(screen.Element(LevelUiElement::StartButton).pressable);
    screen.Tap(0, 1);
    EXPECT_EQ(screen.Level().SelectedCube(), screen.At(0, 1));
}

TEST(ClickGate, TheDragDemonstrationTakesNoTapAndALilyDemonstrationNoneAtAll) {
    LevelScreen screen(ShippedLevelOne());
    screen.Open();
    LevelTutorialScreen tutorial(*screen.scene, {});
    DragTrail cells;
    cells.positions = {{0, 0, 1}, {0, 0, 2}, {1, 0, 2}};
    tutorial.ShowDragTrail(cells);
    // The click restriction is not what stops the next tap: it is off, and the board still selects
    // nothing while the demonstration runs.
    EXPECT_FALSE(screen.scene->Gates().RestrictsClicks());
    screen.Tap(0, 1);
    EXPECT_EQ(screen.Level().SelectedCube(), nullptr);
    tutorial.HideDragTrail();
    screen.Tap(0, 1);
    EXPECT_EQ(screen.Level().SelectedCube(), screen.At(0, 1));
    // The buttons stay off after the hide: a later step brings them back.
    EXPECT_FALSE(screen.Element(LevelUiElement::StartButton).pressable);

    DragTrail lily;
    lily.startAtSmallWaterLily = true;
    lily.positions = {{0, 0, -2}};
    tutorial.ShowDragTrail(lily);
    // A demonstration from a lily closes the board another way, by setting the permitted cell to
    // NO_TAP.
    EXPECT_TRUE(SamePoint(screen.scene->Gates().clickPosition, TutorialGates::NO_TAP));
}

struct DemoCase {
    const char* name;
    DragTrail trail;
    std::vector<Vector3> path;
    double period;
};

TEST(DragTrailDemonstration, PathsAndTheirRounds) {
    const Vector3 large{1, 0, 5};
    const Vector3 small{4, -0.2f, 1};
    // The finger needs half a second per cell after a start of 0.01 s: legs of 3 and 4 cells take
    // 1.5 s and 2.0 s. From a pad, the single position is an offset added to it: (4, 1) plus (0,
    // -2) gives (4, -1). The pad's height is dropped, so small's y of -0.2 becomes 0.
    const DemoCase cases[] = {
        {"cells as given",
         {false, false, {{0, 0, 0}, {3, 0, 0}, {3, 0, 4}}},
         {{0, 0, 0}, {3, 0, 0}, {3, 0, 4}},
         0.01 + 1.5 + 2.0},
        {"from the small pad", {false, true, {{0, 0, -2}}}, {{4, 0, 1}, {4, 0, -1}}, 0.01 + 1.0},
        {"the large pad wins", {true, true, {{2, 0, 0}}}, {{1, 0, 5}, {3, 0, 5}}, 0.01 + 1.0},
    };
    for (const DemoCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The gates are new for each case, so the active flag checked below was set by this Show
        // and not left over from the row before.
        TutorialGates gates;
        DragTrailDemonstration demo(gates, {});
        demo.Show(c.trail, large, small, 10.0);
        ASSERT_EQ(demo.path().size(), c.path.size());
        for (std::size_t k = 0; k < c.path.size(); ++k) {
            EXPECT_TRUE(SamePoint(demo.path()[k], c.path[k]));
        }
        EXPECT_NEAR(demo.Period(), c.period, 1e-6);
        EXPECT_TRUE(gates.dragTrailStepActive);
        // The first moment sits on the first point with no streak; the round then repeats.
        EXPECT_EQ(demo.PoseAt(10.0).trailLifetime, 0);
        // This is 0.005 s into the second round, still within the 0.01 s start, so the finger is
        // back on the first point.
        EXPECT_TRUE(SamePoint(demo.PoseAt(10.0 + c.period + 0.005).finger, c.path.front()));
        EXPECT_EQ(demo.PoseAt(10.0 + 0.02).trailLifetime, DragTrailDemonstration::TRAIL_LIFETIME);
    }
    TutorialGates gates;
    DragTrailDemonstration demo(gates, {});
    demo.Show(cases[0].trail, large, small, 0.0);
    // Half a second per cell: 0.75 s after the first move the finger is halfway along x.
    EXPECT_TRUE(SamePoint(demo.PoseAt(0.01 + 0.75).finger, {1.5f, 0, 0}));
    // The first leg ends at 1.51 s. One more second is half of the 2 s second leg, so the finger
    // is at z = 2 of 4.
    EXPECT_TRUE(SamePoint(demo.PoseAt(0.01 + 1.5 + 1.0).finger, {3, 0, 2}));
}

}  // namespace
}  // namespace vexlo::test
