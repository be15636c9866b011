/*
 * Joins, moves, recolours and trims triangle meshes on the CPU while keeping their indices,
 * normals and winding consistent.
 */
#include "engine/gfx/mesh_data.hpp"

namespace vexlo {

void MeshData::Append(const MeshData& other) {
    // Must be read before the insert: appending to 4 vertices turns the other mesh's index 2 into
    // 6.
    const auto offset = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    indices.reserve(indices.size() + other.indices.size());
    for (std::uint32_t index : other.indices) indices.push_back(index + offset);
}

void MeshData::Transform(const glm::mat4& transform) {
    // Under uneven scaling normals need the inverse transpose to stay perpendicular to their
    // surface; the 3x3 part leaves out the translation.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns the triangles inside out; swap their winding back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (Vertex& v : vertices) {
        v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        const float length = glm::length(n);
        if (length > 0.0f) v.normal = n / length;
    }
    if (mirrored) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
    }
}

void MeshData::SetColor(const glm::vec4& color) {
    for (Vertex& v : vertices) v.color = color;
}

// Takes the mesh by value, so one piece can be placed many times; color replaces the vertex
// colours, it does not multiply them.
MeshData Placed(MeshData mesh, const glm::mat4& transform, const glm::vec4& color) {
    mesh.Transform(transform);
    mesh.SetColor(color);
    return mesh;
}

MeshData WithoutTrianglesBelow(const MeshData& mesh, float y) {
    constexpr std::uint32_t UNUSED = 0xffffffffu;
    std::vector<std::uint32_t> newIndex(mesh.vertices.size(), UNUSED);
    MeshData kept;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t corners[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
        bool above = false;
        // One corner at or above y keeps the whole triangle, so those crossing the height are not
        // cut.
        for (std::uint32_t c : corners) above = above || mesh.vertices[c].position.y >= y;
        if (!above) continue;
        for (std::uint32_t c : corners) {
            // A vertex is copied at its first use and shared afterwards: a first kept triangle 5,
            // 9, 7 becomes 0, 1, 2, and a later corner 9 is 1 again. Vertices no kept triangle
            // uses are dropped.
            if (newIndex[c] == UNUSED) {
                newIndex[c] = static_cast<std::uint32_t>(kept.vertices.size());
                kept.vertices.push_back(mesh.vertices[c]);
            }
            kept.indices.push_back(newIndex[c]);
        }
    }
    return kept;
}

}  // namespace vexlo
