/*
 * Sorts each frame's pointer state into one gesture and passes it on to the level manager, the
 * cubes or the camera. A press goes through RestartTouchValues, which records where it began and
 * what lies under it; that record decides whether later movement draws a path, moves a lily or
 * pans, and the flags set on the way tell Release whether the gesture still counts as a tap.
 * HandleFrame's early returns form a priority order, so moving a branch changes which gesture
 * wins. The trail is updated after the gesture, and its reset is spread over two Update calls.
 */
#include "core/input/input_manager.hpp"

#include <cmath>
#include <cstdlib>

#include "core/board/level_manager.hpp"
#include "core/util/rounding.hpp"

namespace vexlo {

namespace {

float Rounded(float value) {
    return static_cast<float>(RoundHalfEven(value));
}

// Two grid steps go straight on when their dot product is 1; a turn or a reversal gives at most 0.
constexpr float TURN_DOT_LIMIT = 1e-5f;

}  // namespace

// setup.levelManager must not be null, as it is dereferenced here; setup_ has to stay declared
// before levelManager_ because the reference is taken from it. A width of 1080 gives a drag
// threshold of 10.8 pixels. trailDuration keeps the full trail time, which resets and releases
// overwrite in the trail itself.
InputManager::InputManager(InputManagerSetup setup)
    : setup_(std::move(setup)), levelManager_(*setup_.levelManager) {
    minMouseMovement = setup_.screenWidth * MIN_MOUSE_MOVEMENT_SCREEN_FRACTION;
    drawTrajectoryTrail.time = setup_.trailTime;
    trailDuration = drawTrajectoryTrail.time;
}

// Moving both reference points to the current pointer keeps movement made while input was blocked
// from counting as a drag.
void InputManager::AllowInput() {
    noInputAllowed = false;
    previousMousePosition = frame_.position;
    startMousePosition = frame_.position;
}

void InputManager::Update(const PointerFrame& frame) {
    frame_ = frame;
    HandleFrame();
    drawTrajectoryTrail.Update(frame_.time);
    if (pendingTrailReset_) {
        // The frame that requested the reset only clears the flag; the next Update finishes it, so
        // the trail spends a whole frame at zero time. A new press in between starts the wait
        // again.
        if (trailResetStarted_) {
            trailResetStarted_ = false;
        } else {
            FinishTrailReset();
        }
    }
}

void InputManager::HandleFrame() {
    const PointerFrame& f = frame_;
    if (f.uiHasSelection || (f.touchCount >= 1 && f.overUiElement)) {
        mouseClickedOnUiElement = true;
        return;
    }
    if (f.popupVisible || noInputAllowed) return;
    if (DesktopControls()) return;
    // A press that began on the UI and is still held after leaving it starts afresh here, so its
    // earlier movement is not applied to the board.
    if (f.held && mouseClickedOnUiElement) {
        mouseClickedOnUiElement = false;
        RestartTouchValues();
        return;
    }
    // A pan released while still moving flings from this moment on.
    if (f.up && !doubleTouch && cameraMoved) timeAtButtonUp = f.time;
    if (!f.held && mouseMovement.SqrMagnitude() > minMouseMovement) {
        const double sinceRelease = std::max(0.0, f.time - timeAtButtonUp);
        // The divisor is 1 at the moment of release and grows slowly, to about 1.17 after one
        // second. Since the result is stored back, the slowdown builds up frame by frame until the
        // movement is too small to pass the test above.
        mouseMovement =
            mouseMovement / static_cast<float>(1.0 + 0.25 * std::log(1.0 + sinceRelease));
        if (setup_.cameraController != nullptr) setup_.cameraController->MoveCamera(mouseMovement);
        return;
    }
    if (f.touchCount == 2) {
        doubleTouch = true;
        mouseMovement = {};
        // Subtracting each finger's delta gives the previous spacing. Fingers going from 200 to
        // 260 pixels apart yield -60, which moves the camera closer by as much as one wheel step.
        const Vector3 previous0 = f.touchPositions[0] - f.touchDeltas[0];
        const Vector3 previous1 = f.touchPositions[1] - f.touchDeltas[1];
        const float previousDistance = Distance(previous0, previous1);
        const float currentDistance = Distance(f.touchPositions[0], f.touchPositions[1]);
        if (setup_.cameraController != nullptr) {
            setup_.cameraController->ApplyZoomDelta(previousDistance - currentDistance);
        }
        return;
    }
    if (f.down && !doubleTouch) {
        RestartTouchValues();
        return;
    }
    if (f.up && !doubleTouch) {
        Release();
        return;
    }
    if (!f.held) return;

    newMousePosition = f.position;
    if (SamePoint(newMousePosition, previousMousePosition)) {
        // A small non-zero movement marks a resting pointer. Its squared length is 3, below the
        // threshold of 10.8 at a width of 1080, so letting go after a pause does not fling the
        // camera.
        mouseMovement = {1, 1, 1};
        return;
    }
    // Until the pointer leaves the threshold around its start, the press can still become a tap.
    // Once a pan or path has begun, or a lily was picked, even the smallest movement counts.
    if (cameraMoved || playerDrawTrajectory || waterLilyClicked != WaterLily::None ||
        Distance(newMousePosition, startMousePosition) > minMouseMovement) {
        // doubleTouch outlasts the pinch, so the finger left on the screen starts a new gesture
        // from where it is now instead of jumping from its old position.
        if (doubleTouch) RestartTouchValues();
        // playerDrawTrajectory keeps a path going over empty cells, where cubeUnderMouse is null;
        // without it the swipe would turn into a pan halfway.
        if ((cubeUnderMouse != nullptr || playerDrawTrajectory) && !levelManager_.levelStarted &&
            !levelEditMode) {
            DrawTrajectory();
        } else if (waterLilyClicked != WaterLily::None) {
            MoveWaterLily();
        } else {
            Pan();
        }
        previousMousePosition = newMousePosition;
    }
}

// Returns true only when the pan button owns the frame; a wheel step alone lets the remaining
// handling go on. Storing the delta and refreshing timeAtButtonUp each frame lets HandleFrame's
// fling take over, undamped at first, once the button is released.
bool InputManager::DesktopControls() {
    const PointerFrame& f = frame_;
    if (f.wheel != 0 && setup_.cameraController != nullptr) {
        setup_.cameraController->ApplyZoomDelta(-f.wheel * WHEEL_ZOOM_PIXELS);
    }
    if (!f.panHeld || f.held) return false;
    mouseMovement = f.panDelta;
    if (f.panDelta.SqrMagnitude() > 0 && setup_.cameraController != nullptr) {
        setup_.cameraController->MoveCamera(f.panDelta);
    }
    timeAtButtonUp = f.time;
    return true;
}

void InputManager::RestartTouchValues() {
    previousMousePosition = frame_.position;
    startMousePosition = frame_.position;
    cameraMoved = false;
    doubleTouch = false;
    mouseMovement = {};
    waterLilyClicked = WaterLily::None;
    cubeUnderMouse = nullptr;
    firstCubeUnderMouse = nullptr;

    const Vector3 p = GetLevelPositionUnderMouse(true);
    clickPositionInTheLevel = p;
    oldClickPositionInTheLevelRaw = p;
    if (!SamePoint(p, Vector3{})) {
        if (levelEditMode) {
            // The reaches are squared distances, about 0.71 units for the large lily and 0.63 for
            // the small one. The large lily is tested first and wins where they overlap.
            if ((levelManager_.waterLilyLarge - p).SqrMagnitude() < LARGE_LILY_REACH_SQR) {
                waterLilyClicked = WaterLily::Large;
            } else if ((levelManager_.waterLilyLittle - p).SqrMagnitude() < SMALL_LILY_REACH_SQR) {
                waterLilyClicked = WaterLily::Little;
            }
        } else {
            clickPositionInTheLevel.x = Rounded(clickPositionInTheLevel.x);
            clickPositionInTheLevel.z = Rounded(clickPositionInTheLevel.z);
            cubeUnderMouse = levelManager_.GetCubeAtPosition(clickPositionInTheLevel);
            firstCubeUnderMouse = cubeUnderMouse;
        }
    }

    playerDrawTrajectory = false;
    movingWaterLily = false;
    drawInstructionShortSwipe = false;
    ResetDrawTrajectoryTrail(oldClickPositionInTheLevelRaw);
    trailStartTime = frame_.time;
    mouseDragDirection = {};
}

// A tap is what remains after the other gestures are ruled out. It sends the rounded cell and the
// time since the press, and the gates, if present, can refuse it.
void InputManager::Release() {
    const double now = frame_.time;
    if (cameraMoved) {
        timeAtButtonUp = now;
        return;
    }
    if (playerDrawTrajectory) {
        const double drawn = now - trailStartTime;
        if (drawTrajectoryTrail.time > drawn) drawTrajectoryTrail.time = static_cast<float>(drawn);
        return;
    }
    if (drawInstructionShortSwipe || movingWaterLily || levelManager_.levelStarted ||
        (setup_.gates != nullptr && setup_.gates->dragTrailStepActive)) {
        return;
    }
    clickPositionInTheLevel = GetLevelPositionUnderMouse(false);
    if (setup_.gates != nullptr && !setup_.gates->AcceptsClick(clickPositionInTheLevel)) return;
    levelManager_.ClickInLevel(clickPositionInTheLevel, static_cast<float>(now - trailStartTime));
}

// cubeUnderMouse is still the platform being left when the pointer enters a new cell, so the
// direction is set on that platform; it is replaced only at the end. Swiping (0,0), (1,0), (2,0),
// (2,1) in x and z sets Right on the first platform, removes any instruction from the second,
// since the dot product is 1, and sets Up on the third, where it is 0. Platforms that refuse
// instructions are passed over, but the drag direction still advances.
void InputManager::DrawTrajectory() {
    oldClickPositionInTheLevel = clickPositionInTheLevel;
    const Vector3 r = GetLevelPositionUnderMouse(true);
    clickPositionInTheLevelRaw = r;
    clickPositionInTheLevel.x = Rounded(r.x);
    clickPositionInTheLevel.z = Rounded(r.z);
    const bool enteredAnotherCell = !SamePoint(clickPositionInTheLevel, oldClickPositionInTheLevel);

    if (cubeUnderMouse != nullptr && !ClicksRestricted()) {
        Cube& cube = *cubeUnderMouse;
        const Vector3 step = clickPositionInTheLevel - cube.position;
        // A neighbour along one axis has a squared step of 1. Diagonal steps give 2 and skipped
        // cells at least 4, so neither sets a direction.
        if (enteredAnotherCell && !SamePoint(clickPositionInTheLevel, cube.position) &&
            step.SqrMagnitude() <= 1.0f) {
            playerDrawTrajectory = true;
            ClosePicker();
            if (SamePoint(mouseDragDirection, Vector3{})) {
                mouseDragDirection = step;
                if (cube.CanSetInstruction()) SetDirection(cube, step);
            } else {
                if (cube.CanSetInstruction()) {
                    if (step.Dot(mouseDragDirection) <= TURN_DOT_LIMIT) {
                        SetDirection(cube, step);
                    } else if (cube.instruction.instruction != CubeInstruction::None) {
                        cube.instruction.RemoveInstruction(true);
                    }
                }
                mouseDragDirection = step;
            }
        } else if (!enteredAnotherCell && cubeUnderMouse == firstCubeUnderMouse) {
            // Pressing at x 2.1 and sliding to 2.36 stays in cell 2 but passes 0.25, so it sets
            // Right. The origin then moves to the current point, and another swipe needs a further
            // quarter cell.
            clickDelta = r - oldClickPositionInTheLevelRaw;
            if ((std::fabs(clickDelta.x) >= SHORT_SWIPE_DISTANCE ||
                 std::fabs(clickDelta.z) >= SHORT_SWIPE_DISTANCE) &&
                cube.CanSetInstruction()) {
                ClosePicker();
                SetDirection(cube, clickDelta);
                drawInstructionShortSwipe = true;
                oldClickPositionInTheLevelRaw = r;
            }
        }
    }

    drawTrajectoryTrail.MoveHead(r, frame_.time);
    if (enteredAnotherCell) {
        cubeUnderMouse = levelManager_.GetCubeAtPosition(clickPositionInTheLevel);
        // Leaving the platforms forgets the direction, so the next platform crossed is treated as
        // the start of a path.
        if (cubeUnderMouse == nullptr) mouseDragDirection = {};
    }
}

void InputManager::MoveWaterLily() {
    const bool large = waterLilyClicked == WaterLily::Large;
    // movingWaterLily is still false only on the first movement, so the tutorial hears of each
    // drag once.
    if (!movingWaterLily && setup_.tutorial != nullptr) {
        setup_.tutorial->OnGameEvent(
            large ? GameEvent::LargeWaterLilyMoved : GameEvent::SmallWaterLilyMoved, {});
    }
    const Vector3 p = GetLevelPositionUnderMouse(true);
    levelManager_.MoveWaterLily(large, p - clickPositionInTheLevel);
    clickPositionInTheLevel = p;
    movingWaterLily = true;
    levelManager_.levelCreatedByPlayerBasicInfoWasModified = true;
}

void InputManager::Pan() {
    mouseMovement = newMousePosition - previousMousePosition;
    if (setup_.cameraController != nullptr) setup_.cameraController->MoveCamera(mouseMovement);
    cameraMoved = true;
}

// Goes straight to the level manager with a press time of 0, without asking the gates.
void InputManager::ClosePicker() {
    levelManager_.ClickInLevel(TutorialGates::NO_RESTRICTION, 0);
}

void InputManager::SetDirection(Cube& cube, const Vector3& direction) {
    cube.instruction.SetInstruction(GetInstructionFromDragDirection(direction), true, false, false,
                                    false);
}

void InputManager::ResetDrawTrajectoryTrail(const Vector3& positionInTheLevel) {
    drawTrajectoryTrail.time = 0;
    drawTrajectoryTrail.Update(frame_.time);
    pendingTrailReset_ = positionInTheLevel;
    trailResetStarted_ = true;
}

// Needs pendingTrailReset_ to be set, which Update checks. Restoring trailDuration also undoes any
// shortening made by Release.
void InputManager::FinishTrailReset() {
    drawTrajectoryTrail.PlaceHead(*pendingTrailReset_);
    drawTrajectoryTrail.Clear();
    drawTrajectoryTrail.time = trailDuration;
    pendingTrailReset_.reset();
}

Vector3 InputManager::GetLevelPositionUnderMouse(bool raw) const {
    if (!setup_.screenPointToRay) return {};
    const ScreenRay ray = setup_.screenPointToRay(frame_.position);
    if (std::fabs(ray.direction.y) < 1e-6f) return {};
    const float along = -ray.origin.y / ray.direction.y;
    if (!(along > 0.0f)) return {};
    Vector3 point = ray.origin + ray.direction * along;
    point.y = 0;
    if (raw) return point;
    return {Rounded(point.x), Rounded(point.y), Rounded(point.z)};
}

// The larger component wins and a tie goes to x: (0.3, 0.3) in x and z gives Right. A zero vector
// gives Left.
CubeInstruction InputManager::GetInstructionFromDragDirection(const Vector3& dragDirection) {
    if (std::fabs(dragDirection.x) >= std::fabs(dragDirection.z)) {
        return dragDirection.x > 0 ? CubeInstruction::Right : CubeInstruction::Left;
    }
    return dragDirection.z > 0 ? CubeInstruction::Up : CubeInstruction::Down;
}

}  // namespace vexlo
