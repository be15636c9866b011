// A level under a camera that looks straight down: 100 screen pixels per cell, the origin at pixel
// (500, 500), on a screen 1000 pixels wide (so a movement of more than 10 pixels is a drag).
#pragma once

#include <vector>

#include "core/input/input_manager.hpp"
#include "tests/core/board/played_level.hpp"

namespace vexlo::test {

// Keeps each call in order instead of moving anything, so a test can check both the number and the
// size of pans and zooms. A pan of zero length still adds an entry.
class RecordingCamera final : public CameraControls {
  public:
    void MoveCamera(const Vector3& screenDeltaPosition) override {
        moves.push_back(screenDeltaPosition);
    }
    void ApplyZoomDelta(float deltaZoom) override { zooms.push_back(deltaZoom); }
    std::vector<Vector3> moves;
    std::vector<float> zooms;
};

inline constexpr float PIXELS_PER_CELL = 100;
inline constexpr float ORIGIN_PIXEL = 500;

// The inverse of TopDownRay: cell (2, 1) gives pixel (700, 600). Cell z goes into screen y.
inline Vector3 ScreenOf(float x, float z) {
    return {ORIGIN_PIXEL + x * PIXELS_PER_CELL, ORIGIN_PIXEL + z * PIXELS_PER_CELL, 0};
}

// The ray points straight down, so it meets the plane at its origin's own x and z: pixel (700,
// 600) gives (2, 1).
inline ScreenRay TopDownRay(const Vector3& screen) {
    return {{(screen.x - ORIGIN_PIXEL) / PIXELS_PER_CELL, 10,
             (screen.y - ORIGIN_PIXEL) / PIXELS_PER_CELL},
            {0, -1, 0}};
}

struct InputFixture {
    static constexpr double FRAME = 1.0 / 60.0;

    explicit InputFixture(const LevelDescription& description, Page page = Page::StandardLevels)
        : level(description, page, false), input(Setup(page)) {}

    InputManagerSetup Setup(Page page) {
        InputManagerSetup setup;
        setup.levelManager = level.manager.get();
        setup.cameraController = &camera;
        setup.screenPointToRay = TopDownRay;
        setup.tutorial = &level.tutorial;
        setup.gates = &gates;
        setup.currentPage = page;
        setup.screenWidth = 1000;
        return setup;
    }

    // One frame with the pointer at cell coordinates (x, z).
    void Step(PointerFrame frame) {
        // Time moves on before the frame is stamped, so the first frame is at 1/60 second and no
        // two frames share a time.
        time += FRAME;
        frame.time = time;
        frame.popupVisible = popupVisible;
        // A pressed or lifting pointer counts as one touch unless the test gave its own count, as
        // a pinch does with 2.
        if ((frame.held || frame.up) && frame.touchCount == 0) frame.touchCount = 1;
        input.Update(frame);
    }
    PointerFrame At(float x, float z, bool held) const {
        PointerFrame frame;
        frame.held = held;
        frame.position = ScreenOf(x, z);
        return frame;
    }
    void Down(float x, float z) {
        PointerFrame frame = At(x, z, true);
        frame.down = true;
        Step(frame);
    }
    void Move(float x, float z) { Step(At(x, z, true)); }
    void Up(float x, float z) {
        PointerFrame frame = At(x, z, false);
        frame.up = true;
        Step(frame);
    }
    void Idle(int frames = 1) {
        for (int k = 0; k < frames; ++k) Step(PointerFrame{});
    }
    // Holds for `seconds` without moving.
    void Hold(float x, float z, double seconds) {
        // Rounds up to whole frames: 0.04 seconds is 2.4 frames and gives 3. Zero seconds gives
        // none.
        for (double t = 0; t < seconds; t += FRAME) Move(x, z);
    }
    void Tap(float x, float z, double hold = 0.1) {
        Down(x, z);
        Hold(x, z, hold);
        Up(x, z);
    }

    // The cell must hold a platform, because the pointer is used unchecked.
    CubeInstruction InstructionAt(int x, int z) const {
        return level.At(x, z)->instruction.instruction;
    }
    std::vector<std::vector<float>> Clicks() const {
        std::vector<std::vector<float>> clicks;
        for (const auto& [event, parameters] : level.tutorial.events) {
            if (event == GameEvent::ClickOnCube) clicks.push_back(parameters);
        }
        return clicks;
    }

    PlayedLevel level;
    RecordingCamera camera;
    TutorialGates gates;
    bool popupVisible = false;
    // Must stay below level, camera and gates. Members are built in the order they are declared,
    // and Setup takes pointers to those three while input is being built. Those pointers are also
    // how a later change to gates reaches the input manager.
    InputManager input;
    double time = 0;
};

}  // namespace vexlo::test
