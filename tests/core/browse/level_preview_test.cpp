/*
 * Checks the miniature drawing of a level: its scale, its centre and the list of marks placed on
 * it. The bounds alone decide scale and centre, and these in turn fix the position of each mark,
 * at 40 units a cell before shrinking. The second argument of CreateLevelDescription chooses
 * between the full drawing and a silhouette in the colour given as the third.
 */
#include "core/browse/level_preview.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vexlo {
namespace {

using Kind = PreviewMarkKind;

LevelDescription Square(int size) {
    LevelDescription level;
    // Bounds are inclusive, so size 7 spans cells 0 to 6 and has its centre at 3.
    level.b = {0, 0, size - 1, size - 1};
    return level;
}

TEST(LevelPreviewTest, LevelsWiderThanTheTileShrinkToFit) {
    struct Case {
        LevelBounds bounds;
        float expected;
    };
    // The scale is 7 divided by 1.2 times the longer side in cells, capped at 1. Cells -4 to 4
    // make 9, so 1.2 * 9 = 10.8 and the scale is 7 / 10.8.
    const Case cases[] = {
        {{0, 0, 6, 6}, 7.0f / 8.4f},    // 7 x 7: 8.4 wide with margins
        {{0, 0, 4, 4}, 1.0f},           // 5 x 5: 6 wide, fits
        {{0, 0, 5, 5}, 7.0f / 7.2f},    // 6 x 6 just overflows
        {{-4, 0, 4, 0}, 7.0f / 10.8f},  // 9 x 1: the wider side decides
        {{0, -1, 0, 6}, 7.0f / 9.6f},   // 1 x 8
    };
    for (const Case& c : cases) {
        LevelDescription level;
        level.b = c.bounds;
        EXPECT_FLOAT_EQ(CreateLevelDescription(level, true, {}).scaleCorrection, c.expected);
    }
}

TEST(LevelPreviewTest, PositionsAreCellsFromTheCentreWithGridZUp) {
    LevelDescription level = Square(7);
    level.cu = {{.p = {6, 0, 0}}, {.p = {0, 0, 6}, .e = 1}};
    const LevelPreview preview = CreateLevelDescription(level, true, {});
    // About 33.3 units a cell, so a cube at x 6, three cells from the centre, lands at 100.
    const float unit = 40 * 7.0f / 8.4f;
    EXPECT_EQ(preview.levelCenter, (Vector3{3, 0, 3}));
    // Two cubes give three marks, because the start at cell (0, 0) is added ahead of them.
    ASSERT_EQ(preview.marks.size(), 3u);
    EXPECT_EQ(preview.marks[0].kind, Kind::Start);
    EXPECT_FLOAT_EQ(preview.marks[0].position.x, -3 * unit);
    EXPECT_FLOAT_EQ(preview.marks[0].position.y, -3 * unit);
    EXPECT_FLOAT_EQ(preview.marks[1].position.x, 3 * unit);
    EXPECT_FLOAT_EQ(preview.marks[1].position.y, -3 * unit);
    EXPECT_EQ(preview.marks[2].kind, Kind::End);
    EXPECT_FLOAT_EQ(preview.marks[2].position.x, -3 * unit);
    EXPECT_FLOAT_EQ(preview.marks[2].position.y, 3 * unit);
    EXPECT_FLOAT_EQ(preview.marks[2].position.z, 0);

    // An even-sized level is centred between cells.
    EXPECT_EQ(CreateLevelDescription(Square(4), true, {}).levelCenter, (Vector3{1.5f, 0, 1.5f}));
}

LevelDescription FeatureLevel() {
    LevelDescription level = Square(5);
    // Lily coordinates are hundredths of a cell: this one lies at 1.5 and -0.5, outside the
    // bounds, and is drawn all the same.
    level.s = {150, 0, -50};
    level.l = {0, 0, 0};  // no large lily
    level.cu = {
        {.p = {1, 0, 0}, .f = 1},
        {.p = {2, 0, 0}, .d = {0, 0, 3}, .c = {100, 50, 0}},
        {.p = {0, 0, 3}, .d = {2, 0, 0}, .c = {100, 50, 0}},
        {.p = {4, 0, 4}, .e = 1},
    };
    return level;
}

TEST(LevelPreviewTest, AnAccessibleLevelShowsEveryMark) {
    const LevelPreview preview =
        CreateLevelDescription(FeatureLevel(), true, {0.5f, 0.5f, 0.5f, 1});
    std::vector<Kind> kinds;
    for (const PreviewMark& mark : preview.marks) kinds.push_back(mark.kind);
    // Lilies come first, then the start, then the cubes in list order. A cube with a non-zero d
    // adds a teleporter mark right after its platform.
    EXPECT_THAT(kinds, ::testing::ElementsAre(Kind::SmallLily, Kind::Start, Kind::FallingPlatform,
                                              Kind::Platform, Kind::Teleporter, Kind::Platform,
                                              Kind::Teleporter, Kind::End));
    EXPECT_FLOAT_EQ(preview.marks[0].position.x, (1.5f - 2) * 40);
    EXPECT_FLOAT_EQ(preview.marks[0].position.y, (-0.5f - 2) * 40);
    // Colour parts are percentages: 100, 50, 0 become 1, 0.5, 0.
    EXPECT_EQ(preview.marks[4].color, (Color{1, 0.5f, 0, 1}));
    EXPECT_FLOAT_EQ(preview.marks[4].scale, 0.7f);
    // The tint passed in has no effect on an accessible level.
    EXPECT_EQ(preview.marks[3].color, Color::White());
}

TEST(LevelPreviewTest, ALockedLevelShowsOnlyItsTintedSilhouette) {
    const Color locked{0.5f, 0.5f, 0.6f, 1};
    const LevelPreview preview = CreateLevelDescription(FeatureLevel(), false, locked);
    // Of the eight marks of the full drawing, the lily and both teleporters are dropped. The
    // falling platform and the end stay, but as plain platforms.
    ASSERT_EQ(preview.marks.size(), 5u);  // the start and four platforms
    for (const PreviewMark& mark : preview.marks) {
        EXPECT_EQ(mark.kind, Kind::Platform);
        EXPECT_EQ(mark.color, locked);
    }
}

TEST(LevelPreviewTest, LiliesScaleWithTheLevel) {
    LevelDescription level = Square(7);
    level.s = {100, 0, 100};
    level.l = {200, 0, 100};
    const LevelPreview preview = CreateLevelDescription(level, true, {});
    EXPECT_EQ(preview.marks[0].kind, Kind::SmallLily);
    EXPECT_FLOAT_EQ(preview.marks[0].scale, 7.0f / 8.4f);
    EXPECT_EQ(preview.marks[1].kind, Kind::LargeLily);
    // A large lily is drawn at twice the size of a small one, and both shrink with the level: 2 *
    // 7 / 8.4 is about 1.67.
    EXPECT_FLOAT_EQ(preview.marks[1].scale, 2 * 7.0f / 8.4f);
}

}  // namespace
}  // namespace vexlo
