// The game's models as CPU meshes, built from the engine's shapes. Units are cells: a platform
// fills most of one cell and its top face is at y = 0, where the tobble stands.
#pragma once

#include <glm/glm.hpp>

#include <string_view>

#include "engine/gfx/mesh_data.hpp"

namespace vexlo::art {

// Height of the still water surface; platforms rise above it, lilies float on it.
inline constexpr float WATER_LEVEL = -0.3f;
// Height of a platform's top image above its top face.
inline constexpr float TOP_IMAGE_HEIGHT = 0.032f;

enum class HatKind { None, Cap, Crown, Flower, TopHat, Beanie, PartyHat, Count };
std::string_view HatName(HatKind kind);

// Stone column in white (tinted by its material), its top at y = 0 and its foot deep in the water.
MeshData StonePlatformBody();
// The coloured slab on top of a stone platform that shows its look (plain, start, end, stepped on).
MeshData PlatformCap();
// A wooden post with a deck of planks, in its own wood colours.
MeshData WoodenPlatform();
// A soft ring of foam around a platform at the water line, alpha fading outward.
MeshData FoamRing();
// A floating leaf with a notch; `large` adds a small blossom.
MeshData LilyPad(bool large);
// The water: a grid wide enough for any view of a board, in `color` with faint patches.
MeshData WaterSurface(float size, const glm::vec4& color);
// A unit square facing up, image top toward +z, for platform top images.
MeshData TopImageQuad(float size);
// The tobble's fur in white (the body colour comes from its material): body, ears, feet, tail.
MeshData TobbleFur();
// The parts that keep their own colours: eyes, nose, cheeks, belly.
MeshData TobbleFace();
// Where a hat sits, relative to the tobble's feet, facing +z.
glm::mat4 TobbleHatSlot();
MeshData HatModel(HatKind kind);
// One splash droplet.
MeshData Droplet();

}  // namespace vexlo::art
