/*
 * Moves the camera by a timed opening flight, by pans and zooms, and by a shake. Pans and zooms
 * set position and target together, while the update plays the flight and the shake and otherwise
 * eases the position towards the target. Starting the flight sets the area and resting place that
 * the view fitting needs; ending it derives the focus point and distance that later zooms build
 * on. Conversions between screen and world use the current position and the last fitted view.
 */
#include "core/input/camera_controller.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace vexlo {

namespace {

// Stored level values are in hundredths of a world unit: 250 becomes 2.5.
Vector3 Unscaled(const IntVector3& v) {
    return {v.x / 100.0f, v.y / 100.0f, v.z / 100.0f};
}

// Fast at first, then slowing to a stop: half the time already covers about 0.71 of the way.
double SineOut(double t) {
    return std::sin(std::clamp(t, 0.0, 1.0) * std::numbers::pi / 2.0);
}

// One shared object that does nothing, so callers need no null test.
CameraHooks& NullHooks() {
    static CameraHooks hooks;
    return hooks;
}

}  // namespace

// The position is read from setup_, not from the parameter that was just moved from. The target
// starts equal to it, so that the first update does not pull the camera away.
CameraController::CameraController(CameraControllerSetup setup)
    : setup_(std::move(setup)), position_(setup_.position) {
    cameraTargetPosition = position_;
    SetScreenSize(setup_.screenWidth, setup_.screenHeight);
}

CameraHooks& CameraController::Hooks() const {
    return setup_.hooks != nullptr ? *setup_.hooks : NullHooks();
}

void CameraController::SetScreenSize(float width, float height) {
    // Written as negations so that NaN is refused as well. The old size then stays, which keeps
    // the divisions by width and height valid.
    if (!(width > 0) || !(height > 0)) return;
    const bool changed = width != screenWidth_ || height != screenHeight_;
    screenWidth_ = width;
    screenHeight_ = height;
    viewAspect = width / height;
    if (changed) FitView();
}

void CameraController::FitView() {
    const float own = CameraModel::TanHalfVerticalFov(viewAspect);
    tanHalfVerticalFov_ = own;
    if (!restingPosition_) return;
    // Narrowing comes first, because widening starts from its result and may undo part of it.
    tanHalfVerticalFov_ = WidenedClearOfTheBars(FittedToTheArea(own), own);
}

float CameraController::FittedToTheArea(float own) const {
    if (!(viewAspect > 1.0f) || !(levelArea.radius > 0.0f)) return own;
    // The area's rim seen from the camera's resting place, in tangents of the view's axes.
    constexpr int RIM_POINTS = 16;
    constexpr float MARGIN_X = 0.8f;   // 0.1 <= x <= 0.9
    // Shares of the half view: a lower margin of 0.075 leaves 0.425 of 0.5, which is 0.85, and a
    // side margin of 0.1 leaves 0.4 of 0.5.
    constexpr float MARGIN_Y = 0.85f;  // 0.075 <= y, and below 0.95 with room to spare
    float needed = 0.0f;
    for (int k = 0; k < RIM_POINTS; ++k) {
        const float angle = 6.2831853f * static_cast<float>(k) / RIM_POINTS;
        const Vector3 rim =
            levelArea.center + Vector3{std::cos(angle), 0.0f, std::sin(angle)} * levelArea.radius;
        const Vector3 offset = rim - *restingPosition_;
        const float depth = offset.Dot(CameraModel::Forward());
        // A rim point level with the camera or behind it has no usable tangent, so the aspect's
        // own view is kept.
        if (!(depth > 0.0f)) return own;
        // A point 3 up at depth 10 needs 3 / 10 / 0.85, about 0.35. Sideways the aspect also
        // divides, as the half width is the half height times the aspect.
        needed = std::max(needed, std::fabs(offset.Dot(CameraModel::Up())) / depth / MARGIN_Y);
        needed = std::max(
            needed, std::fabs(offset.Dot(CameraModel::Right())) / depth / (MARGIN_X * viewAspect));
    }
    return std::clamp(needed, own * MIN_LANDSCAPE_VIEW, own);
}

