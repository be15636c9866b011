/*
 * Reduces a level's cubes to a convex outline on the ground plane, its centre and the radius
 * around that centre that reaches the farthest outline point. QuickHull splits the positions at
 * the leftmost and rightmost ones, and HullSet recursively inserts outer points between their
 * neighbours. The resulting order, clockwise with x to the right and z up, matters: GetCentroid's
 * area sum is positive only for that direction.
 */
#include "core/input/level_area.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vexlo {

namespace {

// Twice the signed area of triangle ABP in x and z, positive when P lies left of the line from A
// to B. For A (0,0), B (2,0) and P (0,1) it is 2.
float Cross(const Vector3& A, const Vector3& B, const Vector3& P) {
    return (B.x - A.x) * (P.z - A.z) - (B.z - A.z) * (P.x - A.x);
}

// Removes the first element equal to `point`, if any.
void RemoveFirst(std::vector<Vector3>& points, const Vector3& point) {
    const auto at = std::find(points.begin(), points.end(), point);
    if (at != points.end()) points.erase(at);
}

std::ptrdiff_t IndexOf(const std::vector<Vector3>& points, const Vector3& point) {
    return std::find(points.begin(), points.end(), point) - points.begin();
}

}  // namespace

void LevelArea::CalculateHullPointsCenterAndRadius(const std::vector<SimpleCubeDescriptor>& cubes) {
    constexpr float FLOAT_MAX = std::numeric_limits<float>::max();
    allLevelPositions.clear();
    float minX = FLOAT_MAX;
    float minZ = FLOAT_MAX;
    float maxX = -FLOAT_MAX;
    float maxZ = -FLOAT_MAX;
    for (const SimpleCubeDescriptor& cube : cubes) {
        const Vector3 position{static_cast<float>(cube.p.x), static_cast<float>(cube.p.y),
                               static_cast<float>(cube.p.z)};
        allLevelPositions.push_back(position);
        minX = std::min(minX, position.x);
        minZ = std::min(minZ, position.z);
        maxX = std::max(maxX, position.x);
        maxZ = std::max(maxZ, position.z);
    }

    std::vector<Vector3> hull;
    // Cubes in one row or column enclose no area, so the midpoint replaces the centroid: x from 0
    // to 4 at z 2 gives centre (2, 0, 2) and radius 2. A single cube gives two equal points and
    // radius 0. With no cubes the limits stay unequal, and the other branch yields an empty hull,
    // a zero centre and radius 0.
    if (minX == maxX || minZ == maxZ) {
        const Vector3 first{minX, 0, minZ};
        const Vector3 last{maxX, 0, maxZ};
        hull = {first, last};
        center = (first + last) * 0.5f;
        // The qualified name is needed because the member Distance takes three points and hides
        // this one.
        radius = vexlo::Distance(first, center);
    } else {
        hull = QuickHull(allLevelPositions);
        center = GetCentroid(hull);
        radius = GetRadius(center, hull);
    }
    hullPoints = std::move(hull);
}

std::vector<Vector3> LevelArea::QuickHull(const std::vector<Vector3>& pointsOfTheSet) {
    if (pointsOfTheSet.size() < 3) return pointsOfTheSet;
    std::vector<Vector3> points = pointsOfTheSet;
    Vector3 A = points[0];
    Vector3 B = points[0];
    for (const Vector3& point : points) {
        if (point.x < A.x) A = point;
        if (point.x > B.x) B = point;
    }
    std::vector<Vector3> hull = {A, B};
    RemoveFirst(points, A);
    RemoveFirst(points, B);

    std::vector<Vector3> upper;
    std::vector<Vector3> lower;
    for (const Vector3& point : points) {
        (Vector3Location(A, B, point) == 1 ? upper : lower).push_back(point);
    }
    // The first call inserts before B and the second before A, which sits at the front, so the
    // list reads lower side, A, upper side, B and closes into a loop.
    HullSet(A, B, upper, hull);
    HullSet(B, A, lower, hull);
    return hull;
}

void LevelArea::HullSet(const Vector3& A, const Vector3& B, std::vector<Vector3>& set,
                        std::vector<Vector3>& hull) {
    // Looked up on each call because earlier insertions shift B. New points go right before it,
    // which keeps the outline in order.
    const std::ptrdiff_t insertAt = IndexOf(hull, B);
    if (set.empty()) return;
    if (set.size() == 1) {
        hull.insert(hull.begin() + insertAt, set.front());
        set.clear();
        return;
    }
    std::size_t farthest = 0;
    float farthestDistance = -1;
    for (std::size_t k = 0; k < set.size(); ++k) {
        const float distance = Distance(A, B, set[k]);
        if (distance > farthestDistance) {
            farthestDistance = distance;
            farthest = k;
        }
    }
    const Vector3 P = set[farthest];
    set.erase(set.begin() + static_cast<std::ptrdiff_t>(farthest));
    hull.insert(hull.begin() + insertAt, P);

    std::vector<Vector3> leftOfAP;
    std::vector<Vector3> leftOfPB;
    // Points left of neither new edge lie inside triangle APB or on its border and are dropped, so
    // the sets shrink with each recursion.
    for (const Vector3& point : set) {
        if (Vector3Location(A, P, point) == 1) leftOfAP.push_back(point);
        if (Vector3Location(P, B, point) == 1) leftOfPB.push_back(point);
    }
    HullSet(A, P, leftOfAP, hull);
    HullSet(P, B, leftOfPB, hull);
}

Vector3 LevelArea::GetCentroid(const std::vector<Vector3>& polygon) {
    if (polygon.size() == 2) return (polygon[0] + polygon[1]) * 0.5f;
    const std::size_t n = polygon.size();
    float sum = 0;
    float sx = 0;
    float sz = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3& pi = polygon[i];
        const Vector3& pj = polygon[i == 0 ? n - 1 : i - 1];
        // Shoelace term of the edge from the previous point. For the unit square (0,0), (0,1),
        // (1,1), (1,0) the sum is 2 and sx is 3, so the centre's x is 3 / 6 = 0.5.
        const float c = pi.x * pj.z - pj.x * pi.z;
        sum += c;
        sx += c * (pi.x + pj.x);
        sz += c * (pi.z + pj.z);
    }
    if (n > 0 && sum >= 1e-7f) return {sx / (3 * sum), 0, sz / (3 * sum)};
    return {};
}

float LevelArea::GetRadius(const Vector3& center, const std::vector<Vector3>& polygon) {
    float largest = 0;
    for (const Vector3& point : polygon) largest = std::max(largest, (point - center).SqrMagnitude());
    return std::sqrt(largest);
}

// This is the distance from line AB multiplied by the length of AB. HullSet compares values for
// one AB at a time, so the division can be left out.
float LevelArea::Distance(const Vector3& A, const Vector3& B, const Vector3& C) {
    return std::fabs(Cross(A, B, C));
}

// Points exactly on the line count as -1, so HullSet leaves them out of both new sets, while
// QuickHull puts them in the lower one.
int LevelArea::Vector3Location(const Vector3& A, const Vector3& B, const Vector3& P) {
    return Cross(A, B, P) > 0 ? 1 : -1;
}

}  // namespace vexlo
