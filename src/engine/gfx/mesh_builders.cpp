/*
 * Builds shapes by sampling a surface on a grid of two parameters, storing the vertices row by row
 * and joining neighbours by index arithmetic; cylinder caps are fans around a centre vertex
 * instead. The cylinder side, ring, ellipsoid and torus repeat their first column at the end,
 * because the uv differs there (0 and 1) though the position is the same. Counts too small to make
 * a shape are raised, not rejected. The index loops rely on the order in which vertices are
 * pushed, so the two must change together.
 */
#include "engine/gfx/mesh_builders.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vexlo {

namespace {

constexpr float TAU = glm::two_pi<float>();

// Two triangles for the quad a-b-c-d given counter-clockwise.
void AddQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // Splits along the diagonal a-c; both triangles keep the quad's winding.
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// Grid coordinates along one axis of a rounded box: the rounded start, the flat middle, the rounded end.
std::vector<float> RoundedAxis(float half, float radius, int segments) {
    std::vector<float> values;
    // Half 1, radius 0.25 and 2 segments give inner 0.75 and the values -1, -0.927, -0.75, 0.75,
    // 0.927, 1.
    const float inner = half - radius;
    for (int i = 0; i <= segments; ++i) {
        values.push_back(-inner - radius * std::cos(glm::half_pi<float>() * static_cast<float>(i) / segments));
    }
    for (int i = segments; i >= 0; --i) {
        values.push_back(inner + radius * std::cos(glm::half_pi<float>() * static_cast<float>(i) / segments));
    }
    // Without rounding the values above are all -half or half, so the two ends are enough.
    if (radius <= 0.0f) values = {-half, half};
    // A radius of half the side leaves no flat middle; its two edge values coincide.
    values.erase(std::unique(values.begin(), values.end(), [](float a, float b) { return std::abs(a - b) < 1e-6f; }),
                 values.end());
    return values;
}

}  // namespace

// Each face is a grid on the sharp box whose points are then pulled in to distance radius from the
// inner box. Neighbouring faces compute the same positions along a shared edge but keep their own
// vertices, since uvs are per face.
MeshData BuildRoundedBox(const glm::vec3& size, float radius, int segments) {
    const glm::vec3 half = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    segments = std::max(1, segments);
    const glm::vec3 inner = half - glm::vec3(radius);
    const std::vector<float> axes[3] = {RoundedAxis(half.x, radius, segments), RoundedAxis(half.y, radius, segments),
                                        RoundedAxis(half.z, radius, segments)};
    MeshData mesh;
    // Each face: the normal axis n and two in-plane axes u, v with u x v pointing outward.
    struct Face {
        int n, u, v;
        float sign;
    };
    // The row {0, 2, 1, -1}, for example, is the -x face, as z cross y is -x. Swapping u and v in
    // a row would turn that face inside out.
    const Face faces[6] = {{0, 1, 2, 1}, {0, 2, 1, -1}, {1, 2, 0, 1}, {1, 0, 2, -1}, {2, 0, 1, 1}, {2, 1, 0, -1}};
    for (const Face& face : faces) {
        const std::vector<float>& us = axes[face.u];
        const std::vector<float>& vs = axes[face.v];
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (std::size_t j = 0; j < vs.size(); ++j) {
            for (std::size_t i = 0; i < us.size(); ++i) {
                glm::vec3 p;
                p[face.n] = face.sign * half[face.n];
                p[face.u] = us[i];
                p[face.v] = vs[j];
                // Pull the point onto the rounded surface around the inner box.
                const glm::vec3 core = glm::clamp(p, -inner, inner);
                // On the flat part p and core differ along n alone, so the point stays put; at a
                // corner the offset is (r, r, r), which gets shortened from r * sqrt(3) to r.
                glm::vec3 normal = p - core;
                const float length = glm::length(normal);
                normal = length > 1e-7f ? normal / length : glm::vec3(0.0f);
                // With radius 0 the point lies on the inner box and has no offset to normalise, so
                // the face axis serves as the normal.
                if (length <= 1e-7f) normal[face.n] = face.sign;
                Vertex vertex;
                vertex.position = radius > 0.0f ? core + normal * radius : p;
                vertex.normal = radius > 0.0f ? normal : glm::vec3(0.0f);
                if (radius <= 0.0f) vertex.normal[face.n] = face.sign;
                // Taken from the sharp grid, not the rounded position, so uv still runs from 0 to
                // 1 over the face.
                vertex.uv = {(us[i] + half[face.u]) / size[face.u], (vs[j] + half[face.v]) / size[face.v]};
                mesh.vertices.push_back(vertex);
            }
        }
        const auto columns = static_cast<std::uint32_t>(us.size());
        for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
            for (std::uint32_t i = 0; i + 1 < columns; ++i) {
                // The next vertex along u is one further on, the next along v a whole row of
                // columns.
                const std::uint32_t a = first + j * columns + i;
                AddQuad(mesh, a, a + 1, a + 1 + columns, a + columns);
            }
        }
    }
    return mesh;
}

