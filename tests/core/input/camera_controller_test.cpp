/*
 * Checks two ways of placing the level camera: the start position a controller works out for a
 * level, and the centre, distance and position FrameLevel derives from a list of platforms. Levels
 * are built from bare x and z cells, run through the code under test, and the result is projected
 * again to see whether it fits the start margins. The checks work from both sides: the chosen
 * distance must frame the level, and a slightly shorter one must not. The controller works in
 * world units, while FrameLevel returns integers in hundredths of a unit.
 */
#include "core/input/camera_controller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/input/level_framing.hpp"
#include "core/util/rounding.hpp"

namespace vexlo {
namespace {

LevelDescription Cells(std::initializer_list<std::pair<int, int>> cells) {
    LevelDescription description;
    for (const auto& [x, z] : cells) description.cu.push_back({{x, 0, z}, 0, 0, 0, {}, {}});
    return description;
}

// Depth of the focus along the view, not the straight-line distance. The two agree just when the
// camera sits on the view axis through the focus, so a caller that needs the true distance must
// also rule out a sideways offset.
float DistanceFrom(const Vector3& camera, const Vector3& focus) {
    return (focus - camera).Dot(CameraModel::Forward());
}

// Projects at the reference aspect, so it suits controllers left at their default view. An empty
// hull fits at any distance.
bool HullFits(const LevelArea& area, const Vector3& camera) {
    for (const Vector3& point : area.hullPoints) {
        const Vector3 viewport =
            CameraModel::WorldToViewportPoint(camera, CameraModel::REFERENCE_ASPECT, point);
        if (!CameraController::IsWithinStartMargins(viewport)) return false;
    }
    return true;
}

TEST(CameraController, StartMarginsAreInclusive) {
    struct Case {
        Vector3 viewport;
        bool inside;
    };
    // The corners (0.1, 0.075) and (0.9, 0.95) lie exactly on the limits and count as inside. The
    // last point is centred but has a negative depth, so it is behind the camera and must be
    // refused whatever its x and y.
    const Case cases[] = {
        {{0.5f, 0.5f, 5}, true},   {{0.1f, 0.075f, 5}, true}, {{0.9f, 0.95f, 5}, true},
        {{0.09f, 0.5f, 5}, false}, {{0.91f, 0.5f, 5}, false}, {{0.5f, 0.07f, 5}, false},
        {{0.5f, 0.96f, 5}, false}, {{0.5f, 0.5f, -5}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CameraController::IsWithinStartMargins(c.viewport), c.inside)
            << c.viewport.x << ", " << c.viewport.y << ", " << c.viewport.z;
    }
}

TEST(CameraController, StartPositionIsTheFirstCandidateDistanceThatFramesTheHull) {
    struct Case {
        const char* name;
        LevelDescription level;
    };
    const Case cases[] = {
        {"no platforms", Cells({})},
        {"one platform", Cells({{0, 1}})},
        {"small level", Cells({{0, 1}, {2, 2}, {0, 2}, {1, 2}})},
        {"tall column", Cells({{0, 1}, {0, 9}})},
        {"wide row", Cells({{-4, 0}, {4, 0}})},
        {"full board", Cells({{-4, 0}, {4, 0}, {4, 9}, {-4, 9}, {0, 5}})},
        {"far beyond any board", Cells({{-12, -3}, {12, 0}, {0, 30}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraController controller;
        // The centre is passed in and has nothing to do with the level's own middle, so the search
        // has to cope with boards lying to one side of it.
        const Vector3 center{0.5f, 0, 2.0f};
        const Vector3 start = controller.CalculateStartPosition(c.level, center);
        EXPECT_EQ(controller.levelArea.allLevelPositions.size(), c.level.cu.size())
            << "area recomputed from the listed platforms";
        // The camera only ever moves back along its view.
        const Vector3 offset = center - start;
        const float dist = DistanceFrom(start, center);
        EXPECT_NEAR((offset - CameraModel::Forward() * dist).Magnitude(), 0.0f, 1e-4f);
        // Candidates run 9.5, 10.05, 10.6 and so on to 12.8, the sixth step; the next would be
        // 13.35, past the maximum of 13. A distance below 12.999 must therefore be a whole number
        // of steps and frame the hull, while 13 is the fallback and promises no fit.
        const float steps = (dist - 9.5f) / 0.55f;
        if (dist < 12.999f) {
            EXPECT_NEAR(steps, std::round(steps), 1e-3f) << "dist " << dist;
            EXPECT_TRUE(HullFits(controller.levelArea, start)) << "dist " << dist;
        } else {
            EXPECT_NEAR(dist, 13.0f, 1e-4f);
        }
        // At 9.5 there is no nearer candidate to disprove. From the maximum, one step back is
        // 12.45, which is not itself a candidate but must still fail to frame the hull.
        if (dist > 9.5001f) {
            const Vector3 closer =
                CameraModel::PositionLookingAt(center, std::max(9.5f, dist - 0.55f));
            EXPECT_FALSE(HullFits(controller.levelArea, closer)) << "dist " << dist;
        }
    }
}

TEST(CameraController, KnownStartDistances) {
    struct Case {
        const char* name;
        LevelDescription level;
        float distance;
    };
    const Case cases[] = {
        {"empty level starts at the first candidate", Cells({}), 9.5f},
        {"level 1 fits at once", Cells({{0, 1}, {2, 2}, {0, 2}, {1, 2}}), 9.5f},
        {"a huge level stops at the maximum", Cells({{-12, -3}, {12, 0}, {0, 30}}), 13.0f},
    };
    for (const Case& c : cases) {
        CameraController controller;
        // With the focus at the origin, the depth along the view is the chosen distance itself.
        const Vector3 start = controller.CalculateStartPosition(c.level, {0, 0, 0});
        EXPECT_NEAR(DistanceFrom(start, {0, 0, 0}), c.distance, 1e-4f) << c.name;
    }
}

TEST(LevelFraming, LevelOneAreaIncludesTheStartCell) {
    const LevelDescription level1 = Cells({{0, 1}, {2, 2}, {0, 2}, {1, 2}});
    const LevelFraming framing = FrameLevel(level1.cu);
    // In hundredths of a unit. The hull corners with the start cell are (0, 0), (0, 2) and (2, 2),
    // whose mean is (0.67, 1.33); without the start cell the z would be 1.67. The farthest corner
    // is sqrt(0.67² + 1.33²) = 1.49 away, hence 149.
    EXPECT_EQ(framing.c, (IntVector3{67, 0, 133}));
    EXPECT_EQ(framing.ra, 149);
    EXPECT_EQ(framing.d, 750);
}

TEST(LevelFraming, CameraBacksOffJustEnoughToFrameEveryPlatform) {
    for (const LevelDescription& level : {Cells({{0, 1}, {2, 2}}), Cells({{-2, 0}, {2, 6}}),
                                          Cells({{0, 9}}), Cells({{1, 3}, {-1, 8}})}) {
        const LevelFraming framing = FrameLevel(level.cu);
        // Built from the rounded centre, since that is the point the resulting distance has to
        // work with.
        const Vector3 focus{framing.c.x / 100.0f, 0, framing.c.z / 100.0f};
        const auto fits = [&](float dist) {
            const Vector3 camera = CameraModel::PositionLookingAt(focus, dist);
            LevelDescription withStart = level;
            // A default descriptor adds the start cell, which FrameLevel counts although the level
            // does not list it.
            withStart.cu.push_back({});
            for (const SimpleCubeDescriptor& cube : withStart.cu) {
                const Vector3 cell{static_cast<float>(cube.p.x), 0, static_cast<float>(cube.p.z)};
                if (!CameraController::IsWithinStartMargins(CameraModel::WorldToViewportPoint(
                        camera, CameraModel::REFERENCE_ASPECT, cell))) {
                    return false;
                }
            }
            return true;
        };
        ASSERT_GE(framing.d, 750);
        // At 1300 the search has run out and the board may not fit, so these levels must stay
        // below it for the fit checks to mean anything.
        ASSERT_LT(framing.d, 1300);
        EXPECT_TRUE(fits(framing.d / 100.0f));
        // One hundredth nearer must lose a platform. At the minimum of 750 a nearer camera might
        // still fit, so nothing is asked there.
        if (framing.d > 750) {
            EXPECT_FALSE(fits((framing.d - 1) / 100.0f));
        }
        const Vector3 camera = CameraModel::PositionLookingAt(focus, framing.d / 100.0f);
        EXPECT_EQ(framing.p,
                  (IntVector3{RoundToInt(camera.x * 100.0f), RoundToInt(camera.y * 100.0f),
                              RoundToInt(camera.z * 100.0f)}));
    }
}

TEST(LevelFraming, ABoardTooWideForThePortraitViewStopsAtTheMaximumDistance) {
    const LevelFraming framing = FrameLevel(Cells({{-4, 0}, {4, 0}, {4, 9}, {-4, 9}}).cu);
    EXPECT_EQ(framing.d, 1300);
    // The mean of the four corners is (0, 4.5). The start cell lies on the edge between (-4, 0)
    // and (4, 0), so it does not shift the centre.
    EXPECT_EQ(framing.c, (IntVector3{0, 0, 450}));
}

}  // namespace
}  // namespace vexlo
