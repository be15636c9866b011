/*
 * Checks how a level's platforms are reduced to a hull, a centre and a radius. Cubes and Points
 * build the input and the expected points from short cell lists, and a table runs the whole
 * calculation on ordinary and degenerate levels. The other tests reuse an area, repeat cells, or
 * call the static geometry helpers directly. Hull lists are compared exactly and in order, so a
 * change of starting point or winding fails even when the shape is the same.
 */
#include "core/input/level_area.hpp"

#include <gtest/gtest.h>

#include "core/level/level_serializer.hpp"
#include "core/util/rounding.hpp"

namespace vexlo {
namespace {

struct Cell {
    int x;
    int z;
};

// Only the position is filled in, at height 0. The other fields stay zero or empty.
std::vector<SimpleCubeDescriptor> Cubes(std::initializer_list<Cell> cells) {
    std::vector<SimpleCubeDescriptor> cubes;
    for (const Cell& cell : cells) cubes.push_back({{cell.x, 0, cell.z}, 0, 0, 0, {}, {}});
    return cubes;
}

std::vector<Vector3> Points(std::initializer_list<Cell> cells) {
    std::vector<Vector3> points;
    for (const Cell& cell : cells) points.push_back({static_cast<float>(cell.x), 0, static_cast<float>(cell.z)});
    return points;
}

// In the first case the triangle (0, 0), (0, 2), (2, 2) has its centroid at (2/3, 4/3), and the
// farthest corner (0, 0) is sqrt(20/9) = 1.4907 away.
TEST(LevelArea, HullCentreAndRadiusOfTypicalAndDegenerateLevels) {
    struct Case {
        const char* name;
        std::vector<SimpleCubeDescriptor> cubes;
        std::vector<Vector3> hull;
        Vector3 center;
        float radius;
    };
    // Hulls run clockwise, with x to the right and z up. A single cell appears twice, and a hull
    // of two points has its midpoint as centre. The slanted line gives three points without area,
    // so its centre is zero and the radius reaches from there to (2, 2).
    const Case cases[] = {
        {"level 1, inner points dropped", Cubes({{0, 0}, {0, 1}, {2, 2}, {0, 2}, {1, 2}}),
         Points({{0, 0}, {0, 2}, {2, 2}}), {0.6666667f, 0, 1.3333334f}, 1.4907120f},
        {"square with its middle", Cubes({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}}),
         Points({{0, 0}, {0, 2}, {2, 2}, {2, 0}}), {1, 0, 1}, 1.4142135f},
        {"one column", Cubes({{0, 0}, {0, 1}, {0, 3}}), Points({{0, 0}, {0, 3}}), {0, 0, 1.5f}, 1.5f},
        {"one row, listed out of order", Cubes({{3, 0}, {-1, 0}, {1, 0}}), Points({{-1, 0}, {3, 0}}),
         {1, 0, 0}, 2.0f},
        {"single point", Cubes({{2, -3}}), Points({{2, -3}, {2, -3}}), {2, 0, -3}, 0.0f},
        {"slanted line", Cubes({{0, 0}, {1, 1}, {2, 2}}), Points({{1, 1}, {0, 0}, {2, 2}}), {0, 0, 0},
         2.8284271f},
        {"point on the bottom edge stays", Cubes({{0, 0}, {2, 0}, {1, 0}, {1, 2}}),
         Points({{1, 0}, {0, 0}, {1, 2}, {2, 0}}), {1, 0, 0.6666667f}, 1.3333333f},
        {"two points", Cubes({{0, 0}, {2, 1}}), Points({{0, 0}, {2, 1}}), {1, 0, 0.5f}, 1.1180340f},
        {"no platforms", {}, {}, {0, 0, 0}, 0.0f},
        {"ties on the extreme columns go to the first listed", Cubes({{0, 1}, {2, 1}, {0, 0}, {2, 0}, {1, 3}}),
         Points({{2, 0}, {0, 0}, {0, 1}, {1, 3}, {2, 1}}), {1, 0, 1.0833333f}, 1.9166667f},
    };
    for (const Case& c : cases) {
        LevelArea area;
        area.CalculateHullPointsCenterAndRadius(c.cubes);
        EXPECT_EQ(area.hullPoints, c.hull) << c.name;
        EXPECT_NEAR(area.center.x, c.center.x, 1e-5f) << c.name;
        EXPECT_NEAR(area.center.y, c.center.y, 1e-5f) << c.name;
        EXPECT_NEAR(area.center.z, c.center.z, 1e-5f) << c.name;
        EXPECT_NEAR(area.radius, c.radius, 1e-5f) << c.name;
        ASSERT_EQ(area.allLevelPositions.size(), c.cubes.size()) << c.name;
        // Every platform position is kept in input order, including inner ones that the hull
        // drops.
        for (std::size_t k = 0; k < c.cubes.size(); ++k) {
            EXPECT_EQ(area.allLevelPositions[k], LevelSerializer::ConvertIntVector3ToVector3(c.cubes[k].p))
                << c.name;
        }
    }
}

TEST(LevelArea, Level1AreaGivesTheStoredCentreAndRadius) {
    LevelArea area;
    area.CalculateHullPointsCenterAndRadius(Cubes({{0, 0}, {0, 1}, {2, 2}, {0, 2}, {1, 2}}));
    // The stored values are rounded hundredths: 0.6667 gives 67, 1.3333 gives 133 and the radius
    // 1.4907 gives 149.
    EXPECT_EQ(LevelSerializer::ConvertToIntVector3(area.center * 100), (IntVector3{67, 0, 133}));
    EXPECT_EQ(RoundToInt(area.radius * 100), 149);
}

TEST(LevelArea, ANewComputationReplacesThePreviousOne) {
    LevelArea area;
    area.CalculateHullPointsCenterAndRadius(Cubes({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    // The second level is smaller on purpose: points left over from the square would show up in
    // both lists.
    area.CalculateHullPointsCenterAndRadius(Cubes({{0, 0}, {0, 4}}));
    EXPECT_EQ(area.hullPoints, Points({{0, 0}, {0, 4}}));
    EXPECT_EQ(area.allLevelPositions, Points({{0, 0}, {0, 4}}));
    EXPECT_EQ(area.center, (Vector3{0, 0, 2}));
    EXPECT_FLOAT_EQ(area.radius, 2);
}

TEST(LevelArea, TwoPointCentroidKeepsTheHeight) {
    EXPECT_EQ(LevelArea::GetCentroid({{0, 2, 0}, {2, 4, 2}}), (Vector3{1, 3, 1}));
}

TEST(LevelArea, CounterclockwiseOrDegeneratePolygonsHaveNoCentroid) {
    // The same square listed clockwise has its centre at (1, 0, 1) in the table above, so only the
    // winding differs here.
    EXPECT_EQ(LevelArea::GetCentroid(Points({{0, 0}, {2, 0}, {2, 2}, {0, 2}})), Vector3{});
    EXPECT_EQ(LevelArea::GetCentroid({}), Vector3{});
    EXPECT_EQ(LevelArea::GetRadius({1, 0, 1}, {}), 0.0f);
}

// The line runs along +x, so larger z is the positive side. A point on the line gives -1 even
// beyond its end, as (5, 0, 0) does.
TEST(LevelArea, PointsOnTheLineCountAsRightOfIt) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{2, 0, 0};
    EXPECT_EQ(LevelArea::Vector3Location(a, b, {1, 0, 1}), 1);
    EXPECT_EQ(LevelArea::Vector3Location(a, b, {1, 0, -1}), -1);
    EXPECT_EQ(LevelArea::Vector3Location(a, b, {5, 0, 0}), -1);
    // The result is not divided by the length of the line: length 2 times a true distance of 3
    // gives 6.
    EXPECT_FLOAT_EQ(LevelArea::Distance(a, b, {1, 0, -3}), 6);
}

// The distinct cells form the triangle (0, 0), (1, 2), (2, 0) with (1, 1) inside, hence the centre
// z of 2/3 and the radius 2 - 2/3.
TEST(LevelArea, RepeatedCellsFromABadLevelGiveTheAreaOfTheDistinctOnes) {
    LevelArea area;
    area.CalculateHullPointsCenterAndRadius(Cubes({{1, 1}, {0, 0}, {1, 1}, {2, 0}, {0, 0}, {1, 2}, {2, 0}}));
    EXPECT_NEAR(area.center.x, 1, 1e-5f);
    EXPECT_NEAR(area.center.z, 0.6666667f, 1e-5f);
    EXPECT_NEAR(area.radius, 1.3333333f, 1e-5f);
}

}  // namespace
}  // namespace vexlo
