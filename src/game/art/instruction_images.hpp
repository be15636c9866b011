// The platform top images, drawn by code as white shapes on transparent pixels so a material
// colour tints them: arrow (points to the top of the image, which lies toward +z on the
// platform), jump, rewind, teleport, and the teleporter number plates.
#pragma once

#include "engine/gfx/image.hpp"

namespace vexlo::art {

Image ArrowImage(int size);
Image JumpImage(int size);
Image RewindImage(int size);
Image TeleportImage(int size);
// A dark disc holding the white digit `number` (0..9; other values give the disc alone).
Image NumberPlateImage(int number, int size);
// A soft speckled stone tone around white, tiling, for platform bodies.
Image StoneImage(int size);

}  // namespace vexlo::art