MeshData BuildCylinder(float bottomRadius, float topRadius, float height, int segments, bool caps) {
    segments = std::max(3, segments);
    MeshData mesh;
    const float h = height * 0.5f;
    // The side's normal leans by the slope between the two radii.
    const float slope = height > 0.0f ? (bottomRadius - topRadius) / height : 0.0f;
    for (int i = 0; i <= segments; ++i) {
        const float angle = TAU * static_cast<float>(i) / segments;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // For radii 2 and 1 and height 2 the slope is 0.5, and the normal (1, 0.5) is
        // perpendicular to the side's run of (-1, 2).
        const glm::vec3 normal = glm::normalize(glm::vec3(c, slope, s));
        const float u = static_cast<float>(i) / segments;
        mesh.vertices.push_back({{bottomRadius * c, -h, bottomRadius * s}, normal, {u, 0.0f}, glm::vec4(1.0f)});
        mesh.vertices.push_back({{topRadius * c, h, topRadius * s}, normal, {u, 1.0f}, glm::vec4(1.0f)});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        // Vertices come in bottom, top pairs, one pair per angle: for i = 3 the corners are b0 =
        // 6, t0 = 7, b1 = 8 and t1 = 9.
        const std::uint32_t b0 = i * 2;
        const std::uint32_t t0 = b0 + 1;
        const std::uint32_t b1 = b0 + 2;
        const std::uint32_t t1 = b0 + 3;
        // Angles grow from +x toward +z, which is clockwise seen from above; wind accordingly.
        if (bottomRadius > 0.0f) mesh.indices.insert(mesh.indices.end(), {b0, t0, b1});
        // A radius of 0 puts both points of that end in one place, so its triangle would have no
        // area; a cone keeps one triangle per segment.
        if (topRadius > 0.0f) mesh.indices.insert(mesh.indices.end(), {b1, t0, t1});
    }
    if (!caps) return mesh;
    for (int side = 0; side < 2; ++side) {
        const float radius = side == 0 ? bottomRadius : topRadius;
        if (radius <= 0.0f) continue;
        const float y = side == 0 ? -h : h;
        const glm::vec3 normal(0.0f, side == 0 ? -1.0f : 1.0f, 0.0f);
        const auto center = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}, glm::vec4(1.0f)});
        for (int i = 0; i < segments; ++i) {
            const float angle = TAU * static_cast<float>(i) / segments;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            mesh.vertices.push_back({{radius * c, y, radius * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s}, glm::vec4(1.0f)});
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            const std::uint32_t a = center + 1 + i;
            // The last slice wraps to the first rim vertex: with 8 segments, i = 7 joins rim
            // points 7 and 0. No repeated vertex is needed, as the cap's uv is a flat projection
            // that agrees at both ends.
            const std::uint32_t b = center + 1 + (i + 1) % static_cast<std::uint32_t>(segments);
            // Growing angles wind to face -y, as x cross z is -y, which suits the bottom; the top
            // swaps its two rim points.
            if (side == 0) {
                mesh.indices.insert(mesh.indices.end(), {center, a, b});
            } else {
                mesh.indices.insert(mesh.indices.end(), {center, b, a});
            }
        }
    }
    return mesh;
}

// Inner and outer points alternate, one pair per angle. For a disc the inner points all lie at the
// centre but keep their separate u values.
MeshData BuildRing(float innerRadius, float outerRadius, int segments) {
    segments = std::max(3, segments);
    MeshData mesh;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (int i = 0; i <= segments; ++i) {
        const float angle = TAU * static_cast<float>(i) / segments;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const float u = static_cast<float>(i) / segments;
        mesh.vertices.push_back({{innerRadius * c, 0.0f, innerRadius * s}, up, {u, 0.0f}, glm::vec4(1.0f)});
        mesh.vertices.push_back({{outerRadius * c, 0.0f, outerRadius * s}, up, {u, 1.0f}, glm::vec4(1.0f)});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        const std::uint32_t i0 = i * 2;
        const std::uint32_t o0 = i0 + 1;
        const std::uint32_t i1 = i0 + 2;
        const std::uint32_t o1 = i0 + 3;
        mesh.indices.insert(mesh.indices.end(), {i0, o1, o0});
        // At inner radius 0, i0 and i1 coincide and this triangle would have no area, so a disc
        // has one triangle per segment.
        if (innerRadius > 0.0f) mesh.indices.insert(mesh.indices.end(), {i0, i1, o1});
    }
    return mesh;
}

