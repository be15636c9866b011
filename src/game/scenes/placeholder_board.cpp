/*
 * Turns a level description, or a generated grid, into a list of platforms with two lilies and a
 * camera, then draws it. FromDescription and Grid fill the same fields, and Camera, Draw and
 * CellScreenPoint only read them. Draw keeps no animation state: the arrival wave, the foam and
 * the breathing are computed from the time passed in, so the same time gives the same picture.
 * Beginning and ending the renderer's frame is left to the caller, who can take the view from
 * Camera.
 */
#include "game/scenes/placeholder_board.hpp"

#include <algorithm>
#include <cmath>

namespace vexlo {

namespace {

constexpr float REFERENCE_FOV = 60.0f;
constexpr float REFERENCE_ASPECT = 9.0f / 16.0f;
// The fixed viewing direction of the level camera.
const glm::vec3 LEVEL_FORWARD = glm::normalize(glm::vec3(0.67f - 1.81f, -6.5f, 1.33f + 2.48f));

// Level descriptions hold coordinates and colours as whole hundredths: 250 becomes 2.5, and a
// colour channel of 85 becomes 0.85.
glm::vec3 Hundredths(const IntVector3& v) {
    return glm::vec3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)) /
           100.0f;
}

float ArrowTurn(CubeInstruction instruction) {
    switch (instruction) {
        case CubeInstruction::Right:
            return 90.0f;
        case CubeInstruction::Down:
            return 180.0f;
        case CubeInstruction::Left:
            return 270.0f;
        default:
            return 0.0f;
    }
}

// The clamp holds a platform at 0 until its delay has passed and at 1 once it has arrived.
float EaseOutSine(float t) {
    return std::sin(std::clamp(t, 0.0f, 1.0f) * 1.5707963f);
}

}  // namespace

PlaceholderBoard PlaceholderBoard::FromDescription(const LevelDescription& level) {
    PlaceholderBoard board;
    // Goes in first, at cell (0, 0, 0), which is also where Draw puts the tobble.
    board.platforms.push_back({.cell = {}, .look = art::PlatformLook::Start});
    int pairs = 0;
    std::vector<std::pair<IntVector3, int>> pairNumbers;
    for (const SimpleCubeDescriptor& cube : level.cu) {
        PlaceholderPlatform p;
        p.cell = cube.p;
        p.look = cube.e != 0 ? art::PlatformLook::End : art::PlatformLook::Plain;
        p.wooden = cube.f != 0;
        // Either field being non-zero marks a teleport, so one that leads to the origin is still
        // recognised by its colour.
        p.teleport = cube.c != IntVector3{} || cube.d != IntVector3{};
        p.instruction = ToCubeInstruction(cube.i);
        // A teleport's image wins over the instruction's, though p.instruction is stored either
        // way.
        if (p.teleport) {
            p.image = art::TopImage::Teleport;
            p.imageColor = glm::vec4(Hundredths(cube.c), 1.0f);
            // The first end of a pair takes a new number and files it under its destination d; the
            // other end then finds its own cell there. A cube at (1, 0, 0) leading to (3, 0, 0)
            // gets 1, and the cube at (3, 0, 0) picks up the same 1.
            const auto partner = std::find_if(pairNumbers.begin(), pairNumbers.end(),
                                              [&](const auto& e) { return e.first == cube.p; });
            p.teleportNumber = partner != pairNumbers.end() ? partner->second : ++pairs;
            if (partner == pairNumbers.end()) pairNumbers.emplace_back(cube.d, p.teleportNumber);
        } else if (p.instruction == CubeInstruction::Jump) {
            p.image = art::TopImage::Jump;
        } else if (p.instruction == CubeInstruction::Rewind) {
            p.image = art::TopImage::Rewind;
        } else if (p.instruction != CubeInstruction::None) {
            p.image = art::TopImage::Arrow;
            p.imageTurn = ArrowTurn(p.instruction);
        }
        board.platforms.push_back(p);
    }
    board.smallLily = Hundredths(level.s);
    board.largeLily = Hundredths(level.l);
    board.cameraPosition = Hundredths(level.p);
    board.focus = Hundredths(level.c);
    // An all-zero camera position counts as not given: the camera then stands 8.5 units back from
    // the focus along the viewing direction.
    if (level.p == IntVector3{}) board.cameraPosition = board.focus - LEVEL_FORWARD * 8.5f;
    return board;
}

