// The level camera's view on a landscape screen: narrowed so that the level's area fills the
// height, within the margins, and the same view for projections and rays.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/input/camera_controller.hpp"
#include "core/input/level_framing.hpp"

namespace vexlo {
namespace {

// A level with its stored camera and area: campaign level 1 (radius 1.49) and a wide board.
std::shared_ptr<LevelDescription> Level(IntVector3 camera, IntVector3 center, int radius) {
    auto level = std::make_shared<LevelDescription>();
    level->cu.push_back({{0, 0, 1}, 0, 0, 1, {}, {}});
    level->p = camera;
    level->c = center;
    level->ra = radius;
    return level;
}

CameraController Camera(std::shared_ptr<LevelDescription> level, float width, float height) {
    CameraControllerSetup setup;
    setup.currentPage = Page::StandardLevels;
    setup.currentLevelDescription = std::move(level);
    setup.screenWidth = width;
    setup.screenHeight = height;
    CameraController camera(setup);
    camera.StartIntroduction();
    camera.Update(CameraController::INTRODUCTION_DURATION);
    return camera;
}

TEST(CameraLandscape, PortraitKeepsItsOwnViewAndLandscapeFitsTheArea) {
    const auto levelOne = Level({181, 650, -248}, {67, 0, 133}, 149);
    const CameraController portrait = Camera(levelOne, 720, 1280);
    EXPECT_FLOAT_EQ(portrait.TanHalfVerticalFov(), CameraModel::TanHalfVerticalFov(720.0f / 1280));

    struct Case {
        std::shared_ptr<LevelDescription> level;
        float width, height;
    };
    const Case cases[] = {
        {levelOne, 1280, 720},
        {levelOne, 2400, 720},
        // Wider than tall: the sides bind, not the height.
        {Level({400, 1100, -300}, {300, 0, 250}, 420), 1280, 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const CameraController camera = Camera(c.level, c.width, c.height);
        const float own = CameraModel::TanHalfVerticalFov(c.width / c.height);
        EXPECT_LT(camera.TanHalfVerticalFov(), own);
        EXPECT_GE(camera.TanHalfVerticalFov(), own * CameraController::MIN_LANDSCAPE_VIEW - 1e-6f);
        // The rim of the area stays on screen, inside the start margins.
        bool nearMargin = false;
        for (int k = 0; k < 32; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / 32;
            const Vector3 rim = camera.levelArea.center +
                                Vector3{std::cos(a), 0, std::sin(a)} * camera.levelArea.radius;
            const Vector3 screen = camera.WorldToScreenPoint(rim);
            const float x = screen.x / c.width;
            const float y = screen.y / c.height;
            EXPECT_GE(x, 0.1f - 1e-3f);
            EXPECT_LE(x, 0.9f + 1e-3f);
            EXPECT_GE(y, 0.075f - 1e-3f);
            EXPECT_LE(y, 0.95f + 1e-3f);
            nearMargin |= x < 0.12f || x > 0.88f || y < 0.1f || y > 0.9f;
        }
        const bool clamped =
            camera.TanHalfVerticalFov() <= own * CameraController::MIN_LANDSCAPE_VIEW + 1e-6f;
        EXPECT_TRUE(nearMargin || clamped) << "the view could be narrower";
    }
}

// A board as the shipped levels are framed: a column of platforms running away from the start,
// with two beside the start that reach the bottom corners.
std::shared_ptr<LevelDescription> FramedBoard(int length) {
    auto level = std::make_shared<LevelDescription>();
    for (int z = 1; z <= length; ++z) level->cu.push_back({{0, 0, z}, 0, 0, 0, {}, {}});
    level->cu.push_back({{-1, 0, 0}, 0, 0, 0, {}, {}});
    level->cu.push_back({{1, 0, 0}, 0, 0, 0, {}, {}});
    const LevelFraming framing = FrameLevel(level->cu);
    level->p = framing.p;
    level->c = framing.c;
    level->ra = framing.ra;
    return level;
}

// The corners of every platform's top, the start platform's among them.
std::vector<Vector3> Corners(const LevelDescription& level) {
    std::vector<Vector3> corners;
    std::vector<IntVector3> cells{{0, 0, 0}};
    for (const SimpleCubeDescriptor& cube : level.cu) cells.push_back(cube.p);
    for (const IntVector3& cell : cells) {
        for (const float dx : {-0.5f, 0.5f}) {
            for (const float dz : {-0.5f, 0.5f}) {
                corners.push_back(
                    {static_cast<float>(cell.x) + dx, 0, static_cast<float>(cell.z) + dz});
            }
        }
    }
    return corners;
}

TEST(CameraBars, TallBoardsAreSeenWholeBetweenTheBarsOfButtons) {
    struct Case {
        int length;
        float width, height;
        bool widened;
    };
    const Case cases[] = {
        {3, 720, 1280, false},  // a short board keeps the portrait's own view
        {7, 720, 1280, true},   // framed to the start margins, the start platform meets the bar
        {7, 1280, 720,
         true},  // the landscape fit leaves the start platform under the screen's edge
        {12, 720, 1280, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.length << " platforms at " << c.width << "x" << c.height);
        const auto level = FramedBoard(c.length);
        const CameraController camera = Camera(level, c.width, c.height);
        const float aspect = c.width / c.height;
        const float own = CameraModel::TanHalfVerticalFov(aspect);
        const float tan = camera.TanHalfVerticalFov();
        EXPECT_NEAR(camera.Position().y, level->p.y / 100.0f, 1e-4f)
            << "it rests where the level says";
        EXPECT_NEAR(camera.Position().z, level->p.z / 100.0f, 1e-4f);
        EXPECT_LE(tan, own * CameraController::MAX_WIDENED_VIEW + 1e-6f);
        EXPECT_EQ(tan > own + 1e-6f, c.widened) << tan / own;
        const auto clearAt = [&](float t) {
            bool clear = true;
            for (const Vector3& corner : Corners(*level)) {
                clear &= CameraController::IsClearOfTheBars(
                    CameraModel::WorldToViewportPoint(camera.Position(), aspect, t, corner),
                    aspect);
            }
            return clear;
        };
        EXPECT_TRUE(clearAt(tan)) << "every platform stands clear of the buttons";
        if (c.widened) {
            EXPECT_FALSE(clearAt(tan / 1.05f)) << "no wider than it needs";
        }
        // Input follows the drawn view: the ray through a corner's screen point comes back to it.
        const Vector3 corner = Corners(*level).front();
        const ScreenRay ray = camera.ScreenPointToRay(camera.WorldToScreenPoint(corner));
        const Vector3 hit = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
        EXPECT_NEAR(hit.x, corner.x, 1e-3f);
        EXPECT_NEAR(hit.z, corner.z, 1e-3f);
    }
}

TEST(CameraLandscape, RaysGoBackThroughTheProjectedPoints) {
    const CameraController camera = Camera(Level({181, 650, -248}, {67, 0, 133}, 149), 1280, 720);
    for (const Vector3 cell : {Vector3{0, 0, 0}, Vector3{2, 0, 2}, Vector3{-1, 0, 3}}) {
        const Vector3 screen = camera.WorldToScreenPoint(cell);
        const ScreenRay ray = camera.ScreenPointToRay(screen);
        const float along = -ray.origin.y / ray.direction.y;
        const Vector3 hit = ray.origin + ray.direction * along;
        EXPECT_NEAR(hit.x, cell.x, 1e-3f);
        EXPECT_NEAR(hit.z, cell.z, 1e-3f);
    }
}

}  // namespace
}  // namespace vexlo
