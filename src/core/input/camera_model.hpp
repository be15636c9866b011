// The level camera's optics, shared by the renderer, the input code and the framing of levels: a
// fixed viewing direction that never rolls or turns, and a perspective view whose horizontal
// extent never gets narrower than at the portrait reference aspect.
#pragma once

#include <optional>

#include "core/util/vector3.hpp"

namespace vexlo {

class CameraModel final {
  public:
    CameraModel() = delete;

    // Vertical field of view, in degrees, at the reference aspect and at every wider one.
    static constexpr float VERTICAL_FIELD_OF_VIEW = 60.0f;
    // Width over height of the window the levels are framed for (portrait 9:16).
    static constexpr float REFERENCE_ASPECT = 9.0f / 16.0f;

    // Unit viewing direction: from campaign level 1's camera (1.81, 6.50, -2.48) to its area
    // centre (0.67, 0, 1.33), about 58.5 degrees below the horizon.
    static Vector3 Forward();
    // Unit screen-right and screen-up directions of the camera (no roll: right is horizontal).
    static Vector3 Right();
    static Vector3 Up();

    // tan(vertical field of view / 2) for a window of the given width over height: the reference
    // value at 9:16 and wider, larger for narrower windows so the horizontal view keeps its width.
    static float TanHalfVerticalFov(float aspect);
    // The same as an angle in degrees.
    static float VerticalFieldOfView(float aspect);

    // The camera that looks at `focus` from `distance` units back along the viewing direction.
    static Vector3 PositionLookingAt(const Vector3& focus, float distance);

    // Viewport position of a world point: x and y from (0, 0) at the bottom left to (1, 1) at the
    // top right, z the depth in front of the camera (negative behind it). The forms without a
    // field of view take the one of the aspect (TanHalfVerticalFov).
    static Vector3 WorldToViewportPoint(const Vector3& cameraPosition, float aspect,
                                        const Vector3& point);
    static Vector3 WorldToViewportPoint(const Vector3& cameraPosition, float aspect,
                                        float tanHalfVerticalFov, const Vector3& point);

    // Unit direction of the ray from the camera through a viewport point.
    static Vector3 ViewportPointToRayDirection(float aspect, float viewportX, float viewportY);
    static Vector3 ViewportPointToRayDirection(float aspect, float tanHalfVerticalFov,
                                               float viewportX, float viewportY);

    // Where the ray from the camera through a viewport point meets the level plane y = 0; none
    // when the ray is parallel to it or meets it behind the camera.
    static std::optional<Vector3> ViewportPointOnLevelPlane(const Vector3& cameraPosition,
                                                            float aspect, float viewportX,
                                                            float viewportY);
    static std::optional<Vector3> ViewportPointOnLevelPlane(const Vector3& cameraPosition,
                                                            float aspect, float tanHalfVerticalFov,
                                                            float viewportX, float viewportY);
};

}  // namespace vexlo
