// The platform top images, drawn by code as white shapes on transparent pixels so a material
// colour tints them: arrow (points to the top of the image, which lies toward +z on the
// platform), jump, rewind, teleport, and the teleporter number plates. The shapes are shared with
// the interface icons of the instruction picker.
#pragma once

#include "engine/gfx/image.hpp"
#include "game/art/shape_canvas.hpp"

namespace vexlo::art {

Field ArrowShape();
Field JumpShape();
Field RewindShape();
Field TeleportShape();
// A digit 0..9 in a stroke font fitting the unit square; other values draw nothing.
Field DigitShape(int digit);

Image ArrowImage(int size);
Image JumpImage(int size);
Image RewindImage(int size);
Image TeleportImage(int size);
// A dark disc holding the white digit `number` (0..9; other values give the disc alone).
Image NumberPlateImage(int number, int size);
// A soft speckled stone tone around white, tiling, for platform bodies.
Image StoneImage(int size);

}  // namespace vexlo::art
