/*
 * Checks that the camera made by LevelRenderCamera puts world points on the same pixels as the
 * CameraController it is made from. For each window shape a new controller plays its introduction
 * to the end, and then both project the same points.
 */
#include "game/ui/level/level_render_camera.hpp"

#include <gtest/gtest.h>

namespace vexlo::test {
namespace {

// What the board's input and the scripts take from the level's camera must be what is drawn.
TEST(LevelRenderCamera, DrawsWhereTheLevelsCameraProjects) {
    auto level = std::make_shared<LevelDescription>();
    level->cu.push_back({{0, 0, 1}, 0, 0, 1, {}, {}});
    level->p = {181, 650, -248};
    level->c = {67, 0, 133};
    level->ra = 149;
    for (const glm::vec2 window : {glm::vec2(720, 1280), glm::vec2(1280, 720), glm::vec2(540, 1200)}) {
        SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
        CameraControllerSetup setup;
        setup.currentPage = Page::StandardLevels;
        setup.currentLevelDescription = level;
        setup.screenWidth = window.x;
        setup.screenHeight = window.y;
        CameraController camera(setup);
        camera.StartIntroduction();
        camera.Update(CameraController::INTRODUCTION_DURATION);
        const PerspectiveCamera view = LevelRenderCamera(camera, window.x / window.y);
        for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{2, 0, 2}, Vector3{-1, 0.5f, 4}}) {
            const Vector3 core = camera.WorldToScreenPoint(p);
            // Viewport coordinates are fractions of the window, so they are scaled to pixels
            // before the comparison. No flip is applied: both sides must count y from the same
            // edge.
            const glm::vec3 drawn = view.WorldToViewportPoint({p.x, p.y, p.z});
            EXPECT_NEAR(drawn.x * window.x, core.x, 0.5f);
            EXPECT_NEAR(drawn.y * window.y, core.y, 0.5f);
        }
    }
}

}  // namespace
}  // namespace vexlo::test
