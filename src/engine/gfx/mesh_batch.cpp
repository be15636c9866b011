/*
 * Gathers transformed pieces in one CPU mesh and sends them to a single GPU mesh: Clear, then Add
 * per piece, then Upload; Clear leaves the last uploaded mesh as it was.
 */
#include "engine/gfx/mesh_batch.hpp"

namespace vexlo {

void MeshBatch::Clear() {
    data_.vertices.clear();
    data_.indices.clear();
}

void MeshBatch::Add(const MeshData& piece, const glm::mat4& transform, const glm::vec4& tint, const glm::vec4& uvRect) {
    const auto offset = static_cast<std::uint32_t>(data_.vertices.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // With uvRect (0.5, 0, 1, 0.5) the scale is (0.5, 0.5), so a uv of (1, 1) lands on (1, 0.5).
    const glm::vec2 uvScale(uvRect.z - uvRect.x, uvRect.w - uvRect.y);
    for (const Vertex& v : piece.vertices) {
        Vertex out = v;
        out.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        const float length = glm::length(n);
        out.normal = length > 0.0f ? n / length : v.normal;
        out.color = v.color * tint;
        out.uv = glm::vec2(uvRect.x, uvRect.y) + v.uv * uvScale;
        data_.vertices.push_back(out);
    }
    // A mirroring transform reverses the winding, so the last two corners of each triangle are
    // swapped to keep its front side.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t i = 0; i + 2 < piece.indices.size(); i += 3) {
        data_.indices.push_back(piece.indices[i] + offset);
        data_.indices.push_back(piece.indices[mirrored ? i + 2 : i + 1] + offset);
        data_.indices.push_back(piece.indices[mirrored ? i + 1 : i + 2] + offset);
    }
}

const Mesh& MeshBatch::Upload() {
    if (!mesh_.valid()) {
        mesh_ = Mesh::Create(data_, MeshUsage::Dynamic);
    } else {
        mesh_.Update(data_);
    }
    return mesh_;
}

}  // namespace vexlo