PlaceholderBoard PlaceholderBoard::Grid(int count) {
    PlaceholderBoard board;
    // Rounding up leaves room for the last platforms: a count of 10 gives 4 columns and 3 rows,
    // the last one short.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
        PlaceholderPlatform p;
        p.cell = {i % columns, 0, i / columns};
        // The order of the cases matters for a grid of one: platform 0 is also the last, and it
        // stays the start.
        p.look = i == 0           ? art::PlatformLook::Start
                 : i == count - 1 ? art::PlatformLook::End
                 : i % 3 == 1     ? art::PlatformLook::SteppedOn
                                  : art::PlatformLook::Plain;
        p.wooden = i % 7 == 3;
        // Five images and four turns have no common factor, so 20 platforms run through each
        // pairing of the two once.
        p.image = static_cast<art::TopImage>(i % 5);
        p.imageTurn = 90.0f * static_cast<float>(i % 4);
        if (p.image == art::TopImage::Teleport) {
            p.teleport = true;
            p.imageColor = {1.0f, 0.85f, 0.31f, 1.0f};
            p.teleportNumber = 1;
        }
        board.platforms.push_back(p);
    }
    const float span = static_cast<float>(columns - 1);
    board.focus = {span * 0.5f, 0.0f, span * 0.5f};
    // The camera backs off as the grid grows: 25 platforms make 5 columns, a span of 4 and a
    // distance of 11.2.
    board.cameraPosition = board.focus - LEVEL_FORWARD * (6.0f + span * 1.3f);
    board.smallLily = {-1.0f, -0.21f, 0.3f};
    board.largeLily = {span + 1.0f, -0.21f, span * 0.7f};
    return board;
}

// The size matters only as a ratio, so window units serve as well as drawable pixels when both
// have the same shape.
PerspectiveCamera PlaceholderBoard::Camera(PixelSize drawable) const {
    PerspectiveCamera camera;
    camera.position = cameraPosition;
    camera.LookAt(focus);
    camera.aspect = drawable.height > 0
                        ? static_cast<float>(drawable.width) / static_cast<float>(drawable.height)
                        : 1.0f;
    camera.verticalFovDegrees = WidenedVerticalFov(REFERENCE_FOV, REFERENCE_ASPECT, camera.aspect);
    camera.nearPlane = 0.3f;
    camera.farPlane = 120.0f;
    return camera;
}

void PlaceholderBoard::Draw(Renderer& renderer, art::ArtLibrary& art, float time) const {
    art.Begin();
    float minSum = 1e9f;
    float maxSum = -1e9f;
    for (const PlaceholderPlatform& p : platforms) {
        minSum = std::min(minSum, static_cast<float>(p.cell.x + p.cell.z));
        maxSum = std::max(maxSum, static_cast<float>(p.cell.x + p.cell.z));
    }
    for (const PlaceholderPlatform& p : platforms) {
        const glm::vec3 cell(static_cast<float>(p.cell.x), 0.0f, static_cast<float>(p.cell.z));
        // The platforms arrive in a diagonal wave, each spinning in over half a second.
        const float delay =
            maxSum > minSum ? (cell.x + cell.z - minSum) / (maxSum - minSum) + 0.1f : 0.0f;
        // With cell sums from 0 to 4, a platform at sum 2 waits 0.6 seconds and is in place at
        // 1.1. When the platforms share one diagonal the delay is 0, which also avoids a division
        // by zero.
        const float t = EaseOutSine((time - delay) / 0.5f);
        art::PlatformView view;
        view.position = cell;
        view.look = p.look;
        view.wooden = p.wooden;
        view.appearScale = t;
        view.appearTurnDegrees = 180.0f * (1.0f - t);
        // The cell's share in the phase keeps the foam of neighbouring platforms from pulsing in
        // unison.
        view.foamScale = 1.0f + 0.03f * std::sin(time * 1.7f + cell.x * 1.3f + cell.z * 0.7f);
        view.image = p.image;
        view.imageTurnDegrees = p.imageTurn;
        view.imageColor = p.imageColor;
        view.teleportNumber = p.teleportNumber;
        art.AddPlatform(view);
    }
    art.AddLily(smallLily, false, 35.0f);
    art.AddLily(largeLily, true, -60.0f);
    art::TobbleView tobble;
    tobble.position = {0.0f, 0.03f, 0.0f};
    // A slow breath so the tobble looks alive while it waits.
    tobble.squash = 1.0f + 0.025f * std::sin(time * 2.4f);
    tobble.hat = art::HatKind::Flower;
    art.AddTobble(tobble, 0.03f);
    art.Submit(renderer, focus);
}

std::optional<glm::vec2> PlaceholderBoard::CellScreenPoint(int x, int z, PixelSize window) const {
    const glm::vec3 viewport =
        Camera(window).WorldToViewportPoint({static_cast<float>(x), 0.0f, static_cast<float>(z)});
    if (viewport.z <= 0.0f) return std::nullopt;
    // Viewport y grows upwards and window y downwards: in a window 800 high, a viewport y of 0.75
    // lands at 200.
    return glm::vec2(viewport.x * static_cast<float>(window.width),
                     (1.0f - viewport.y) * static_cast<float>(window.height));
}

}  // namespace vexlo
