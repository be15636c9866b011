/*
 * Maps between world space and the window for a camera whose position varies but whose orientation
 * is fixed. Forward, Right and Up form the view basis, each built once on first use.
 * WorldToViewportPoint measures a point along that basis, and ViewportPointToRayDirection runs the
 * same sums backwards, so the two agree only when given the same aspect and tangent.
 * ViewportPointOnLevelPlane extends that ray down to the ground.
 */
#include "core/input/camera_model.hpp"

#include <cmath>
#include <numbers>

namespace vexlo {

namespace {

// Operand order sets the sign: up cross forward gives +x when looking along +z, so swapping the
// operands in Right or Up would mirror the picture.
Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr float DEGREES_TO_RADIANS = std::numbers::pi_v<float> / 180.0f;

}  // namespace

Vector3 CameraModel::Forward() {
    static const Vector3 forward = Vector3{-1.14f, -6.50f, 3.81f}.Normalized();
    return forward;
}

Vector3 CameraModel::Right() {
    static const Vector3 right = Cross({0, 1, 0}, Forward()).Normalized();
    return right;
}

Vector3 CameraModel::Up() {
    static const Vector3 up = Cross(Forward(), Right()).Normalized();
    return up;
}

// Below 9:16 the tangent grows so that tangent times aspect stays constant: at 0.5 it is 0.577 *
// 0.5625 / 0.5 = 0.650, and 0.650 * 0.5 = 0.325, the horizontal tangent of 9:16. A zero, negative
// or NaN aspect takes the reference value.
float CameraModel::TanHalfVerticalFov(float aspect) {
    static const float referenceTan = std::tan(VERTICAL_FIELD_OF_VIEW * 0.5f * DEGREES_TO_RADIANS);
    if (!(aspect > 0.0f) || aspect >= REFERENCE_ASPECT) return referenceTan;
    return referenceTan * REFERENCE_ASPECT / aspect;
}

float CameraModel::VerticalFieldOfView(float aspect) {
    return 2.0f * std::atan(TanHalfVerticalFov(aspect)) / DEGREES_TO_RADIANS;
}

Vector3 CameraModel::PositionLookingAt(const Vector3& focus, float distance) {
    return focus - Forward() * distance;
}

Vector3 CameraModel::WorldToViewportPoint(const Vector3& cameraPosition, float aspect,
                                          const Vector3& point) {
    return WorldToViewportPoint(cameraPosition, aspect, TanHalfVerticalFov(aspect), point);
}

Vector3 CameraModel::WorldToViewportPoint(const Vector3& cameraPosition, float aspect,
                                          float tanVertical, const Vector3& point) {
    const Vector3 offset = point - cameraPosition;
    const float depth = offset.Dot(Forward());
    const float tanHorizontal = tanVertical * aspect;
    const float x = offset.Dot(Right()) / (depth * tanHorizontal);
    const float y = offset.Dot(Up()) / (depth * tanVertical);
    // Behind the camera the negative depth flips the signs of x and y, so check z before relying
    // on them.
    return {0.5f + 0.5f * x, 0.5f + 0.5f * y, depth};
}

Vector3 CameraModel::ViewportPointToRayDirection(float aspect, float viewportX, float viewportY) {
    return ViewportPointToRayDirection(aspect, TanHalfVerticalFov(aspect), viewportX, viewportY);
}

Vector3 CameraModel::ViewportPointToRayDirection(float aspect, float tanVertical, float viewportX,
                                                 float viewportY) {
    const float tanHorizontal = tanVertical * aspect;
    const float x = (viewportX * 2.0f - 1.0f) * tanHorizontal;
    const float y = (viewportY * 2.0f - 1.0f) * tanVertical;
    return (Forward() + Right() * x + Up() * y).Normalized();
}

std::optional<Vector3> CameraModel::ViewportPointOnLevelPlane(const Vector3& cameraPosition,
                                                              float aspect, float viewportX,
                                                              float viewportY) {
    return ViewportPointOnLevelPlane(cameraPosition, aspect, TanHalfVerticalFov(aspect), viewportX,
                                     viewportY);
}

std::optional<Vector3> CameraModel::ViewportPointOnLevelPlane(const Vector3& cameraPosition,
                                                              float aspect, float tanVertical,
                                                              float viewportX, float viewportY) {
    const Vector3 direction =
        ViewportPointToRayDirection(aspect, tanVertical, viewportX, viewportY);
    if (std::fabs(direction.y) < 1e-6f) return std::nullopt;
    // Solves position.y + along * direction.y = 0. From height 6.5 along Forward, whose y is about
    // -0.853, along is 7.62.
    const float along = -cameraPosition.y / direction.y;
    if (!(along > 0.0f)) return std::nullopt;
    Vector3 hit = cameraPosition + direction * along;
    // Rounding can leave a tiny height, so y is set to exactly 0.
    hit.y = 0.0f;
    return hit;
}

}  // namespace vexlo
