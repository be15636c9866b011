// The level screen's camera: the opening flight to a level's start position, pans that keep the
// focus inside the level's area, pinch zooms between a minimum and a maximum distance, the shake
// of a failed run and the easing back after it. The camera never turns; it moves along or across
// CameraModel::Forward(). It owns the camera's position; the renderer only reads it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/browse/page.hpp"
#include "core/input/camera_controls.hpp"
#include "core/input/camera_model.hpp"
#include "core/input/camera_shake.hpp"
#include "core/input/level_area.hpp"
#include "core/level/level_description.hpp"
#include "core/util/vector3.hpp"

namespace vexlo {

// What the camera tells the level screen around it. All default to nothing.
class CameraHooks {
  public:
    virtual ~CameraHooks() = default;
    // Board input is suspended during the opening flight.
    virtual void IgnoreInput() {}
    virtual void AllowInput() {}
    // The level screen's buttons become pressable when the flight ends.
    virtual void EnableButtons(bool /*enable*/) {}
    // The tutorials hear that the level started.
    virtual void OnLevelStart(std::int32_t /*levelHashCode*/) {}
    virtual void PlayLevelIntro() {}
    // A zoom on a created level changes its stored camera distance.
    virtual void LevelBasicInfoModified() {}
};

struct CameraControllerSetup {
    CameraHooks* hooks = nullptr;
    // What the game flow knows; without a game flow there is no opening flight.
    bool gameFlow = true;
    Page currentPage = Page::StandardLevels;
    std::shared_ptr<const LevelDescription> currentLevelDescription;
    std::int32_t currentLevelHashCode = 0;
    // A level editor is present (the created-levels page): pans keep to its square.
    bool levelEditor = false;
    // Where the camera stands in the scene before the flight.
    Vector3 position = CameraModel::PositionLookingAt({}, 8.5f);
    float screenWidth = 1080;  // pixels
    float screenHeight = 1920;
    std::uint32_t shakeSeed = 1;
};

class CameraController final : public CameraControls {
  public:
    static constexpr double INTRODUCTION_DURATION = 2.0;
    static constexpr float INTRODUCTION_DISTANCE = 14.0f;  // the flight's start, back from centre
    static constexpr float ZOOM_UNITS_PER_PIXEL = 0.01f;
    static constexpr float EDITOR_HALF_SIZE = 5.0f;
    static constexpr double SHAKE_DURATION = 0.4;
    static constexpr float SHAKE_STRENGTH = 0.35f;
    static constexpr int SHAKE_VIBRATO = 100;
    static constexpr float SHAKE_RANDOMNESS = 90.0f;

    CameraController() = default;
    explicit CameraController(CameraControllerSetup setup);

    float cameraDistance = 8.5f;
    bool isShaking = false;
    float cameraMinDistance = 7.5f;
    float cameraMaxDistance = 13.0f;
    LevelArea levelArea;
    // Width over height of the view the camera draws into.
    float viewAspect = CameraModel::REFERENCE_ASPECT;
    Vector3 viewportDeltaPosition;
    Vector3 viewportCenter{0.5f, 0.5f, 0};
    Vector3 worldFocusPoint;
    Vector3 cameraTargetPosition;
    float levelRadius = 0;
    float cameraMoveSpeed = 5;
    bool doingIntroduction = false;

    // The camera's position, which the renderer reads each frame.
    const Vector3& Position() const { return position_; }
    void SetScreenSize(float width, float height);
    // Half the vertical field of view, as its tangent, which the renderer draws with too: the
    // aspect's own (CameraModel::TanHalfVerticalFov), narrowed on a landscape screen so that the
    // level's area, seen from where the camera rests, fills the height within the start margins
    // rather than the small middle a portrait framing leaves it; then widened, if need be, until
    // every platform seen from there stands clear of the level screen's bars of buttons (a tall
    // board framed to the start margins reaches down under the start button).
    float TanHalfVerticalFov() const { return tanHalfVerticalFov_; }
    // The narrowest landscape view, as a share of the aspect's own.
    static constexpr float MIN_LANDSCAPE_VIEW = 0.5f;
    // The widest view, as a share of the aspect's own.
    static constexpr float MAX_WIDENED_VIEW = 1.4f;
    // A viewport point clear of the level screen's buttons: on a portrait screen between the
    // bottom bar and the top bar, on a landscape one below the top bar and beside the two
    // corner buttons at the bottom; on both, clear of the run's speed and step buttons above the
    // bottom right corner.
    static bool IsClearOfTheBars(const Vector3& viewportPoint, float aspect);

    // The first frame of the level screen: starts the opening flight when the level calls for
    // one (a level with platforms, or any level of the created-levels page).
    void StartIntroduction();
    // After all other updates of a frame.
    void Update(double dt);

    void MoveCamera(const Vector3& screenDeltaPosition) override;
    void ApplyZoomDelta(float deltaZoom) override;
    void Shake(double delay);

    // The point of the level plane seen at a viewport point; zero when the ray misses it.
    Vector3 GetLevelPositionFocusingOnViewPort(const Vector3& viewPort) const;
    // The ray through a screen point in pixels, for board input.
    ScreenRay ScreenPointToRay(const Vector3& screenPosition) const;
    // Where a world point shows on the screen, in pixels (z: depth in front of the camera).
    Vector3 WorldToScreenPoint(const Vector3& point) const;

    // The start position for a level, framing its listed platforms' hull: the nearest of the
    // distances 9.5, 10.05, 10.6, ... (never beyond the maximum) at which every hull point lies
    // within the start margins. Recomputes levelArea from the listed platforms.
    Vector3 CalculateStartPosition(const LevelDescription& levelDescription,
                                   const Vector3& levelCenter);

    // The margins a start position keeps every hull point within: 0.1 <= x <= 0.9 and
    // 0.075 <= y <= 0.95 of the viewport.
    static bool IsWithinStartMargins(const Vector3& viewportPoint);

  private:
    enum class IntroductionEnd { End, EndWithTutorial };

    void EndIntroduction();
    void FitView();
    float FittedToTheArea(float own) const;
    float WidenedClearOfTheBars(float tanHalfVerticalFov, float own) const;
    CameraHooks& Hooks() const;

    CameraControllerSetup setup_;
    Vector3 position_ = CameraModel::PositionLookingAt({}, 8.5f);
    float screenWidth_ = 1080;
    float screenHeight_ = 1920;
    float tanHalfVerticalFov_ = CameraModel::TanHalfVerticalFov(CameraModel::REFERENCE_ASPECT);
    // Where the opening flight brings the camera to rest: the view is fitted from there.
    std::optional<Vector3> restingPosition_;

    Vector3 introductionStart_;
    double introductionTime_ = 0;
    IntroductionEnd introductionEnd_ = IntroductionEnd::End;

    std::optional<double> shakeDelay_;  // a shake waiting to start
    double shakeTime_ = 0;
    Vector3 shakeOrigin_;
    CameraShake shake_;
};

}  // namespace vexlo
