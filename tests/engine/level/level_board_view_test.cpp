/*
 * Tests how the board view turns a level's platforms into drawn values such as scale, turn,
 * sinking offset, image and colour. Each test builds a ViewedLevel, acts on it through its
 * instructions or its manager, steps time with Advance and reads the PlatformView of a cell.
 * MapLevel lists rows from the highest z down, so the last string is z 0 and a character's index
 * in it is x.
 */
#include "game/ui/level/level_board_view.hpp"

#include <gtest/gtest.h>

#include "tests/engine/level/viewed_level.hpp"

namespace vexlo::test {
namespace {

TEST(LevelBoardView, PlatformsAppearInADiagonalWaveWhileTheStartStands) {
    // Unsettled, because a settled level has already played its intros and run three more seconds,
    // which would leave no wave to watch.
    ViewedLevel level(LevelOne(), {.settled = false});
    level.PlayIntros();
    // x + z runs from 0 at the start to 4 at the end platform.
    struct Case {
        int x, z;
        // Seconds from PlayIntros until the platform starts to appear, 0.1 + 0.25 * (x + z): (0,
        // 1) gives 0.35 and (2, 2) gives 1.1.
        double delay;
    };
    const Case cases[] = {{0, 1, 0.35}, {0, 2, 0.6}, {1, 2, 0.85}, {2, 2, 1.1}};
    double now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.z);
        // Advance takes a step, not a moment, so the time already spent is subtracted. The second
        // case advances 0.58 - 0.33 = 0.25 and stops 0.02 before its platform may show.
        level.Advance(c.delay - 0.02 - now);
        now = c.delay - 0.02;
        EXPECT_EQ(level.View(c.x, c.z).appearScale, 0.0f);
        EXPECT_EQ(level.View(0, 0).appearScale, 1.0f);
    }
    // The last platform starts at 1.1 and needs one rotationDuration, so by then the earlier ones
    // have finished too.
    level.Advance(1.1 + Cube::rotationDuration - now);
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(level.View(c.x, c.z).appearScale, 1.0f);
        EXPECT_FLOAT_EQ(level.View(c.x, c.z).appearTurnDegrees, 0.0f);
    }
}

TEST(LevelBoardView, InstructionImagesPointAlongTheGridAndGrowAndShrink) {
    struct Case {
        CubeInstruction instruction;
        art::TopImage image;
        float turn;  // clockwise seen from above, +z at 0
    };
    const Case cases[] = {
        {CubeInstruction::Up, art::TopImage::Arrow, 0},
        {CubeInstruction::Right, art::TopImage::Arrow, 90},
        {CubeInstruction::Down, art::TopImage::Arrow, 180},
        {CubeInstruction::Left, art::TopImage::Arrow, -90},
        {CubeInstruction::Jump, art::TopImage::Jump, 0},
        {CubeInstruction::Rewind, art::TopImage::Rewind, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToInt(c.instruction));
        // A fresh level for each instruction, so no image or tween of the previous case is left on
        // the cell.
        ViewedLevel level(MapLevel({"E", ".", "S"}));
        level.At(0, 1).instruction.SetInstruction(c.instruction, false, false, false, false);
        level.Advance(Instruction::SHOW_HIDE_DURATION / 2);
        const float halfway = level.View(0, 1).imageScale;
        EXPECT_GT(halfway, 0.0f);
        EXPECT_LT(halfway, 1.0f);
        level.Advance(Instruction::SHOW_HIDE_DURATION / 2);
        const art::PlatformView shown = level.View(0, 1);
        EXPECT_EQ(shown.image, c.image);
        // Both turns are brought into 0 to 360 first, so Left passes whether the view reports -90
        // or 270.
        EXPECT_FLOAT_EQ(std::fmod(shown.imageTurnDegrees + 360.0f, 360.0f),
                        std::fmod(c.turn + 360.0f, 360.0f));
        EXPECT_FLOAT_EQ(shown.imageScale, 1.0f);

        level.At(0, 1).instruction.RemoveInstruction(false);
        level.Advance(Instruction::SHOW_HIDE_DURATION);
        EXPECT_FLOAT_EQ(level.View(0, 1).imageScale, 0.0f);
    }
}

