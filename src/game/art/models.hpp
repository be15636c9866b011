// The game's models as CPU meshes, built from the engine's shapes. Units are cells: a platform
// fills most of one cell and its top face is at y = 0, where the tobble stands.
#pragma once

#include <glm/glm.hpp>

#include "engine/gfx/mesh_data.hpp"

namespace vexlo::art {

// Height of the still water surface; platforms rise above it, lilies float on it.
inline constexpr float WATER_LEVEL = -0.3f;
// Height of a platform's top image above its top face.
inline constexpr float TOP_IMAGE_HEIGHT = 0.032f;

// Stone column in white (tinted by its material), its top at y = 0 and its foot deep in the water.
MeshData StonePlatformBody();
// The coloured slab on top of a stone platform that shows its look (plain, start, end, stepped on).
MeshData PlatformCap();
// A wooden post with a deck of planks, in its own wood colours.
MeshData WoodenPlatform();
// A soft ring of foam around a platform at the water line, alpha fading outward.
MeshData FoamRing();
// The ring's fading outer part alone, without its solid inner band (which lies inside a stone
// column's sides).
MeshData FoamFade();
// A flat ring in the x-z plane between two rounded squares (superellipses of the given exponent;
// 2 is a circle), its colour and alpha going from `inner` to `outer`.
MeshData SquircleRing(float innerHalf, float outerHalf, float exponent, int segments, glm::vec4 inner,
                      glm::vec4 outer);
// A floating leaf with a notch; `large` adds a small blossom.
MeshData LilyPad(bool large);
// The water: a grid wide enough for any view of a board, in `color` with faint patches.
MeshData WaterSurface(float size, const glm::vec4& color);
// A unit square facing up, image top toward +z, for platform top images.
MeshData TopImageQuad(float size);
// The tobble, in parts so that its ears and eyes can move. Its feet are at the origin, its face
// toward +z. The fur parts are white (the body colour comes from the tint); the others keep
// their own colours.
// Fur: body, feet, arms and tail.
MeshData TobbleFur();
// Cheeks, nose and belly.
MeshData TobbleFace();
// One ear with its base at the origin, pointing up, and its pink inside facing +z.
MeshData TobbleEarFur();
MeshData TobbleEarInner();
// An open eye around the origin, looking along +z, and the lid line of a shut one.
MeshData TobbleEye();
MeshData TobbleClosedEye();
// Where an ear sits on the head: `side` -1 for the one toward -x, +1 for the other; a positive
// flop turns it further out and down.
glm::mat4 TobbleEarTransform(float side, float flopDegrees);
// Where an eye sits, squeezed to `openness` (1 open, 0 shut) about its middle.
glm::mat4 TobbleEyeTransform(float side, float openness);
// Where a hat sits, relative to the tobble's feet, facing +z.
glm::mat4 TobbleHatSlot();
// One splash droplet.
MeshData Droplet();

}  // namespace vexlo::art
