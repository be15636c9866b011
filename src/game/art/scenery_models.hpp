// Models of the main menu's scenery, as CPU meshes in their own colours: islands, rocks, reeds,
// bushes and the wooden signs. Each is built around its own origin on the ground (y = 0 there);
// `seed` varies the shape so no two look alike.
#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/gfx/mesh_data.hpp"

namespace vexlo::art {

// An island's outline: radii along x and z, wobbling by `seed`, so decorations can be kept on it.
struct IslandShape {
    glm::vec2 radii{2.0f, 1.5f};
    int seed = 0;
    // The distance from the centre to the shore in direction `angle` (radians from +x toward +z).
    float ShoreRadius(float angle) const;
    // True when the point (relative to the island's centre) is on the grass, `margin` from the
    // shore.
    bool OnGrass(glm::vec2 offset, float margin) const;
};

// Grass on top at y = 0, a sandy beach down to the water `waterDepth` below, and a skirt under it.
MeshData Island(const IslandShape& shape, float waterDepth);
// A soft foam ring along the island's shore, `waterDepth` below its top.
MeshData IslandFoam(const IslandShape& shape, float waterDepth);
// A rounded boulder about `size` across, mossy on top.
MeshData Rock(float size, int seed);
// A clump of reeds with a few cattails, about `size` across.
MeshData Reeds(float size, int seed);
// A round bush of a few leafy balls, about `size` across.
MeshData Bush(float size, int seed);
// A few small flowers on short stems.
MeshData Flowers(float size, int seed);

enum class SignStyle {
    Banner,  // a wide board between two posts
    Arrow,   // a board on one post with a pointed end
};

// A sign's geometry in its own frame: the foot of its post(s) at the origin, x to the right as
// seen from the front, y up, the front facing -z; the board leans back by `leanDegrees`.
struct SignShape {
    SignStyle style = SignStyle::Banner;
    float width = 2.0f;
    float height = 0.8f;
    int pointing = 0;           // Arrow: -1 points left, +1 right
    float boardBottom = 0.75f;  // height of the board's lower edge above the foot
    float postDepth = 0.0f;     // how far the posts reach below the foot (into the water)
    float leanDegrees = 35.0f;

    // The board's frame: origin at its centre, x along its width, y up its face, z out of its back.
    glm::mat4 BoardFrame() const;
    // The face's rectangle in the board's frame (x0, y0, x1, y1), inside the planks' frame and
    // clear of an arrow's point.
    glm::vec4 FaceRect() const;
};

MeshData SignModel(const SignShape& shape);
// The quad the face picture is drawn on, in the sign's frame, uv (0, 0) at its top left.
MeshData SignFaceQuad(const SignShape& shape);

}  // namespace vexlo::art
