/*
 * Puts CPU vertices and indices into GL buffers and draws them as indexed triangles. Create makes
 * the GL names and records the vertex layout, then hands the data to Update, which also serves
 * later changes and refreshes the index count and bounds. A non-zero vertexArray_ marks a mesh
 * that owns GL objects; Update, Draw and Release do nothing without it. Moves pass that ownership
 * on, so each set of names is deleted once.
 */
#include "engine/gfx/mesh.hpp"

#include <epoxy/gl.h>

#include <cstddef>
#include <utility>

namespace vexlo {

BoundingSphere ComputeBounds(const MeshData& data) {
    if (data.vertices.empty()) return {};
    glm::vec3 low = data.vertices.front().position;
    glm::vec3 high = low;
    for (const Vertex& v : data.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    // The centre is the middle of the bounding box, so the radius has to be measured in a second
    // pass: vertices at x = 0 and x = 4 give centre 2 and radius 2.
    BoundingSphere sphere{(low + high) * 0.5f, 0.0f};
    for (const Vertex& v : data.vertices) sphere.radius = glm::max(sphere.radius, glm::length(v.position - sphere.center));
    return sphere;
}

Mesh Mesh::Create(const MeshData& data, MeshUsage usage) {
    Mesh mesh;
    mesh.usage_ = usage;
    glGenVertexArrays(1, &mesh.vertexArray_);
    glGenBuffers(1, &mesh.vertexBuffer_);
    glGenBuffers(1, &mesh.indexBuffer_);
    glBindVertexArray(mesh.vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer_);
    // The element buffer binding is stored in the bound vertex array, so the array must be bound
    // first; Draw then needs to bind only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(POSITION_ATTRIBUTE);
    glVertexAttribPointer(POSITION_ATTRIBUTE, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(NORMAL_ATTRIBUTE);
    glVertexAttribPointer(NORMAL_ATTRIBUTE, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(UV_ATTRIBUTE);
    glVertexAttribPointer(UV_ATTRIBUTE, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(COLOR_ATTRIBUTE);
    glVertexAttribPointer(COLOR_ATTRIBUTE, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    mesh.Update(data);
    glBindVertexArray(0);
    return mesh;
}

void Mesh::Update(const MeshData& data) {
    if (vertexArray_ == 0) return;
    const GLenum hint = usage_ == MeshUsage::Dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(vertexArray_);
    // Unlike the index buffer, GL_ARRAY_BUFFER is not part of the vertex array's state and has to
    // be bound separately.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto vertexBytes = static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex));
    // Dynamic buffers are reallocated only to grow: with room for 400 vertices, an update of 100
    // overwrites the front and the capacity stays 400. Static ones are allocated to the exact size
    // each time.
    if (data.vertices.size() > vertexCapacity_ || usage_ == MeshUsage::Static) {
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, data.vertices.data(), hint);
        vertexCapacity_ = data.vertices.size();
    } else if (vertexBytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, data.vertices.data());
    }
    const auto indexBytes = static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t));
    if (data.indices.size() > indexCapacity_ || usage_ == MeshUsage::Static) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, data.indices.data(), hint);
        indexCapacity_ = data.indices.size();
    } else if (indexBytes > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, data.indices.data());
    }
    glBindVertexArray(0);
    indexCount_ = data.indices.size();
    bounds_ = ComputeBounds(data);
}

void Mesh::Draw() const { Draw(0, indexCount_); }

void Mesh::Draw(std::size_t firstIndex, std::size_t indexCount) const {
    if (vertexArray_ == 0 || indexCount == 0) return;
    glBindVertexArray(vertexArray_);
    // With an element buffer bound the pointer argument is a byte offset: firstIndex 6 starts at
    // byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
    glBindVertexArray(0);
}

void Mesh::Release() {
    if (vertexArray_ == 0) return;
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
}

Mesh::~Mesh() { Release(); }

// The source keeps its counts and bounds but its names become 0, so its destructor deletes nothing
// and its Draw returns early.
Mesh::Mesh(Mesh&& other) noexcept
    : vertexArray_(std::exchange(other.vertexArray_, 0)), vertexBuffer_(std::exchange(other.vertexBuffer_, 0)),
      indexBuffer_(std::exchange(other.indexBuffer_, 0)), indexCount_(other.indexCount_),
      vertexCapacity_(other.vertexCapacity_), indexCapacity_(other.indexCapacity_), usage_(other.usage_),
      bounds_(other.bounds_) {}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this != &other) {
        // Frees the GL objects held so far, whose names would be lost once overwritten.
        Release();
        vertexArray_ = std::exchange(other.vertexArray_, 0);
        vertexBuffer_ = std::exchange(other.vertexBuffer_, 0);
        indexBuffer_ = std::exchange(other.indexBuffer_, 0);
        indexCount_ = other.indexCount_;
        vertexCapacity_ = other.vertexCapacity_;
        indexCapacity_ = other.indexCapacity_;
        usage_ = other.usage_;
        bounds_ = other.bounds_;
    }
    return *this;
}

}  // namespace vexlo
