// Small helpers for composing the game's models in code.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/gfx/mesh_builders.hpp"
#include "engine/gfx/mesh_data.hpp"

namespace vexlo::art {

inline glm::vec4 Rgb(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, a};
}

inline glm::mat4 At(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

inline glm::mat4 Turned(glm::mat4 m, float degrees, glm::vec3 axis) {
    return glm::rotate(m, glm::radians(degrees), axis);
}

// The upper half of an ellipsoid, its open side squashed flat onto y = 0.
inline MeshData HalfDome(glm::vec3 radii, int rings, int segments) {
    MeshData dome = BuildEllipsoid(radii, rings, segments);
    for (Vertex& v : dome.vertices) v.position.y = std::max(v.position.y, 0.0f);
    return dome;
}

}  // namespace vexlo::art
