// A perspective camera with a fixed viewing direction: projection of world points to the
// viewport and rays back through viewport or window points. The world is seen left-handed, as
// the game's levels are laid out: looking along +z with y up, +x is to the right.
#pragma once

#include <glm/glm.hpp>

#include <optional>

namespace vexlo {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    // Where the ray meets the plane through `point` with normal `normal`, only in front of the origin.
    std::optional<glm::vec3> IntersectPlane(const glm::vec3& normal, const glm::vec3& point = glm::vec3(0.0f)) const;
};

// The vertical field of view that keeps the horizontal view at least as wide as it is at the
// reference aspect (width / height): unchanged for wider windows, widened for narrower ones.
float WidenedVerticalFov(float referenceVerticalFovDegrees, float referenceAspect, float aspect);

class PerspectiveCamera final {
public:
    glm::vec3 position{0.0f};
    float verticalFovDegrees = 60.0f;
    float aspect = 9.0f / 16.0f;  // width / height of the viewport
    float nearPlane = 0.1f;
    float farPlane = 200.0f;

    glm::vec3 forward() const { return forward_; }
    // Normalises; a zero vector keeps the previous direction.
    void SetForward(const glm::vec3& direction);
    void LookAt(const glm::vec3& target) { SetForward(target - position); }

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    // Viewport coordinates: x, y from (0, 0) at the bottom left to (1, 1) at the top right;
    // z is the distance in front of the camera along its forward direction.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    // False only when the sphere lies wholly outside the view, for culling.
    bool SeesSphere(const glm::vec3& center, float radius) const;
    // Window pixels, origin at the top left, in a window of the given size.
    Ray ScreenPointToRay(const glm::vec2& pixel, const glm::vec2& windowSize) const;

private:
    glm::vec3 forward_{0.0f, 0.0f, 1.0f};
};

}  // namespace vexlo