MeshData BuildEllipsoid(const glm::vec3& radii, int rings, int segments) {
    rings = std::max(2, rings);
    segments = std::max(3, segments);
    MeshData mesh;
    // The normal of an ellipsoid follows p / radii^2, not p: with radii (2, 1, 1) the point (1.41,
    // 0.71, 0) gets (0.45, 0.89, 0), tilted towards the shorter axis. All three radii must be
    // non-zero.
    const glm::vec3 inverseSquare = 1.0f / (radii * radii);
    // Rows go from the +y pole down to the -y pole, so v falls from 1 to 0.
    for (int r = 0; r <= rings; ++r) {
        const float polar = glm::pi<float>() * static_cast<float>(r) / rings;
        const float y = std::cos(polar);
        const float ring = std::sin(polar);
        for (int s = 0; s <= segments; ++s) {
            const float angle = TAU * static_cast<float>(s) / segments;
            const glm::vec3 unit(ring * std::cos(angle), y, ring * std::sin(angle));
            const glm::vec3 p = unit * radii;
            mesh.vertices.push_back({p, glm::normalize(p * inverseSquare), {static_cast<float>(s) / segments,
                                                                             1.0f - static_cast<float>(r) / rings},
                                     glm::vec4(1.0f)});
        }
    }
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    // The first and last bands give one triangle per segment, the others two: 4 rings of 8
    // segments make 48 triangles.
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * columns + s;
            const std::uint32_t b = a + columns;
            // The pole rows collapse to a point; leave out the triangles that would have no area.
            if (r != 0) mesh.indices.insert(mesh.indices.end(), {a, a + 1, b});
            if (r + 1 != static_cast<std::uint32_t>(rings)) mesh.indices.insert(mesh.indices.end(), {a + 1, b + 1, b});
        }
    }
    return mesh;
}

MeshData BuildPlaneGrid(float sizeX, float sizeZ, int cellsX, int cellsZ) {
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    MeshData mesh;
    for (int z = 0; z <= cellsZ; ++z) {
        for (int x = 0; x <= cellsX; ++x) {
            const float u = static_cast<float>(x) / cellsX;
            const float v = static_cast<float>(z) / cellsZ;
            // Subtracting 0.5 centres the grid: a sizeX of 4 spans x from -2 to 2.
            mesh.vertices.push_back({{(u - 0.5f) * sizeX, 0.0f, (v - 0.5f) * sizeZ}, {0, 1, 0}, {u, v}, glm::vec4(1.0f)});
        }
    }
    const auto columns = static_cast<std::uint32_t>(cellsX + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cellsZ); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cellsX); ++x) {
            const std::uint32_t a = z * columns + x;
            // With 2 cells across, a row has 3 vertices, so cell (1, 1) has the corners 4, 7, 8,
            // 5; going along z first makes it face +y.
            AddQuad(mesh, a, a + columns, a + columns + 1, a + 1);
        }
    }
    return mesh;
}

MeshData BuildTorus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    majorSegments = std::max(3, majorSegments);
    minorSegments = std::max(3, minorSegments);
    MeshData mesh;
    for (int i = 0; i <= majorSegments; ++i) {
        const float a = TAU * static_cast<float>(i) / majorSegments;
        const glm::vec3 around(std::cos(a), 0.0f, std::sin(a));
        for (int j = 0; j <= minorSegments; ++j) {
            const float b = TAU * static_cast<float>(j) / minorSegments;
            // around and the y axis are perpendicular unit vectors, so this has unit length
            // without normalising and points straight out from the tube's centre line.
            const glm::vec3 normal = around * std::cos(b) + glm::vec3(0.0f, std::sin(b), 0.0f);
            mesh.vertices.push_back({around * majorRadius + normal * minorRadius, normal,
                                     {static_cast<float>(i) / majorSegments, static_cast<float>(j) / minorSegments},
                                     glm::vec4(1.0f)});
        }
    }
    const auto columns = static_cast<std::uint32_t>(minorSegments + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(majorSegments); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(minorSegments); ++j) {
            const std::uint32_t a = i * columns + j;
            // At angle 0 on both circles j moves towards +y and i towards +z; y cross z is +x, so
            // stepping j first faces outward.
            AddQuad(mesh, a, a + 1, a + columns + 1, a + columns);
        }
    }
    return mesh;
}

}  // namespace vexlo
