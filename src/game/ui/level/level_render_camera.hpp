// The renderer's camera for the level's camera: where it stands, its fixed viewing direction and
// its field of view, so the picture and the board's input see the same world.
#pragma once

#include "core/input/camera_controller.hpp"
#include "engine/gfx/camera.hpp"

namespace vexlo {

// `aspect` is the drawable's width over its height.
PerspectiveCamera LevelRenderCamera(const CameraController& camera, float aspect);

}  // namespace vexlo
