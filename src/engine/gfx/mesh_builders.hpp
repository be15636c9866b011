// Generic shapes as CPU meshes, centred on the origin, y up, counter-clockwise outside, unit
// normals, white vertex colours. Closed shapes (box, cylinder with caps, ellipsoid, torus) have
// no holes once coincident vertices are welded.
#pragma once

#include <glm/glm.hpp>

#include "engine/gfx/mesh_data.hpp"

namespace vexlo {

// A box of the given full size whose edges and corners are rounded with `radius`
// (clamped to half the smallest side), `segments` steps per quarter round.
MeshData BuildRoundedBox(const glm::vec3& size, float radius, int segments);

// A cylinder (or a cone, or a frustum) along y from -height/2 to +height/2; caps are optional
// and have their own flat normals.
MeshData BuildCylinder(float bottomRadius, float topRadius, float height, int segments, bool caps = true);

// A flat disc (inner radius 0) or ring in the x-z plane facing +y; uv.x runs around, uv.y outward.
MeshData BuildRing(float innerRadius, float outerRadius, int segments);
inline MeshData BuildDisc(float radius, int segments) { return BuildRing(0.0f, radius, segments); }

// An ellipsoid with the given semi-axes; `rings` from pole to pole, `segments` around y.
MeshData BuildEllipsoid(const glm::vec3& radii, int rings, int segments);
inline MeshData BuildSphere(float radius, int rings, int segments) {
    return BuildEllipsoid(glm::vec3(radius), rings, segments);
}

// A flat grid in the x-z plane facing +y with cellsX by cellsZ cells; uv spans 0..1.
MeshData BuildPlaneGrid(float sizeX, float sizeZ, int cellsX, int cellsZ);

// A torus around the y axis.
MeshData BuildTorus(float majorRadius, float minorRadius, int majorSegments, int minorSegments);

}  // namespace vexlo