bool CameraController::IsClearOfTheBars(const Vector3& viewportPoint, float aspect) {
    const float x = viewportPoint.x;
    const float y = viewportPoint.y;
    if (!(viewportPoint.z > 0.0f) || x < 0.02f || x > 0.98f) return false;
    if (!(aspect > 1.0f)) {
        // At x = 0.8 and y = 0.2 a point is above the bottom bar but still refused here; at x =
        // 0.5 it passes.
        const bool underTheRunControls = y < 0.225f && x > 0.69f;
        return y >= 0.14f && y <= 0.91f && !underTheRunControls;
    }
    const bool underACornerButton = y < 0.25f && (x < 0.13f || x > 0.7f);
    const bool underTheRunControls = y < 0.55f && x > 0.91f;
    return y >= 0.05f && y <= 0.84f && !underACornerButton && !underTheRunControls;
}

float CameraController::WidenedClearOfTheBars(float tanHalfVerticalFov, float own) const {
    // The corners of every platform's top, the start platform's among them.
    std::vector<Vector3> corners;
    const auto addCell = [&corners](const IntVector3& cell) {
        // A cell is one unit wide around its position: x = 2 has its corners at 1.5 and 2.5. The
        // cell's height is ignored.
        for (const float dx : {-0.5f, 0.5f}) {
            for (const float dz : {-0.5f, 0.5f}) {
                corners.push_back(
                    {static_cast<float>(cell.x) + dx, 0.0f, static_cast<float>(cell.z) + dz});
            }
        }
    };
    // The cell at the origin is tested even without a level description, so the list of corners is
    // never empty.
    addCell({});
    if (const LevelDescription* description = setup_.currentLevelDescription.get()) {
        for (const SimpleCubeDescriptor& cube : description->cu) addCell(cube.p);
    }
    const auto clear = [&](float tan) {
        return std::all_of(corners.begin(), corners.end(), [&](const Vector3& corner) {
            return IsClearOfTheBars(
                CameraModel::WorldToViewportPoint(*restingPosition_, viewAspect, tan, corner),
                viewAspect);
        });
    };
    constexpr float STEP = 1.02f;
    // Widens by 2% a step. From the aspect's own view at most 17 steps reach the limit, and the
    // last can overshoot it, hence the cap on the result, which is also the answer when no tried
    // view is clear.
    float tan = tanHalfVerticalFov;
    while (tan < own * MAX_WIDENED_VIEW && !clear(tan)) tan *= STEP;
    return std::min(tan, own * MAX_WIDENED_VIEW);
}

void CameraController::StartIntroduction() {
    const LevelDescription* description = setup_.currentLevelDescription.get();
    const Page page = setup_.currentPage;
    Vector3 target;
    if (!setup_.gameFlow) return;
    if (description != nullptr && !description->cu.empty() && page != Page::CreatedLevels) {
        levelArea.center = Unscaled(description->c);
        levelArea.radius = description->ra / 100.0f;
        // Standard levels rest at their stored position. Other pages compute one, which also
        // recomputes the area that was just filled in.
        target = page == Page::StandardLevels
                     ? Unscaled(description->p)
                     : CalculateStartPosition(*description, levelArea.center);
        introductionEnd_ = IntroductionEnd::EndWithTutorial;
    } else if (page == Page::CreatedLevels && description != nullptr) {
        levelArea.center = Unscaled(description->c);
        levelArea.radius = description->ra / 100.0f;
        target = CalculateStartPosition(*description, levelArea.center);
        introductionEnd_ = IntroductionEnd::End;
    } else if (page == Page::CreatedLevels) {
        // With no level the flight returns to where the camera stands now, so this must be read
        // before the position is overwritten below. The level start is announced at once with 0,
        // as this ending announces nothing.
        target = position_;
        Hooks().OnLevelStart(0);
        introductionEnd_ = IntroductionEnd::End;
    } else {
        return;
    }
    cameraTargetPosition = target;
    // Set before FitView, which keeps the aspect's own view as long as there is no resting
    // position.
    restingPosition_ = target;
    FitView();
    position_ = CameraModel::PositionLookingAt(levelArea.center, INTRODUCTION_DISTANCE);
    introductionStart_ = position_;
    introductionTime_ = 0;
    Hooks().IgnoreInput();
    doingIntroduction = true;
    Hooks().PlayLevelIntro();
}

