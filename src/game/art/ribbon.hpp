// The swipe trail: a flat strip following a list of points, thinner and fainter as they age.
#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/gfx/mesh_data.hpp"

namespace vexlo::art {

struct TrailPoint {
    glm::vec3 position{0.0f};
    float age = 0.0f;  // seconds since the finger passed here
};

// A strip through `points` (oldest first) lying across `normal` (up for a trail on the board,
// +z for one on the screen). Fresh points are `width` wide in `color`; width and alpha shrink
// with age and reach nothing at `maxAge`, and points that old are left out. uv.x runs along the
// strip 0..1, uv.y across it 0..1, for a soft-edged texture. Triangles face `normal`.
MeshData BuildRibbon(const std::vector<TrailPoint>& points, float width, float maxAge,
                     const glm::vec4& color, const glm::vec3& normal = {0.0f, 1.0f, 0.0f});

}  // namespace vexlo::art