TEST(LevelBoardView, HintsAreBlackAndTeleportersNumberedOnlyInColorBlindMode) {
    const LevelDescription description = MapLevel({
        " aE",
        ".a ",
        "S  ",
    });
    for (const bool colorBlind : {false, true}) {
        SCOPED_TRACE(colorBlind);
        ViewedLevel level(description, {.colorBlindMode = colorBlind});
        // The second flag is what makes this a hint; the call further down differs only in that
        // flag and places a real instruction.
        level.At(0, 1).instruction.SetInstruction(CubeInstruction::Up, false, true, false, false);
        // A copy of the hint's look, still holding the hint's colour after the instruction on the
        // cell is replaced below.
        const art::PlatformView hinted = level.View(0, 1);
        const art::PlatformView teleporter = level.View(1, 1);
        if (colorBlind) {
            EXPECT_EQ(hinted.imageColor, glm::vec4(0, 0, 0, 1));
            EXPECT_EQ(teleporter.teleportNumber, 1);
        } else {
            EXPECT_NE(hinted.imageColor, glm::vec4(0, 0, 0, 1));
            EXPECT_EQ(teleporter.teleportNumber, 0);
        }
        EXPECT_EQ(teleporter.image, art::TopImage::Teleport);
        EXPECT_EQ(teleporter.imageColor, glm::vec4(1.0f, 0.85f, 0.31f, 1.0f));
        // A placed instruction is drawn in a colour of its own, not the hint's.
        level.At(0, 1).instruction.SetInstruction(CubeInstruction::Up, false, false, false, false);
        EXPECT_NE(level.View(0, 1).imageColor, hinted.imageColor);
    }
}

TEST(LevelBoardView, AWoodenPlatformSinksUnderTheTobbleAndComesBackOnRetry) {
    ViewedLevel level(MapLevel({
        "E",
        "w",
        "S",
    }));
    level.manager->StartLevel();
    // The landing on the wooden platform comes after one cell at 3 cells per second.
    level.Advance(1.0 / 3 + LevelBoardView::SINK_DURATION / 2);
    const art::PlatformView sinking = level.View(0, 1);
    EXPECT_LT(sinking.modelOffsetY, 0.0f);
    // SINK_DEPTH is negative, so a platform partly sunk lies above it and below 0.
    EXPECT_GT(sinking.modelOffsetY, LevelBoardView::SINK_DEPTH);
    // One and a half sink durations have now passed since the landing, so the platform must also
    // stop at the depth and not go past it.
    level.Advance(LevelBoardView::SINK_DURATION);
    EXPECT_FLOAT_EQ(level.View(0, 1).modelOffsetY, LevelBoardView::SINK_DEPTH);
    EXPECT_FLOAT_EQ(level.View(0, 1).foamScale, 0.0f);

    level.manager->RetryLevel();
    // Read with no Advance in between: the retry itself must put the platform and its foam back,
    // without a tween.
    EXPECT_FLOAT_EQ(level.View(0, 1).modelOffsetY, 0.0f);
    EXPECT_FLOAT_EQ(level.View(0, 1).foamScale, 1.0f);
}

TEST(LevelBoardView, TheRewindImageTurnsThenClicksBackWithTheSteps) {
    ViewedLevel level(MapLevel({
        "R",
        ".",
        ".",
        "S",
    }));
    level.manager->StartLevel();
    // Landing on the rewind platform after three cells.
    level.Advance(1.0 + LevelBoardView::REWIND_STEP / 2);
    const float turning = level.View(0, 3).imageTurnDegrees;
    EXPECT_GT(turning, 0.0f);
    EXPECT_LT(turning, 270.0f);
    // One click of 90 degrees for each of the three cells run, down from 270: 180 after 1.5 steps,
    // 90 after 2.5 and 0 after 3.5.
    const float clicks[] = {180, 90, 0};
    for (const float click : clicks) {
        level.Advance(LevelBoardView::REWIND_STEP);
        EXPECT_FLOAT_EQ(level.View(0, 3).imageTurnDegrees, click);
    }
}

TEST(LevelBoardView, AMissedPlatformShrinksAndTurnsOnce) {
    // The run goes from (0, 0) straight to the end at (0, 1), so (1, 1) is the platform it never
    // touches.
    ViewedLevel level(MapLevel({
        "E.",
        "S ",
    }));
    level.manager->StartLevel();
    // The end is reached after a third of a second, which is no whole number of 1/64 frames, hence
    // the tolerances here and the extra frame before the exact checks.
    level.Advance(1.0 / 3 + LevelBoardView::MISSED_PULSE_HALF_DURATION);
    EXPECT_NEAR(level.View(1, 1).appearScale, LevelBoardView::MISSED_PULSE_SCALE, 0.01f);
    EXPECT_NEAR(level.View(1, 1).appearTurnDegrees, 180.0f, 5.0f);
    level.Advance(LevelBoardView::MISSED_PULSE_HALF_DURATION + VIEW_FRAME);
    EXPECT_FLOAT_EQ(level.View(1, 1).appearScale, 1.0f);
    // A full turn is reported as 0 again, not as 360.
    EXPECT_FLOAT_EQ(level.View(1, 1).appearTurnDegrees, 0.0f);
}

}  // namespace
}  // namespace vexlo::test
