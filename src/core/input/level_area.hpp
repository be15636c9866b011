// The part of the level plane a level occupies: the convex hull of its platform cells, the hull's
// centroid and the radius around it that the camera keeps its focus within.
#pragma once

#include <vector>

#include "core/level/level_description.hpp"
#include "core/util/vector3.hpp"

namespace vexlo {

class LevelArea final {
public:
    // Sets allLevelPositions, hullPoints, center and radius from the platforms' cells. Points on
    // one row or one column (a single point included) give the two extreme corners as the hull.
    void CalculateHullPointsCenterAndRadius(const std::vector<SimpleCubeDescriptor>& cubes);

    Vector3 center;
    float radius = 0;
    std::vector<Vector3> hullPoints;         // clockwise seen from above (x right, z up)
    std::vector<Vector3> allLevelPositions;  // the cells of the last computation, in list order

    // The hull of a point set in the x-z plane; list order decides ties between equal points.
    static std::vector<Vector3> QuickHull(const std::vector<Vector3>& pointsOfTheSet);
    // Inserts the outer points of `set` (all left of A->B) into hull between A and B.
    static void HullSet(const Vector3& A, const Vector3& B, std::vector<Vector3>& set,
                        std::vector<Vector3>& hull);
    // Area centroid of a clockwise polygon; the midpoint of two points; zero when degenerate.
    static Vector3 GetCentroid(const std::vector<Vector3>& polygon);
    // Largest distance from center to a point of the polygon; 0 when it is empty.
    static float GetRadius(const Vector3& center, const std::vector<Vector3>& polygon);
    // Twice the area of the triangle ABC, for comparing distances from the line AB.
    static float Distance(const Vector3& A, const Vector3& B, const Vector3& C);
    // 1 when P lies left of A->B, -1 when right of it or on it.
    static int Vector3Location(const Vector3& A, const Vector3& B, const Vector3& P);
};

}  // namespace vexlo
