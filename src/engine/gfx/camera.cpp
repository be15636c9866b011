/*
 * Turns a camera's position, direction and lens into matrices, and converts between world points,
 * viewport points and rays. The viewport runs from 0 to 1 with y upwards. Everything is
 * left-handed and relies on forward_ having unit length.
 */
#include "engine/gfx/camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace vexlo {

std::optional<glm::vec3> Ray::IntersectPlane(const glm::vec3& normal, const glm::vec3& point) const {
    const float denominator = glm::dot(normal, direction);
    // A ray parallel to the plane has no single hit; a plane behind the origin is turned down
    // below. From (0, 10, 0) along (0.6, -0.8, 0), the plane y = 0 is hit at t = 12.5, x = 7.5.
    if (std::abs(denominator) < 1e-6f) return std::nullopt;
    const float t = glm::dot(point - origin, normal) / denominator;
    if (t < 0.0f) return std::nullopt;
    return origin + direction * t;
}

float WidenedVerticalFov(float referenceVerticalFovDegrees, float referenceAspect, float aspect) {
    if (aspect <= 0.0f || aspect >= referenceAspect) return referenceVerticalFovDegrees;
    // Keeps the horizontal view of the reference shape on narrower windows: 60 degrees at aspect 2
    // becomes about 98 at aspect 1.
    const float halfTan = std::tan(glm::radians(referenceVerticalFovDegrees) * 0.5f) * referenceAspect / aspect;
    return glm::degrees(2.0f * std::atan(halfTan));
}

void PerspectiveCamera::SetForward(const glm::vec3& direction) {
    const float length = glm::length(direction);
    // A direction of almost no length is ignored and the previous one stays, since dividing by it
    // would spoil forward_.
    if (length > 1e-6f) forward_ = direction / length;
}

glm::mat4 PerspectiveCamera::ViewMatrix() const {
    // Looking straight up or down has no horizon to keep level; use +z as the screen's up then.
    const glm::vec3 up = std::abs(forward_.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::lookAtLH(position, position + forward_, up);
}

glm::mat4 PerspectiveCamera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(verticalFovDegrees), aspect, nearPlane, farPlane);
}

glm::vec3 PerspectiveCamera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 clip = ViewProjectionMatrix() * glm::vec4(world, 1.0f);
    // Distance along the view direction in world units, not the projected depth; it is negative
    // behind the camera.
    const float depth = glm::dot(world - position, forward_);
    if (std::abs(clip.w) < 1e-9f) return {0.5f, 0.5f, depth};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, depth};
}

bool PerspectiveCamera::SeesSphere(const glm::vec3& center, float radius) const {
    // Must pick the same up vector as ViewMatrix, or the sides tested would not be those drawn.
    const glm::vec3 up = std::abs(forward_.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 right = glm::normalize(glm::cross(up, forward_));
    const glm::vec3 upward = glm::cross(forward_, right);
    const glm::vec3 d = center - position;
    const float z = glm::dot(d, forward_);
    if (z + radius < nearPlane || z - radius > farPlane) return false;
    const float tanV = std::tan(glm::radians(verticalFovDegrees) * 0.5f);
    const float tanH = tanV * aspect;
    // Distance outside each side plane through the eye: |(x - z tan)| / sqrt(1 + tan^2).
    const float x = glm::dot(d, right);
    const float y = glm::dot(d, upward);
    // The absolute value tests left and right at once. With a tangent of 1, x = 12 and z = 10 lie
    // 1.41 outside: radius 1 is hidden, radius 2 seen.
    if ((std::abs(x) - z * tanH) / std::sqrt(1.0f + tanH * tanH) > radius) return false;
    if ((std::abs(y) - z * tanV) / std::sqrt(1.0f + tanV * tanV) > radius) return false;
    return true;
}

Ray PerspectiveCamera::ViewportPointToRay(const glm::vec2& viewport) const {
    const glm::mat4 inverse = glm::inverse(ViewProjectionMatrix());
    const glm::vec2 ndc = viewport * 2.0f - 1.0f;
    // Depths -1 and 1 are the near and far ends in the projection's range. Dividing by w then
    // gives world points.
    const glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    return {position, glm::normalize(b - a)};
}

Ray PerspectiveCamera::ScreenPointToRay(const glm::vec2& pixel, const glm::vec2& windowSize) const {
    // Pixel rows count down from the top, so y is flipped: row 0 becomes 1.
    return ViewportPointToRay({pixel.x / windowSize.x, 1.0f - pixel.y / windowSize.y});
}

}  // namespace vexlo
