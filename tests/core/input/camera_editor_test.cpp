// The camera of the level editor: edit mode shows every cell a player may tap, clear of the
// editor's bars, whatever the board; play mode frames the board as the other levels are framed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/input/camera_controller.hpp"

namespace vexlo {
namespace {

SimpleCubeDescriptor Platform(int x, int z) {
    SimpleCubeDescriptor cube;
    cube.p = {x, 0, z};
    return cube;
}

// A stored created level as the editor saves it; no platforms means a new level.
std::shared_ptr<LevelDescription> Created(const std::vector<SimpleCubeDescriptor>& platforms) {
    if (platforms.empty()) return nullptr;
    auto level = std::make_shared<LevelDescription>();
    level->cu = platforms;
    level->c = {250, 0, 300};
    level->ra = 300;
    return level;
}

// The editor opens the camera in edit mode, as the level screen does, and the flight ends.
CameraController OpenEditor(const std::vector<SimpleCubeDescriptor>& platforms, float width,
                            float height) {
    CameraControllerSetup setup;
    setup.currentPage = Page::CreatedLevels;
    setup.levelEditor = true;
    setup.currentLevelDescription = Created(platforms);
    setup.screenWidth = width;
    setup.screenHeight = height;
    CameraController camera(setup);
    camera.FrameEditMode({});
    camera.StartIntroduction();
    camera.Update(CameraController::INTRODUCTION_DURATION);
    return camera;
}

void Settle(CameraController& camera) {
    for (int frame = 0; frame < 600; ++frame) camera.Update(1.0 / 60.0);
}

Vector3 Viewport(const CameraController& camera, float x, float z, float width, float height) {
    const Vector3 screen = camera.WorldToScreenPoint({x, 0.0f, z});
    return {screen.x / width, screen.y / height, screen.z};
}

// Every corner of every allowed cell.
void ExpectWholeGridClear(const CameraController& camera, float width, float height) {
    for (int x = -4; x <= 4; ++x) {
        for (int z = 0; z <= 9; ++z) {
            for (const float dx : {-0.5f, 0.5f}) {
                for (const float dz : {-0.5f, 0.5f}) {
                    const Vector3 point = Viewport(camera, x + dx, z + dz, width, height);
                    EXPECT_TRUE(CameraController::IsClearOfTheEditorBars(point, width / height))
                        << "cell " << x << ", " << z << " at " << point.x << ", " << point.y;
                }
            }
        }
    }
}

struct Screen {
    float width, height;
};
constexpr Screen SCREENS[] = {{720, 1280}, {1280, 720}, {1080, 2400}, {2400, 1080}};

// The board of the fault: platforms reaching x = 2..3, and one reaching every corner of the grid.
const std::vector<SimpleCubeDescriptor> BOARDS[] = {
    {},
    {Platform(1, 1), Platform(2, 2), Platform(3, 3), Platform(3, 4), Platform(2, 5)},
    {Platform(-4, 0), Platform(4, 0), Platform(-4, 9), Platform(4, 9), Platform(0, 5)},
};

TEST(CameraEditor, EditModeShowsEveryAllowedCellClearOfTheBars) {
    for (const Screen& screen : SCREENS) {
        for (const auto& board : BOARDS) {
            SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << ", "
                                            << board.size() << " platforms");
            const CameraController camera = OpenEditor(board, screen.width, screen.height);
            ExpectWholeGridClear(camera, screen.width, screen.height);
        }
    }
}

TEST(CameraEditor, TheGridStaysFramedWhenTheScreenTurns) {
    CameraController camera = OpenEditor(BOARDS[1], 720, 1280);
    camera.SetScreenSize(1280, 720);
    Settle(camera);
    ExpectWholeGridClear(camera, 1280, 720);
}

TEST(CameraEditor, PlayModeFramesTheBoardAndEditModeTheGridAgain) {
    for (const Screen& screen : SCREENS) {
        for (const auto& board : BOARDS) {
            if (board.empty()) continue;
            SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << ", "
                                            << board.size() << " platforms");
            CameraController camera = OpenEditor({}, screen.width, screen.height);
            camera.FramePlayMode(board);
            Settle(camera);
            // Every platform and the start on screen, clear of the play mode's buttons.
            std::vector<SimpleCubeDescriptor> cells = board;
            cells.push_back(Platform(0, 0));
            for (const SimpleCubeDescriptor& cube : cells) {
                const Vector3 point = Viewport(camera, static_cast<float>(cube.p.x),
                                               static_cast<float>(cube.p.z), screen.width,
                                               screen.height);
                EXPECT_TRUE(CameraController::IsClearOfTheBars(point, screen.width / screen.height))
                    << "platform " << cube.p.x << ", " << cube.p.z;
            }
            camera.FrameEditMode({});
            Settle(camera);
            ExpectWholeGridClear(camera, screen.width, screen.height);
        }
    }
}

TEST(CameraEditor, APinchAtTheGridsDistanceDoesNotSnapTheCameraIn) {
    CameraController camera = OpenEditor({}, 720, 1280);
    const float before = camera.cameraDistance;
    camera.ApplyZoomDelta(-10.0f);
    EXPECT_NEAR(camera.cameraDistance, before - 0.1f, 1e-3f);
    camera.ApplyZoomDelta(20.0f);
    EXPECT_NEAR(camera.cameraDistance, before, 1e-3f);
}

}  // namespace
}  // namespace vexlo
