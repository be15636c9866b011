// Triangle meshes on the CPU: what the builders make, what the art layer composes, what Mesh uploads.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace vexlo {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // counter-clockwise triangles seen from outside

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Appends `other`, offsetting its indices.
    void Append(const MeshData& other);
    // Moves positions by `transform` and normals by its inverse transpose.
    void Transform(const glm::mat4& transform);
    void SetColor(const glm::vec4& color);
};

// Returns a copy of `mesh` with the given transform and colour, for composing models in one line.
MeshData Placed(MeshData mesh, const glm::mat4& transform, const glm::vec4& color);

// A copy of `mesh` without the triangles lying wholly below height `y`, and without the vertices
// only they used; the triangles kept stay in their order.
MeshData WithoutTrianglesBelow(const MeshData& mesh, float y);

}  // namespace vexlo
