// The board the game scene shows until the level screen arrives: the platforms, marks and
// instructions of a level description drawn with the game's art, arriving in a diagonal wave, the
// tobble waiting on the start platform, framed by the description's camera.
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "core/level/level_description.hpp"
#include "engine/gfx/camera.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/platform/window.hpp"
#include "game/art/art_library.hpp"

namespace vexlo {

struct PlaceholderPlatform {
    IntVector3 cell;
    art::PlatformLook look = art::PlatformLook::Plain;
    bool wooden = false;
    bool teleport = false;
    CubeInstruction instruction = CubeInstruction::None;
    art::TopImage image = art::TopImage::None;
    float imageTurn = 0.0f;
    glm::vec4 imageColor{0.25f, 0.3f, 0.42f, 1.0f};
    int teleportNumber = 0;
};

struct PlaceholderBoard {
    std::vector<PlaceholderPlatform> platforms;  // the start platform first
    glm::vec3 smallLily{0.0f};
    glm::vec3 largeLily{0.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 focus{0.0f};

    // The board of a description, start platform included.
    static PlaceholderBoard FromDescription(const LevelDescription& level);
    // `count` platforms in a square-ish grid with every look and image (for benchmarks).
    static PlaceholderBoard Grid(int count);

    PerspectiveCamera Camera(PixelSize drawable) const;
    // Draws the board as it is `time` seconds after the scene started.
    void Draw(Renderer& renderer, art::ArtLibrary& art, float time) const;
    // The window point of a cell's top; none for a point behind the camera.
    std::optional<glm::vec2> CellScreenPoint(int x, int z, PixelSize window) const;
};

}  // namespace vexlo
