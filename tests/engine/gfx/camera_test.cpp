// Camera math: projection and rays agree, rays meet the ground where they should, and the
// field of view widens only for windows narrower than the reference.
#include "engine/gfx/camera.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace vexlo {
namespace {

// The first campaign level's camera: at (1.81, 6.50, -2.48) looking toward (0.67, 0, 1.33).
PerspectiveCamera LevelCamera(float aspect) {
    PerspectiveCamera camera;
    camera.position = {1.81f, 6.50f, -2.48f};
    camera.LookAt({0.67f, 0.0f, 1.33f});
    camera.aspect = aspect;
    camera.verticalFovDegrees = WidenedVerticalFov(60.0f, 9.0f / 16.0f, aspect);
    return camera;
}

TEST(CameraTest, LooksDownAtTheGameSlant) {
    const PerspectiveCamera camera = LevelCamera(9.0f / 16.0f);
    const float pitch = glm::degrees(std::asin(-camera.forward().y));
    EXPECT_NEAR(pitch, 58.5f, 0.1f);
    // The point looked at projects to the viewport centre, at its distance.
    const glm::vec3 centre = camera.WorldToViewportPoint({0.67f, 0.0f, 1.33f});
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.z, glm::length(glm::vec3(0.67f - 1.81f, -6.5f, 1.33f + 2.48f)), 1e-3f);
}

TEST(CameraTest, SeesTheLevelLeftHanded) {
    // Looking along +z, +x is to the right and +y up on the screen.
    PerspectiveCamera camera;
    camera.position = {0, 0, -5};
    camera.SetForward({0, 0, 1});
    const glm::vec3 right = camera.WorldToViewportPoint({1, 0, 0});
    const glm::vec3 up = camera.WorldToViewportPoint({0, 1, 0});
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-5f);
    EXPECT_GT(up.y, 0.5f);
    EXPECT_NEAR(right.z, 5.0f, 1e-5f);
}

TEST(CameraTest, RayThroughViewportPointHitsGroundWhereThatPointProjects) {
    for (float aspect : {9.0f / 16.0f, 16.0f / 9.0f, 0.4f}) {
        const PerspectiveCamera camera = LevelCamera(aspect);
        for (const glm::vec2 viewport : {glm::vec2(0.5f, 0.5f), glm::vec2(0.0f, 0.0f), glm::vec2(1.0f, 1.0f),
                                         glm::vec2(0.1f, 0.9f), glm::vec2(0.75f, 0.2f)}) {
            const auto hit = camera.ViewportPointToRay(viewport).IntersectPlane({0, 1, 0});
            ASSERT_TRUE(hit.has_value());
            EXPECT_NEAR(hit->y, 0.0f, 1e-4f);
            const glm::vec3 back = camera.WorldToViewportPoint(*hit);
            EXPECT_NEAR(back.x, viewport.x, 1e-4f) << aspect;
            EXPECT_NEAR(back.y, viewport.y, 1e-4f) << aspect;
            EXPECT_GT(back.z, 0.0f);
        }
    }
}

TEST(CameraTest, ScreenPixelsCountFromTheTopLeft) {
    const PerspectiveCamera camera = LevelCamera(0.5f);
    const glm::vec2 window(500, 1000);
    const Ray topLeft = camera.ScreenPointToRay({0, 0}, window);
    const Ray viewportTopLeft = camera.ViewportPointToRay({0, 1});
    EXPECT_NEAR(glm::length(topLeft.direction - viewportTopLeft.direction), 0.0f, 1e-5f);
    // The bottom of the screen is nearer the camera on the ground than the top.
    const auto bottom = camera.ScreenPointToRay({250, 1000}, window).IntersectPlane({0, 1, 0});
    const auto top = camera.ScreenPointToRay({250, 0}, window).IntersectPlane({0, 1, 0});
    ASSERT_TRUE(bottom && top);
    EXPECT_LT(glm::distance(*bottom, camera.position), glm::distance(*top, camera.position));
}

TEST(CameraTest, RaysMissPlanesBehindOrAlongThem) {
    const Ray up{{0, 1, 0}, {0, 1, 0}};
    EXPECT_FALSE(up.IntersectPlane({0, 1, 0}).has_value());
    const Ray along{{0, 1, 0}, {1, 0, 0}};
    EXPECT_FALSE(along.IntersectPlane({0, 1, 0}).has_value());
    const Ray down{{2, 3, 4}, {0, -1, 0}};
    const auto hit = down.IntersectPlane({0, 1, 0}, {0, 1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(glm::distance(*hit, glm::vec3(2, 1, 4)), 0.0f, 1e-6f);
}

TEST(CameraTest, FieldOfViewWidensOnlyForNarrowerWindows) {
    const float reference = 9.0f / 16.0f;
    auto horizontal = [](float verticalDegrees, float aspect) {
        return glm::degrees(2.0f * std::atan(std::tan(glm::radians(verticalDegrees) * 0.5f) * aspect));
    };
    struct Case {
        float aspect;
        bool widened;
    };
    for (const Case c : {Case{reference, false}, Case{16.0f / 9.0f, false}, Case{1.0f, false}, Case{0.5f, true},
                         Case{9.0f / 21.0f, true}}) {
        const float fov = WidenedVerticalFov(60.0f, reference, c.aspect);
        if (c.widened) {
            EXPECT_GT(fov, 60.0f) << c.aspect;
            EXPECT_NEAR(horizontal(fov, c.aspect), horizontal(60.0f, reference), 1e-3f) << c.aspect;
        } else {
            EXPECT_FLOAT_EQ(fov, 60.0f) << c.aspect;
        }
    }
}

// Culling agrees with projection: a sphere is seen exactly when some of it can land in the view.
TEST(CameraTest, SeesSpheresThatReachTheViewAndNoOthers) {
    PerspectiveCamera camera;
    camera.position = {1.45f, 8.36f, -2.6f};
    camera.SetForward({-0.15f, -0.853f, 0.5f});
    camera.aspect = 9.0f / 16.0f;
    const glm::vec3 focus = *camera.ViewportPointToRay({0.5f, 0.5f}).IntersectPlane({0, 1, 0});
    const glm::vec3 rightEdge = *camera.ViewportPointToRay({1.0f, 0.5f}).IntersectPlane({0, 1, 0});
    const glm::vec3 out = glm::normalize(rightEdge - focus);
    struct Case {
        glm::vec3 center;
        float radius;
        bool seen;
    };
    const Case cases[] = {
        {focus, 0.1f, true},
        {rightEdge + out * 0.5f, 0.3f, false},   // just past the right edge
        {rightEdge + out * 0.5f, 0.8f, true},    // reaching back into the view
        {camera.position - camera.forward() * 2.0f, 1.0f, false},  // behind the camera
        {camera.position + camera.forward() * 500.0f, 5.0f, false},  // beyond the far plane
        {camera.position, 0.05f, false},  // nearer than the near plane
    };
    for (const Case& c : cases) EXPECT_EQ(camera.SeesSphere(c.center, c.radius), c.seen) << c.center.x << "," << c.radius;
}

}  // namespace
}  // namespace vexlo
