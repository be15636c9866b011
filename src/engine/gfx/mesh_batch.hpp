// Many small meshes drawn as one: pieces are transformed on the CPU into one dynamic mesh.
// Software GL pays dearly per draw call, so boards of similar pieces go out in one call.
#pragma once

#include <glm/glm.hpp>

#include "engine/gfx/mesh.hpp"
#include "engine/gfx/mesh_data.hpp"

namespace vexlo {

class MeshBatch final {
public:
    void Clear();
    // Adds `piece` moved by `transform`, its vertex colours multiplied by `tint`, and its uvs
    // mapped into the rectangle uvRect = (u0, v0, u1, v1) of an atlas.
    void Add(const MeshData& piece, const glm::mat4& transform, const glm::vec4& tint = glm::vec4(1.0f),
             const glm::vec4& uvRect = {0.0f, 0.0f, 1.0f, 1.0f});
    bool empty() const { return data_.indices.empty(); }
    // Uploads what was added and returns the mesh to draw (with an identity model transform).
    const Mesh& Upload();
    // What the last Upload sent, for a batch kept over frames whose pieces did not change.
    const Mesh& uploaded() const { return mesh_; }

private:
    MeshData data_;
    Mesh mesh_;
};

}  // namespace vexlo
