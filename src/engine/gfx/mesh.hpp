// A mesh on the GPU: one vertex array with a vertex and an index buffer. Vertex inputs sit at
// fixed locations so any shader can draw any mesh.
#pragma once

#include <glm/glm.hpp>

#include "engine/gfx/mesh_data.hpp"

namespace vexlo {

enum VertexAttribute : unsigned {
    POSITION_ATTRIBUTE = 0,  // vec3
    NORMAL_ATTRIBUTE = 1,    // vec3
    UV_ATTRIBUTE = 2,        // vec2
    COLOR_ATTRIBUTE = 3,     // vec4
};

enum class MeshUsage {
    Static,   // uploaded once
    Dynamic,  // re-uploaded often (UI quads, text runs)
};

// A sphere holding every vertex, for culling and shadow fitting.
struct BoundingSphere {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

BoundingSphere ComputeBounds(const MeshData& data);

class Mesh final {
public:
    static Mesh Create(const MeshData& data, MeshUsage usage = MeshUsage::Static);
    Mesh() = default;
    ~Mesh();
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Replaces the vertices and indices, growing the buffers when needed.
    void Update(const MeshData& data);
    // Draws all triangles, or `indexCount` indices from `firstIndex`.
    void Draw() const;
    void Draw(std::size_t firstIndex, std::size_t indexCount) const;

    std::size_t indexCount() const { return indexCount_; }
    const BoundingSphere& bounds() const { return bounds_; }
    bool valid() const { return vertexArray_ != 0; }

private:
    void Release();

    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t indexCount_ = 0;
    std::size_t vertexCapacity_ = 0;
    std::size_t indexCapacity_ = 0;
    MeshUsage usage_ = MeshUsage::Static;
    BoundingSphere bounds_;
};

}  // namespace vexlo