void CameraController::EndIntroduction() {
    // Lands exactly on the target first, since the focus point is found from the position and the
    // distance from both.
    position_ = cameraTargetPosition;
    Hooks().AllowInput();
    worldFocusPoint = GetLevelPositionFocusingOnViewPort(viewportCenter);
    cameraDistance = Distance(position_, worldFocusPoint);
    doingIntroduction = false;
    Hooks().EnableButtons(true);
    if (introductionEnd_ == IntroductionEnd::EndWithTutorial) {
        Hooks().OnLevelStart(setup_.currentLevelHashCode);
    }
}

void CameraController::Update(double dt) {
    dt = std::max(0.0, dt);
    if (doingIntroduction) {
        introductionTime_ += dt;
        if (introductionTime_ >= INTRODUCTION_DURATION) {
            EndIntroduction();
        } else {
            const float eased =
                static_cast<float>(SineOut(introductionTime_ / INTRODUCTION_DURATION));
            position_ = introductionStart_ + (cameraTargetPosition - introductionStart_) * eased;
        }
    }
    if (shakeDelay_) {
        *shakeDelay_ -= dt;
        if (*shakeDelay_ <= 0) {
            // The shake begins part-way into this frame.
            shakeTime_ = -*shakeDelay_;
            shakeDelay_.reset();
            isShaking = true;
            shakeOrigin_ = position_;
            // The seed advances with each shake, so each one starts from a different seed.
            shake_.Start(SHAKE_DURATION, SHAKE_STRENGTH, SHAKE_VIBRATO, SHAKE_RANDOMNESS, true,
                         setup_.shakeSeed++);
            // The overrun is already in shakeTime_: a delay of 0.010 in a frame of 0.016 starts
            // the shake at 0.006, and adding dt again would count it twice.
            dt = 0;
        }
    }
    if (isShaking) {
        shakeTime_ += dt;
        if (shakeTime_ >= shake_.Duration()) {
            isShaking = false;
            position_ = shakeOrigin_;
            // Holds the camera at the shake's origin for this frame; easing resumes with the next
            // one.
            dt = 0;
        } else {
            position_ = shakeOrigin_ + shake_.OffsetAt(shakeTime_);
        }
    }
    if (!doingIntroduction && !isShaking && !SamePoint(position_, cameraTargetPosition)) {
        // At the default speed a frame of 0.016 allows a step of 5 * 2 * 0.016 = 0.16 units.
        position_ = MoveTowards(position_, cameraTargetPosition,
                                cameraMoveSpeed * 2.0f * static_cast<float>(dt));
    }
}

void CameraController::MoveCamera(const Vector3& screenDeltaPosition) {
    viewportDeltaPosition = {screenDeltaPosition.x / screenWidth_,
                             screenDeltaPosition.y / screenHeight_, 0};
    // Subtracting makes the board follow the finger: a drag of 108 pixels on a width of 1080 moves
    // the focus to 0.4 of the view, left of the centre.
    worldFocusPoint = GetLevelPositionFocusingOnViewPort(viewportCenter - viewportDeltaPosition);
    if (!setup_.levelEditor) {
        levelRadius = levelArea.radius;
        const Vector3 fromCenter = worldFocusPoint - levelArea.center;
        if (fromCenter.Magnitude() > levelRadius) {
            worldFocusPoint = levelArea.center + fromCenter.Normalized() * levelRadius;
        }
    } else {
        levelRadius = EDITOR_HALF_SIZE;
        worldFocusPoint.x = std::clamp(worldFocusPoint.x, -EDITOR_HALF_SIZE, EDITOR_HALF_SIZE);
        worldFocusPoint.z = std::clamp(worldFocusPoint.z, -EDITOR_HALF_SIZE, EDITOR_HALF_SIZE);
    }
    // Placed from the limited focus point at the kept distance, so a pan stopped at the edge does
    // not change the zoom.
    position_ = CameraModel::PositionLookingAt(worldFocusPoint, cameraDistance);
    cameraTargetPosition = position_;
}

