// Board input of the level screen: each frame's pointer state becomes taps on cells (handed to the
// level manager), short swipes inside a platform and path swipes across platforms (which set
// direction instructions), pans with a decaying fling, pinch zooms and, in edit mode, drags of the
// two water lilies. The camera's ray through a screen point comes in as a function, so the input
// code runs without a window.
#pragma once

#include <functional>
#include <optional>

#include "core/board/cube.hpp"
#include "core/browse/page.hpp"
#include "core/input/camera_controls.hpp"
#include "core/input/pointer_frame.hpp"
#include "core/input/trajectory_trail.hpp"
#include "core/level/cube_instruction.hpp"
#include "core/tutorial/game_event.hpp"
#include "core/tutorial/tutorial_gates.hpp"
#include "core/util/vector3.hpp"

namespace vexlo {

class LevelManager;

// The camera's ray through a screen point in pixels.
using ScreenPointToRay = std::function<ScreenRay(const Vector3& screenPosition)>;

struct InputManagerSetup {
    LevelManager* levelManager = nullptr;
    CameraControls* cameraController = nullptr;
    ScreenPointToRay screenPointToRay;
    GameEventSink* tutorial = nullptr;
    const TutorialGates* gates = nullptr;  // none: taps are never held back
    Page currentPage = Page::StandardLevels;
    float screenWidth = 1080;  // pixels
    float trailTime = TrajectoryTrail::DEFAULT_TIME;
};

class InputManager final {
  public:
    static constexpr float MIN_MOUSE_MOVEMENT_SCREEN_FRACTION = 0.01f;
    static constexpr float SHORT_SWIPE_DISTANCE = 0.25f;  // a quarter of a cell
    static constexpr float LARGE_LILY_REACH_SQR = 0.5f;
    static constexpr float SMALL_LILY_REACH_SQR = 0.4f;
    // Pinch pixels per mouse-wheel step.
    static constexpr float WHEEL_ZOOM_PIXELS = 60.0f;

    explicit InputManager(InputManagerSetup setup);

    void Update(const PointerFrame& frame);

    void AllowInput();
    void IgnoreInput() { noInputAllowed = true; }

    // The point of the level plane under the pointer: rounded to whole numbers unless `raw`;
    // the zero vector when the ray misses the plane or meets it behind the camera.
    Vector3 GetLevelPositionUnderMouse(bool raw) const;
    static CubeInstruction GetInstructionFromDragDirection(const Vector3& dragDirection);

    const TrajectoryTrail& Trail() const { return drawTrajectoryTrail; }

    bool levelEditMode = false;
    TrajectoryTrail drawTrajectoryTrail;

    Vector3 previousMousePosition;
    Vector3 startMousePosition;
    Vector3 newMousePosition;
    Vector3 mouseMovement;
    Vector3 clickPositionInTheLevel;
    Vector3 oldClickPositionInTheLevel;
    Vector3 clickPositionInTheLevelRaw;
    Vector3 oldClickPositionInTheLevelRaw;
    Vector3 mouseDragDirection;
    Vector3 clickDelta;
    float minMouseMovement = 0;
    double timeAtButtonUp = 0;
    float trailDuration = 0;
    double trailStartTime = 0;
    bool cameraMoved = false;
    bool doubleTouch = false;
    bool playerDrawTrajectory = false;
    bool movingWaterLily = false;
    bool mouseClickedOnUiElement = false;
    bool noInputAllowed = false;
    bool drawInstructionShortSwipe = false;
    Cube* cubeUnderMouse = nullptr;
    Cube* firstCubeUnderMouse = nullptr;

    enum class WaterLily { None, Large, Little };
    WaterLily waterLilyClicked = WaterLily::None;

  private:
    void HandleFrame();
    bool DesktopControls();
    void RestartTouchValues();
    void Release();
    void DrawTrajectory();
    void MoveWaterLily();
    void Pan();
    void ClosePicker();
    void SetDirection(Cube& cube, const Vector3& direction);
    void ResetDrawTrajectoryTrail(const Vector3& positionInTheLevel);
    void FinishTrailReset();
    bool ClicksRestricted() const {
        return setup_.gates != nullptr && setup_.gates->RestrictsClicks();
    }

    InputManagerSetup setup_;
    LevelManager& levelManager_;
    PointerFrame frame_;
    // The trail reset's second half waits for the end of the next frame.
    std::optional<Vector3> pendingTrailReset_;
    bool trailResetStarted_ = false;
};

}  // namespace vexlo
