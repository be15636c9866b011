/*
 * Pins the page arithmetic of the level lists, where page indices count from 0 and an empty list
 * still has one page, and the angle at which a tile stands edge-on during a flip.
 */
#include "core/browse/level_pages.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

TEST(LevelPagesTest, CountsPagesOfSixWithOnePageForAnEmptyList) {
    const std::pair<std::size_t, int> cases[] = {{0, 1},  {1, 1},  {6, 1},  {7, 2},
                                                 {12, 2}, {13, 3}, {60, 10}};
    for (const auto& [count, pages] : cases) EXPECT_EQ(PagesNumber(count), pages) << count;
}

TEST(LevelPagesTest, ClampsAndWrapsPages) {
    EXPECT_EQ(ClampPage(9, 2), 1);
    EXPECT_EQ(ClampPage(-3, 2), 0);
    EXPECT_EQ(ClampPage(4, 1), 0);
    EXPECT_EQ(NextPage(1, 2), 0);
    EXPECT_EQ(NextPage(0, 2), 1);
    EXPECT_EQ(PreviousPage(0, 3), 2);
    EXPECT_EQ(PreviousPage(0, 1), 0);
    EXPECT_EQ(NextPage(0, 1), 0);
}

TEST(LevelPagesTest, NeighbouringTilesLeanOppositeWaysByDirection) {
    // Turning the other way subtracts 180 degrees: tile 0 goes from 86.5 to -93.5, and an odd tile
    // from 93.5 to -86.5.
    EXPECT_FLOAT_EQ(FlipAngle(0, true), 86.5f);
    EXPECT_FLOAT_EQ(FlipAngle(1, true), 93.5f);
    EXPECT_FLOAT_EQ(FlipAngle(4, true), 86.5f);
    EXPECT_FLOAT_EQ(FlipAngle(0, false), -93.5f);
    EXPECT_FLOAT_EQ(FlipAngle(5, false), -86.5f);
}

}  // namespace
}  // namespace vexlo
