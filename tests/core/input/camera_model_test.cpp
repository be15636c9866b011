/*
 * Pins the geometry that camera placement and touch input rest on: one fixed view direction, a
 * field of view that depends on the window's aspect, and a projection with its inverse onto the
 * level plane. A camera is just a position, placed by stepping back from a focus along the view.
 * World points then go to viewport coordinates, with (0.5, 0.5) in the middle and z as depth, and
 * back to the plane at height 0. The way back can fail, and the last test covers rays that never
 * meet the plane ahead of the camera.
 */
#include "core/input/camera_model.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace vexlo {
namespace {

TEST(CameraModel, LooksDownAtLevelOnesSlantWithoutRoll) {
    const Vector3 forward = CameraModel::Forward();
    EXPECT_NEAR(forward.x, -0.150f, 0.001f);
    EXPECT_NEAR(forward.y, -0.853f, 0.001f);
    EXPECT_NEAR(forward.z, 0.500f, 0.001f);
    // The downward part is 0.853 and the horizontal part hypot(0.150, 0.500) = 0.522, which gives
    // about 58.5 degrees.
    const float belowHorizon =
        std::atan2(-forward.y, std::hypot(forward.x, forward.z)) * 180.0f / 3.14159265f;
    EXPECT_NEAR(belowHorizon, 58.5f, 0.1f);

    // Level 1's stored camera lies 7.62 units back from its area centre along the view.
    const Vector3 camera = CameraModel::PositionLookingAt({0.67f, 0, 1.33f}, 7.62f);
    // Each coordinate is the focus minus 7.62 times the view direction: 0.67 + 1.14, 0 + 6.50 and
    // 1.33 - 3.81.
    EXPECT_NEAR(camera.x, 1.81f, 0.005f);
    EXPECT_NEAR(camera.y, 6.50f, 0.005f);
    EXPECT_NEAR(camera.z, -2.48f, 0.005f);

    // A right vector without height is what keeps the horizon level, so this is the check against
    // roll.
    EXPECT_NEAR(CameraModel::Right().y, 0.0f, 1e-6f);
    EXPECT_GT(CameraModel::Right().x, 0.9f);  // +x is to the right on screen
    EXPECT_GT(CameraModel::Up().y, 0.0f);
    EXPECT_NEAR(CameraModel::Right().Dot(CameraModel::Up()), 0.0f, 1e-6f);
    EXPECT_NEAR(CameraModel::Forward().Dot(CameraModel::Up()), 0.0f, 1e-6f);
}

TEST(CameraModel, FieldOfViewWidensOnlyForWindowsNarrowerThanTheReference) {
    EXPECT_FLOAT_EQ(CameraModel::VerticalFieldOfView(CameraModel::REFERENCE_ASPECT), 60.0f);
    EXPECT_FLOAT_EQ(CameraModel::VerticalFieldOfView(16.0f / 9.0f), 60.0f);
    EXPECT_GT(CameraModel::VerticalFieldOfView(0.4f), 60.0f);

    // A narrower window keeps the reference's horizontal view; a wider one its vertical view.
    const Vector3 camera = CameraModel::PositionLookingAt({0, 0, 0}, 9.5f);
    // Off the middle in both directions. A point on the view axis would project to 0.5 in every
    // window and could not show which axis is preserved.
    const Vector3 corner{3, 0, 4};
    const Vector3 reference =
        CameraModel::WorldToViewportPoint(camera, CameraModel::REFERENCE_ASPECT, corner);
    const Vector3 narrow = CameraModel::WorldToViewportPoint(camera, 0.4f, corner);
    const Vector3 wide = CameraModel::WorldToViewportPoint(camera, 1.5f, corner);
    EXPECT_NEAR(narrow.x, reference.x, 1e-5f);
    EXPECT_LT(std::fabs(narrow.y - 0.5f), std::fabs(reference.y - 0.5f));
    EXPECT_NEAR(wide.y, reference.y, 1e-5f);
    EXPECT_LT(std::fabs(wide.x - 0.5f), std::fabs(reference.x - 0.5f));
}

TEST(CameraModel, ViewportProjectionAndLevelPlaneRaysAreInverse) {
    const Vector3 focus{1, 0, 2};
    const Vector3 camera = CameraModel::PositionLookingAt(focus, 10.0f);
    const Vector3 atFocus = CameraModel::WorldToViewportPoint(camera, 0.5625f, focus);
    EXPECT_NEAR(atFocus.x, 0.5f, 1e-5f);
    EXPECT_NEAR(atFocus.y, 0.5f, 1e-5f);
    // The depth of the focus is the distance the camera was placed at.
    EXPECT_NEAR(atFocus.z, 10.0f, 1e-4f);

    // Farther cells appear higher on screen, cells to the right further right.
    EXPECT_GT(CameraModel::WorldToViewportPoint(camera, 0.5625f, {1, 0, 4}).y, 0.5f);
    EXPECT_GT(CameraModel::WorldToViewportPoint(camera, 0.5625f, {3, 0, 2}).x, 0.5f);

    for (const float aspect : {0.5625f, 0.45f, 1.777f}) {
        for (const Vector3 cell : {Vector3{-3, 0, 0}, Vector3{4, 0, 9}, Vector3{2, 0, -1}}) {
            const Vector3 viewport = CameraModel::WorldToViewportPoint(camera, aspect, cell);
            const auto back =
                CameraModel::ViewportPointOnLevelPlane(camera, aspect, viewport.x, viewport.y);
            // Must stop the test here, because the lines below read the optional's value.
            ASSERT_TRUE(back.has_value());
            EXPECT_NEAR(back->x, cell.x, 1e-3f);
            EXPECT_NEAR(back->z, cell.z, 1e-3f);
            // Compared exactly: the returned point belongs to the plane itself and may carry no
            // rounding error in its height.
            EXPECT_EQ(back->y, 0.0f);
        }
    }
}

TEST(CameraModel, RayAboveTheHorizonMissesTheLevelPlane) {
    const Vector3 camera = CameraModel::PositionLookingAt({0, 0, 0}, 9.5f);
    // The top edge of a very narrow window still looks down; far above it the ray looks up.
    EXPECT_FALSE(CameraModel::ViewportPointOnLevelPlane(camera, 0.5625f, 0.5f, 10.0f).has_value());
    // The camera starts about 8.1 above the plane and ends some 11.9 below it, still looking down.
    // The line through the middle of the view does cross the plane, but behind the camera, and
    // that must not count as a hit.
    const Vector3 below = camera - Vector3{0, 20, 0};
    EXPECT_FALSE(CameraModel::ViewportPointOnLevelPlane(below, 0.5625f, 0.5f, 0.5f).has_value());
}

}  // namespace
}  // namespace vexlo