void CameraController::ApplyZoomDelta(float deltaZoom) {
    // A positive delta backs away: 100 pixels move the camera 1 unit against its forward
    // direction.
    position_ = position_ - CameraModel::Forward() * (deltaZoom * ZOOM_UNITS_PER_PIXEL);
    cameraDistance = Distance(position_, worldFocusPoint);
    if (cameraDistance > cameraMaxDistance || cameraDistance < cameraMinDistance) {
        cameraDistance = std::clamp(cameraDistance, cameraMinDistance, cameraMaxDistance);
        position_ = CameraModel::PositionLookingAt(worldFocusPoint, cameraDistance);
    }
    cameraTargetPosition = position_;
    if (setup_.currentPage == Page::CreatedLevels) Hooks().LevelBasicInfoModified();
}

void CameraController::Shake(double delay) {
    // Only stores the delay; Update starts the shake, on its next call when the delay is 0. A new
    // call replaces a delay still waiting.
    shakeDelay_ = std::max(0.0, delay);
}

Vector3 CameraController::GetLevelPositionFocusingOnViewPort(const Vector3& viewPort) const {
    return CameraModel::ViewportPointOnLevelPlane(position_, viewAspect, tanHalfVerticalFov_,
                                                  viewPort.x, viewPort.y)
        .value_or(Vector3{});
}

ScreenRay CameraController::ScreenPointToRay(const Vector3& screenPosition) const {
    return {position_, CameraModel::ViewportPointToRayDirection(viewAspect, tanHalfVerticalFov_,
                                                                screenPosition.x / screenWidth_,
                                                                screenPosition.y / screenHeight_)};
}

Vector3 CameraController::WorldToScreenPoint(const Vector3& point) const {
    const Vector3 viewport =
        CameraModel::WorldToViewportPoint(position_, viewAspect, tanHalfVerticalFov_, point);
    return {viewport.x * screenWidth_, viewport.y * screenHeight_, viewport.z};
}

Vector3 CameraController::CalculateStartPosition(const LevelDescription& levelDescription,
                                                 const Vector3& center) {
    // A copy: the centre given is often the area's own, which the recomputation replaces.
    const Vector3 levelCenter = center;
    levelArea.CalculateHullPointsCenterAndRadius(levelDescription.cu);
    const float distanceStep = (cameraMaxDistance - cameraMinDistance) / 10.0f;
    float dist = cameraMinDistance + 2.0f;
    Vector3 camera = CameraModel::PositionLookingAt(levelCenter, dist);
    // The distance carries over from point to point and only grows. With the default limits the
    // steps run up to 12.8 and then 13.35, which the final min brings back to 13. The fitted view
    // is not passed in, as it is worked out later from the position found here.
    for (const Vector3& point : levelArea.hullPoints) {
        while (dist < cameraMaxDistance && !IsWithinStartMargins(CameraModel::WorldToViewportPoint(
                                               camera, viewAspect, point))) {
            dist += distanceStep;
            camera = CameraModel::PositionLookingAt(levelCenter, dist);
        }
        if (dist >= cameraMaxDistance) break;
    }
    return CameraModel::PositionLookingAt(levelCenter, std::min(dist, cameraMaxDistance));
}

bool CameraController::IsWithinStartMargins(const Vector3& viewportPoint) {
    // Depth is tested too, because a point behind the camera could still project inside the
    // margins.
    return viewportPoint.z > 0.0f && viewportPoint.x >= 0.1f && viewportPoint.x <= 0.9f &&
           viewportPoint.y >= 0.075f && viewportPoint.y <= 0.95f;
}

}  // namespace vexlo
