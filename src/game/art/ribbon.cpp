/*
 * Turns a list of aged points into a triangle strip in three passes: filter the points, measure
 * the distance along the survivors, then emit a left and right vertex for each and join neighbours
 * with two triangles. Bad arguments or too few usable points give an empty mesh.
 */
#include "game/art/ribbon.hpp"

#include <algorithm>
#include <cmath>

namespace vexlo::art {

MeshData BuildRibbon(const std::vector<TrailPoint>& points, float width, float maxAge,
                     const glm::vec4& color, const glm::vec3& normal) {
    MeshData mesh;
    if (maxAge <= 0.0f || glm::length(normal) <= 0.0f) return mesh;
    const glm::vec3 n = glm::normalize(normal);
    // Keep the fresh points, dropping those that sit on top of the previous one.
    std::vector<TrailPoint> kept;
    for (const TrailPoint& point : points) {
        if (point.age >= maxAge || point.age < 0.0f) continue;
        // Distances are compared without their part along the normal, because two points stacked
        // along it would give no sideways direction.
        const glm::vec3 flat = point.position - n * glm::dot(point.position, n);
        if (!kept.empty()) {
            const glm::vec3 previous = kept.back().position - n * glm::dot(kept.back().position, n);
            if (glm::length(flat - previous) < 1e-5f) continue;
        }
        kept.push_back(point);
    }
    if (kept.size() < 2) return mesh;

    float total = 0.0f;
    std::vector<float> along(kept.size(), 0.0f);
    for (std::size_t i = 1; i < kept.size(); ++i) {
        total += glm::length(kept[i].position - kept[i - 1].position);
        along[i] = total;
    }
    // The spacing filter gives the first kept point a usable tangent, so this zero is replaced
    // before it can be reused.
    glm::vec3 lastSide(0.0f);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const glm::vec3 before = kept[i > 0 ? i - 1 : i].position;
        const glm::vec3 after = kept[i + 1 < kept.size() ? i + 1 : i].position;
        glm::vec3 tangent = after - before;
        tangent -= n * glm::dot(tangent, n);
        glm::vec3 side = glm::cross(n, tangent);
        const float length = glm::length(side);
        // A point where the trail doubles back keeps the previous side rather than flipping.
        side = length > 1e-6f ? side / length : lastSide;
        lastSide = side;
        const float fresh = 1.0f - kept[i].age / maxAge;
        // At half of maxAge, fresh is 0.5: the strip keeps 0.3 + 0.35 = 65% of its width and, by
        // the square below, 25% of its alpha.
        const float half = 0.5f * width * (0.3f + 0.7f * fresh);
        const glm::vec4 c(glm::vec3(color), color.a * fresh * fresh);
        const float u = total > 0.0f ? along[i] / total : 0.0f;
        mesh.vertices.push_back({kept[i].position - side * half, n, {u, 0.0f}, c});
        mesh.vertices.push_back({kept[i].position + side * half, n, {u, 1.0f}, c});
    }
    for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(kept.size()); ++i) {
        // Point i owns vertices 2i and 2i + 1, so the loop stops one point early to have a next
        // pair.
        const std::uint32_t a = i * 2;
        // The side is n x tangent, so (right, left, next left) turns about n counter-clockwise.
        mesh.indices.insert(mesh.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    return mesh;
}

}  // namespace vexlo::art
