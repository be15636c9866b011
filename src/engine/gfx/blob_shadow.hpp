// Soft blob shadows: a dark, soft-edged shape laid on a horizontal surface where a caster's
// shadow falls along the light. They cost one small blended quad each (a shadow map costs a
// second pass and a filtered lookup on every pixel, more than a software rasteriser can spare).
#pragma once

#include <glm/glm.hpp>

#include "engine/gfx/image.hpp"

namespace vexlo {

// The transform that puts a unit quad in the x-z plane (1 x 1, centred) where the shadow of
// `casterPoint` falls on the plane y = surfaceY, scaled to `size` and spread a little with height.
glm::mat4 BlobShadowTransform(const glm::vec3& directionToLight, const glm::vec3& casterPoint, float surfaceY,
                              const glm::vec2& size);

// How dark a blob is for a caster `height` above the surface: full at 0, fading with height.
float BlobShadowOpacity(float height, float baseOpacity);

// White with an alpha shape: a rounded rectangle of corner radius `roundness` (0 square, 0.5
// ellipse, as a share of the side) whose edge fades over `softness` (share of the side).
Image SoftShapeImage(int size, float roundness, float softness);

}  // namespace vexlo
