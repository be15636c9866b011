#include "core/input/input_manager.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/input/input_fixture.hpp"

namespace vexlo::test {
namespace {

// A ring of platforms round a pond, the end in the far corner.
//   z=2  . . . E
//   z=1  .     .
//   z=0  S . . .
LevelDescription Ring(bool jump = false) {
    LevelDescription level = MapLevel({
        "...E",
        ".  .",
        "S...",
    });
    level.j = jump;
    return level;
}

TEST(InputManager, TapOpensThePickerAndAHoldPlacesJumpWhereTheLevelOffersIt) {
    struct Case {
        bool jump;
        double hold;
        bool pickerOpen;
        CubeInstruction placed;
    };
    for (const Case& c : {Case{true, 0.1, true, CubeInstruction::None},
                          Case{true, 0.5, false, CubeInstruction::Jump},
                          Case{false, 0.5, true, CubeInstruction::None}}) {
        SCOPED_TRACE(testing::Message() << c.jump << " " << c.hold);
        InputFixture f(Ring(c.jump));
        f.Tap(1, 0, c.hold);
        EXPECT_EQ(f.level.manager->SelectedCube() != nullptr, c.pickerOpen);
        EXPECT_EQ(f.InstructionAt(1, 0), c.placed);
        EXPECT_EQ(f.Clicks(), (std::vector<std::vector<float>>{{1, 0}}));
    }
}

TEST(InputManager, SmallWobblesStayATapAndTheTappedCellIsRounded) {
    InputFixture f(Ring());
    f.Down(0.97f, 0.02f);
    f.Move(1.02f, 0.06f);  // 7 pixels: inside the drag threshold
    f.Up(1.04f, 0.03f);
    EXPECT_EQ(f.level.manager->SelectedCube(), f.level.At(1, 0));
    EXPECT_TRUE(f.camera.moves.empty());
}

TEST(InputManager, ShortSwipesInsideTheFirstPlatformSetDirectionsAndMakeNoTap) {
    InputFixture f(Ring());
    f.Down(1, 0);
    f.Move(0.8f, 0);  // a fifth of a cell: not yet
    EXPECT_EQ(f.InstructionAt(1, 0), CubeInstruction::None);
    f.Move(0.75f, 0.05f);
    EXPECT_EQ(f.InstructionAt(1, 0), CubeInstruction::Left);
    f.Move(0.76f, 0.3f);  // a quarter up from where the last swipe acted
    EXPECT_EQ(f.InstructionAt(1, 0), CubeInstruction::Up);
    f.Up(0.76f, 0.3f);
    EXPECT_EQ(f.level.manager->SelectedCube(), nullptr);
    EXPECT_TRUE(f.level.view.pickerOpened.empty());
    EXPECT_TRUE(f.camera.moves.empty());
}

TEST(InputManager, PathSwipeSetsTurnsAndReversalsAndClearsWhatItCrossesStraight) {
    InputFixture f(Ring());
    f.level.At(2, 0)->instruction.SetUpInstruction();
    f.Down(1, 0);
    f.Move(2, 0);  // first segment: Right on the first platform
    f.Move(3, 0);  // straight on: the second loses its Up
    f.Move(3, 1);  // turn: Up on the third
    f.Move(3, 0);  // reversal: Down on the one being left
    EXPECT_EQ(f.InstructionAt(1, 0), CubeInstruction::Right);
    EXPECT_EQ(f.InstructionAt(2, 0), CubeInstruction::None);
    EXPECT_EQ(f.InstructionAt(3, 0), CubeInstruction::Up);
    EXPECT_EQ(f.InstructionAt(3, 1), CubeInstruction::Down);
    f.Up(3, 0);
    EXPECT_EQ(f.level.manager->SelectedCube(), nullptr);  // a path makes no tap
    EXPECT_TRUE(f.camera.moves.empty());
}

TEST(InputManager, PathFromTheStartRecordsItsDirectionWithoutAnInstruction) {
    InputFixture f(Ring());
    f.level.At(1, 0)->instruction.SetLeftInstruction();
    // Not the exact centre: a touch at the origin reads as no point at all.
    f.Down(0.1f, 0.05f);
    f.Move(1, 0);
    f.Move(2, 0);
    EXPECT_EQ(f.InstructionAt(1, 0), CubeInstruction::None);
    EXPECT_EQ(f.InstructionAt(2, 0), CubeInstruction::None);
    EXPECT_EQ(f.level.At(0, 0)->instruction.instruction, CubeInstruction::None);
}

TEST(InputManager, DiagonalAndLongStepsActOnNothingButMoveThePath) {
    InputFixture f(Ring());
    f.Down(1, 0);
    f.Move(0, 1);  // diagonal neighbour
    EXPECT_EQ(f.InstructionAt(1, 0), CubeInstruction::None);
    f.Move(0, 2);  // an edge step from the platform now under the finger
    EXPECT_EQ(f.InstructionAt(0, 1), CubeInstruction::Up);
    f.Move(2, 2);  // two cells at once
    EXPECT_EQ(f.InstructionAt(0, 2), CubeInstruction::None);
    f.Move(2, 1);  // water
    f.Move(3, 1);  // back on the board: a first segment again from (3, 1) on
    f.Move(3, 2);
    EXPECT_EQ(f.InstructionAt(2, 2), CubeInstruction::Down);
    EXPECT_EQ(f.InstructionAt(3, 1), CubeInstruction::Up);
}

TEST(InputManager, LeavingOntoWaterSetsTheLastDirectionThenForgetsIt) {
    InputFixture f(Ring());
    f.level.At(2, 0)->instruction.SetUpInstruction();
    f.Down(0, 1);
    f.Move(0, 2);  // Up on (0, 1)
    f.Move(1, 2);  // Right on (0, 2)
    f.Move(1, 1);  // water: Down on (1, 2)
    f.Move(1, 0);  // a new platform after water
    f.Move(2, 0);  // first segment again: Right, not a straight crossing
    EXPECT_EQ(f.InstructionAt(0, 1), CubeInstruction::Up);
    EXPECT_EQ(f.InstructionAt(0, 2), CubeInstruction::Right);
    EXPECT_EQ(f.InstructionAt(1, 2), CubeInstruction::Down);
    EXPECT_EQ(f.InstructionAt(1, 0), CubeInstruction::Right);
    EXPECT_EQ(f.InstructionAt(2, 0), CubeInstruction::Up);
}

TEST(InputManager, DragOnWaterPansThenFlingsWithADecayUntilItStops) {
    InputFixture f(Ring());
    f.Down(1, 1);
    f.Move(1.2f, 1);
    f.Move(1.5f, 1);  // 30 pixels in one frame
    ASSERT_EQ(f.camera.moves.size(), 2u);
    EXPECT_EQ(f.camera.moves[1], (Vector3{30, 0, 0}));
    f.Up(1.8f, 1);  // still moving when lifted: the fling begins
    EXPECT_EQ(f.level.manager->SelectedCube(), nullptr);
    const std::size_t atRelease = f.camera.moves.size();
    f.Idle(600);
    std::vector<Vector3> fling(f.camera.moves.begin() + atRelease - 1, f.camera.moves.end());
    ASSERT_GT(fling.size(), 3u);
    for (std::size_t k = 1; k < fling.size(); ++k) EXPECT_LT(fling[k].x, fling[k - 1].x);
    // It ends with the first movement whose square is down to the 10-pixel threshold.
    EXPECT_LE(fling.back().SqrMagnitude(), 10.0f);
    EXPECT_GT(fling[fling.size() - 2].SqrMagnitude(), 10.0f);
}

TEST(InputManager, AFingerHeldStillCancelsTheFling) {
    InputFixture f(Ring());
    f.Down(1, 1);
    f.Move(1.5f, 1);
    f.Move(1.5f, 1);  // held still: the last movement becomes (1, 1, 1)
    f.Up(1.5f, 1);
    const std::size_t moves = f.camera.moves.size();
    f.Idle(10);
    EXPECT_EQ(f.camera.moves.size(), moves);
}

TEST(InputManager, PinchZoomsAndNeverEndsInATap) {
    InputFixture f(Ring());
    f.Down(1, 0);
    PointerFrame pinch = f.At(1, 0, true);
    pinch.touchCount = 2;
    pinch.touchPositions = {ScreenOf(1, 0), ScreenOf(2, 0)};
    pinch.touchDeltas = {Vector3{}, Vector3{20, 0, 0}};  // the fingers moved apart by 20 pixels
    f.Step(pinch);
    ASSERT_EQ(f.camera.zooms, std::vector<float>{-20});
    f.Up(1, 0);
    f.Idle();
    EXPECT_EQ(f.level.manager->SelectedCube(), nullptr);
    // The next touch on water restarts on its first held frame as a pan of zero length.
    f.Down(1, 1);
    EXPECT_EQ(f.camera.moves, std::vector<Vector3>{Vector3{}});
    EXPECT_TRUE(f.input.cameraMoved);
    f.Up(1, 1);
    EXPECT_EQ(f.level.manager->SelectedCube(), nullptr);
    EXPECT_TRUE(f.Clicks().empty());
}

TEST(InputManager, PopupsSuspendedInputAndTheInterfaceKeepTouchesOffTheBoard) {
    InputFixture f(Ring());
    f.popupVisible = true;
    f.Tap(1, 0);
    f.popupVisible = false;
    f.input.IgnoreInput();
    f.Tap(1, 0);
    EXPECT_TRUE(f.Clicks().empty());

    // A press on a button never reaches the board.
    f.input.AllowInput();
    PointerFrame onButton = f.At(1, 0, true);
    onButton.down = true;
    onButton.overUiElement = true;
    f.Step(onButton);
    onButton.down = false;
    onButton.held = false;
    onButton.up = true;
    f.Step(onButton);
    EXPECT_TRUE(f.Clicks().empty());

    // A finger that began on a button and slides onto the board starts a fresh touch there.
    onButton = f.At(2, 0, true);
    onButton.down = true;
    onButton.overUiElement = true;
    f.Step(onButton);
    f.Move(1, 0);
    f.Up(1, 0);
    EXPECT_EQ(f.Clicks(), (std::vector<std::vector<float>>{{1, 0}}));
}

TEST(InputManager, AllowInputTakesAFingerAlreadyDownForAStart) {
    InputFixture f(Ring());
    f.Down(1, 1);
    f.input.IgnoreInput();
    f.Move(3, 1);
    f.input.AllowInput();
    f.Move(3.05f, 1);  // 5 pixels from where input came back
    EXPECT_TRUE(f.camera.moves.empty());
}

TEST(InputManager, TheClickGateAndTheDragDemonstrationHoldTapsBack) {
    InputFixture f(Ring());
    f.gates.clickPosition = {2, 0, 0};
    f.Tap(1, 0);
    f.Tap(2, 0);
    EXPECT_EQ(f.Clicks(), (std::vector<std::vector<float>>{{2, 0}}));
    // No swipe places anything while the gate restricts.
    f.Down(1, 0);
    f.Move(2, 0);
    f.Move(1.7f, 0);
    f.Up(1.7f, 0);
    EXPECT_EQ(f.InstructionAt(1, 0), CubeInstruction::None);
    EXPECT_EQ(f.InstructionAt(2, 0), CubeInstruction::None);

    f.gates.clickPosition = TutorialGates::NO_RESTRICTION;
    f.gates.dragTrailStepActive = true;
    const std::size_t clicks = f.Clicks().size();
    f.Tap(1, 0);
    EXPECT_EQ(f.Clicks().size(), clicks);
}

TEST(InputManager, OnceTheRunHasStartedOnlyTheCameraMoves) {
    InputFixture f(Ring());
    f.level.manager->StartLevel();
    f.Tap(1, 0);
    f.Down(1, 0);
    f.Move(2, 0);
    f.Up(2, 0);
    EXPECT_EQ(f.InstructionAt(1, 0), CubeInstruction::None);
    EXPECT_TRUE(f.Clicks().empty());
    ASSERT_FALSE(f.camera.moves.empty());
    EXPECT_EQ(f.camera.moves[0], (Vector3{100, 0, 0}));
}

TEST(InputManager, EditModeDragsTheLilyInReachWithTheLargeOneFirst) {
    struct Case {
        Vector3 touch;
        InputManager::WaterLily grabbed;
    };
    // The large lily at (0, -0.21, 3), the small one at (0.5, -0.21, 3); both float below the
    // plane, so the reach is measured with the 0.21 depth.
    const std::vector<Case> cases = {
        {{0.63f, 0, 3},
         InputManager::WaterLily::Large},  // 0.44 from the large, 0.06 from the small
        {{0.8f, 0, 3}, InputManager::WaterLily::Little},
        {{2, 0, 3}, InputManager::WaterLily::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touch.x);
        LevelDescription level = Ring();
        level.l = {0, -21, 300};
        level.s = {50, -21, 300};
        InputFixture f(level, Page::CreatedLevels);
        f.input.levelEditMode = true;
        f.Down(c.touch.x, c.touch.z);
        EXPECT_EQ(f.input.waterLilyClicked, c.grabbed);
        f.Move(c.touch.x + 0.5f, c.touch.z + 1);
        f.Move(c.touch.x + 1, c.touch.z + 1);
        f.Up(c.touch.x + 1, c.touch.z + 1);
        const LevelManager& manager = *f.level.manager;
        const bool large = c.grabbed == InputManager::WaterLily::Large;
        const bool little = c.grabbed == InputManager::WaterLily::Little;
        const Vector3 largeAt = large ? Vector3{1, -0.21f, 4} : Vector3{0, -0.21f, 3};
        const Vector3 littleAt = little ? Vector3{1.5f, -0.21f, 4} : Vector3{0.5f, -0.21f, 3};
        EXPECT_LT(Distance(manager.waterLilyLarge, largeAt), 1e-5f);
        EXPECT_LT(Distance(manager.waterLilyLittle, littleAt), 1e-5f);
        EXPECT_EQ(manager.levelCreatedByPlayerBasicInfoWasModified, large || little);
        int lilyEvents = 0;
        for (const auto& [event, parameters] : f.level.tutorial.events) {
            lilyEvents +=
                event == GameEvent::LargeWaterLilyMoved || event == GameEvent::SmallWaterLilyMoved;
        }
        EXPECT_EQ(lilyEvents, large || little ? 1 : 0);
        EXPECT_EQ(f.camera.moves.empty(), large || little);
        EXPECT_TRUE(f.Clicks().empty());
    }
}

TEST(InputManager, EditModeTapsGoToTheLevelManagerWithoutPlatformLookups) {
    InputFixture f(Ring(), Page::CreatedLevels);
    f.input.levelEditMode = true;
    f.Down(1, 0);
    EXPECT_EQ(f.input.cubeUnderMouse, nullptr);
    f.Move(2, 0);  // no path in edit mode: a pan
    f.Up(2, 0);
    EXPECT_EQ(f.InstructionAt(1, 0), CubeInstruction::None);
    ASSERT_FALSE(f.camera.moves.empty());
    EXPECT_EQ(f.camera.moves[0], (Vector3{100, 0, 0}));
    f.Tap(2, 0);
    EXPECT_EQ(f.Clicks(), (std::vector<std::vector<float>>{{2, 0}}));
}

TEST(InputManager, TrailFollowsThePathAndFadesNoSlowerThanItWasDrawn) {
    InputFixture f(Ring());
    f.Down(1, 0);
    // The reset takes two frames: the trail vanishes now and restarts at the touch one frame on.
    EXPECT_EQ(f.input.Trail().time, 0);
    f.Move(1.1f, 0);
    EXPECT_EQ(f.input.Trail().time, TrajectoryTrail::DEFAULT_TIME);
    EXPECT_TRUE(f.input.Trail().Points().empty());
    f.Move(2, 0);
    f.Move(3, 0);
    ASSERT_EQ(f.input.Trail().Points().size(), 2u);
    EXPECT_EQ(f.input.Trail().Head(), (Vector3{3, 0, 0}));
    f.Up(3, 0);
    EXPECT_NEAR(f.input.Trail().time, 4 * InputFixture::FRAME, 1e-6);
    f.Idle(5);
    EXPECT_TRUE(f.input.Trail().Points().empty());
}

TEST(InputManager, RayMissingThePlaneGivesTheZeroVector) {
    InputFixture f(Ring());
    InputManagerSetup setup = f.Setup(Page::StandardLevels);
    setup.screenPointToRay = [](const Vector3&) { return ScreenRay{{0, 5, 0}, {0, 1, 0}}; };
    InputManager input(setup);
    EXPECT_EQ(input.GetLevelPositionUnderMouse(true), Vector3{});
    setup.screenPointToRay = [](const Vector3&) { return ScreenRay{{0.4f, 5, 2.5f}, {0, -1, 0}}; };
    InputManager rounding(setup);
    EXPECT_EQ(rounding.GetLevelPositionUnderMouse(false), (Vector3{0, 0, 2}));
}

TEST(InputManager, DragDirectionPicksTheLargerAxisAndGivesTiesToX) {
    struct Case {
        Vector3 drag;
        CubeInstruction instruction;
    };
    for (const Case& c :
         {Case{{1, 0, 0}, CubeInstruction::Right}, Case{{-0.3f, 0, 0.2f}, CubeInstruction::Left},
          Case{{0.2f, 0, 0.3f}, CubeInstruction::Up}, Case{{0.1f, 0, -0.3f}, CubeInstruction::Down},
          Case{{0.5f, 0, 0.5f}, CubeInstruction::Right}, Case{{}, CubeInstruction::Left}}) {
        EXPECT_EQ(InputManager::GetInstructionFromDragDirection(c.drag), c.instruction);
    }
}

TEST(InputManager, DesktopWheelZoomsAndRightDragPans) {
    InputFixture f(Ring());
    PointerFrame frame;
    frame.wheel = 2;  // two steps away from the player: closer
    f.Step(frame);
    EXPECT_EQ(f.camera.zooms, std::vector<float>{-2 * InputManager::WHEEL_ZOOM_PIXELS});
    frame = PointerFrame{};
    frame.panHeld = true;
    frame.panDelta = {40, -10, 0};
    f.Step(frame);
    EXPECT_EQ(f.camera.moves, std::vector<Vector3>{(Vector3{40, -10, 0})});
    f.Idle();  // released while moving: it flings on
    EXPECT_EQ(f.camera.moves.size(), 2u);
    EXPECT_TRUE(f.Clicks().empty());
}

}  // namespace
}  // namespace vexlo::test
