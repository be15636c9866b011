/*
 * Checks the instruction a platform carries: its value, image, tint and, for teleporters, its
 * destination and pair number. SetInstruction is the common way in, and its effects spread to the
 * fixture's recorders: the tutorial's events, the level screen's count of instructions and the
 * view's sounds. Hints, solutions and player placements share one value field and differ by tint,
 * which also decides what may be removed. Showing the teleport image takes away a placed
 * instruction, so a platform is never tested as holding both. Timed removal depends on the
 * fixture's scheduler being advanced.
 */
#include "core/board/instruction.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/board/board.hpp"
#include "tests/core/board/played_level.hpp"

namespace vexlo::test {
namespace {

TEST(Instruction, SettingReportsTheTutorialCountsOnceAndClosesThePicker) {
    BoardFixture f;
    // The position is fractional on purpose. The event reports -1 and 2, so coordinates are cut
    // toward zero; rounding would give -2 and 3, and flooring would give -2 and 2.
    Cube& cube = f.NewCube(-1.6f, 2.7f);
    f.board.selectedCube = &cube;

    cube.instruction.SetInstruction(CubeInstruction::Up, true, false, false, false);
    ASSERT_EQ(f.tutorial.events.size(), 1u);
    EXPECT_EQ(f.tutorial.events[0].first, GameEvent::InstructionSet);
    EXPECT_EQ(f.tutorial.events[0].second, (std::vector<float>{1, -1, 2}));
    EXPECT_EQ(f.levelScreen.instructionsNumber, 1);
    EXPECT_EQ(f.view.Count(BoardSound::Instruction), 1);
    EXPECT_TRUE(cube.instruction.topSpriteShown);
    EXPECT_EQ(f.board.selectedCube, nullptr);

    // The same value again: only its colour changes.
    cube.instruction.SetInstruction(CubeInstruction::Up, true, true, false, false);
    EXPECT_EQ(f.levelScreen.instructionsNumber, 1);
    EXPECT_EQ(f.view.Count(BoardSound::Instruction), 1);
    EXPECT_EQ(cube.instruction.tint, InstructionTint::Hint);

    // Jump replaces Up, so the count stays at 1: it counts platforms holding an instruction, not
    // the number of times one was set.
    cube.instruction.SetInstruction(CubeInstruction::Jump, false, false, true, true);
    EXPECT_EQ(f.levelScreen.instructionsNumber, 1);
    EXPECT_EQ(f.levelScreen.fromSolutionUpdates, 0);
    EXPECT_EQ(cube.instruction.tint, InstructionTint::Solution);
}

// Image angles turn the opposite way from the headings of DirectionUtils: Right is -90 here and 90
// there. Jump and rewind have images of their own and are not turned.
TEST(Instruction, EachValueShowsItsImage) {
    struct Case {
        CubeInstruction instruction;
        TopSprite sprite;
        float angle;
    };
    const std::vector<Case> cases = {
        {CubeInstruction::Up, TopSprite::Arrow, 0},
        {CubeInstruction::Down, TopSprite::Arrow, -180},
        {CubeInstruction::Right, TopSprite::Arrow, -90},
        {CubeInstruction::Left, TopSprite::Arrow, 90},
        {CubeInstruction::Jump, TopSprite::Jump, 0},
        {CubeInstruction::Rewind, TopSprite::Rewind, 0},
    };
    BoardFixture f;
    // One platform serves the whole table, so each row also replaces the previous value and must
    // not inherit its angle.
    Cube& cube = f.NewCube(0, 1);
    for (const Case& c : cases) {
        cube.instruction.SetInstruction(c.instruction, false, false, false, false);
        EXPECT_EQ(cube.instruction.topSprite, c.sprite);
        EXPECT_EQ(cube.instruction.topSpriteAngle, c.angle);
    }
    // An unknown value acts as a removal. The platform held Rewind from the last row, so the image
    // disappears and the count drops to 0.
    cube.instruction.SetInstruction(static_cast<CubeInstruction>(12), false, false, false, false);
    EXPECT_EQ(cube.instruction.instruction, CubeInstruction::None);
    EXPECT_FALSE(cube.instruction.topSpriteShown);
    EXPECT_EQ(f.levelScreen.instructionsNumber, 0);
}

// Only what the player placed can be removed this way. Hints and solutions keep value, image and
// count; a teleporter keeps its image.
TEST(Instruction, RemovingKeepsHintsSolutionsAndTeleporters) {
    struct Case {
        const char* name;
        bool isHint;
        bool isSolution;
        bool teleporter;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"Placed", false, false, false, true},
        {"Hinted", true, false, false, false},
        {"Solution", false, true, false, false},
        {"Teleporter", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f;
        Cube& cube = f.NewCube(0, 1);
        Cube& other = f.NewCube(0, 2);
        cube.instruction.SetInstruction(CubeInstruction::Right, false, c.isHint, c.isSolution,
                                        false);
        if (c.teleporter) {
            // This step already clears the Right set above, which is why the teleporter row
            // expects None below even though nothing is removed.
            cube.instruction.ShowTeleportSprite(false);
            cube.instruction.teleportDestination = &other;
        }
        // Read after the teleporter setup, because turning a platform into a teleporter can itself
        // lower the count.
        const int before = f.levelScreen.instructionsNumber;
        cube.instruction.RemoveInstruction(true);
        EXPECT_EQ(cube.instruction.instruction == CubeInstruction::None, c.removed || c.teleporter);
        EXPECT_EQ(f.levelScreen.instructionsNumber, before - (c.removed ? 1 : 0));
        EXPECT_EQ(cube.instruction.topSpriteShown, !c.removed);
    }
}

TEST(Instruction, PlacingOverAHintTakesTheNormalColour) {
    BoardFixture f;
    Cube& cube = f.NewCube(0, 1);
    cube.instruction.SetInstruction(CubeInstruction::Right, false, true, false, false);
    // The player's own Left takes over the hinted platform, tint included. With the hint tint
    // gone, the removal below works, whereas a hinted instruction would have stayed.
    cube.instruction.SetLeftInstruction();
    EXPECT_EQ(cube.instruction.tint, InstructionTint::Normal);
    // Despite its name, GetTeleportColor also gives the colour of an ordinary instruction,
    // resolved from the tint.
    EXPECT_EQ(cube.instruction.GetTeleportColor(), f.board.Colors().instructionColor);
    cube.instruction.RemoveInstruction(false);
    EXPECT_EQ(cube.instruction.instruction, CubeInstruction::None);
}

TEST(Instruction, ColourBlindModeHintsInBlack) {
    BoardFixture f(Page::StandardLevels, true);
    Cube& cube = f.NewCube(0, 1);
    cube.instruction.SetInstruction(CubeInstruction::Right, false, true, false, false);
    EXPECT_EQ(cube.instruction.GetTeleportColor(), Color::Black());
}

TEST(Instruction, ATeleporterHoldsNoInstructionAndShowsItsPairNumberOnlyWhenColourBlind) {
    for (const bool colorBlind : {false, true}) {
        SCOPED_TRACE(colorBlind);
        BoardFixture f(Page::StandardLevels, colorBlind);
        Cube& cube = f.NewCube(0, 1);
        Cube& partner = f.NewCube(2, 2);
        cube.instruction.SetUpInstruction();
        // Makes sure there is something to lose: the 0 expected further down would prove nothing
        // if the count had never reached 1.
        ASSERT_EQ(f.levelScreen.instructionsNumber, 1);

        cube.instruction.ShowTeleportSprite(false);
        cube.instruction.SetTeleportColor(f.colorizer.Colors()[0]);
        cube.instruction.teleportDestination = &partner;
        EXPECT_EQ(f.levelScreen.instructionsNumber, 0);
        EXPECT_EQ(cube.instruction.instruction, CubeInstruction::None);
        EXPECT_EQ(cube.instruction.topSprite, TopSprite::Teleport);
        // The pair number is the colour's index in the colorizer's list plus one, so index 0 gives
        // 1. It is set in both modes; only its display depends on colour blindness.
        EXPECT_EQ(cube.instruction.teleportNumber, 1);
        EXPECT_EQ(cube.instruction.IsTeleportNumberShown(), colorBlind);
        EXPECT_EQ(cube.instruction.GetTeleportColor(), f.colorizer.Colors()[0]);

        // A colour that matches no pair gives number 0, so a stale 1 must not survive the change.
        cube.instruction.SetTeleportColor({0.2f, 0.2f, 0.2f, 1});
        EXPECT_EQ(cube.instruction.teleportNumber, 0);
    }
}

// During the shrink the platform is still a teleporter and is also flagged as being removed, so
// code asking IsTeleport sees the old state until the end. The clock is checked at 0.2 and 0.26,
// on either side of that end.
TEST(Instruction, RemovingATeleporterAnimatedWaitsForTheShrink) {
    BoardFixture f;
    Cube& cube = f.NewCube(0, 1);
    Cube& partner = f.NewCube(2, 2);
    cube.instruction.ShowTeleportSprite(true);
    EXPECT_EQ(cube.instruction.tint, InstructionTint::White);
    cube.instruction.SetTeleportColor(f.colorizer.Colors()[1]);
    cube.instruction.teleportDestination = &partner;

    cube.instruction.RemoveTeleportDestination(true);
    EXPECT_TRUE(cube.instruction.IsTeleportBeingRemoved());
    EXPECT_TRUE(cube.instruction.IsTeleport());
    f.scheduler.Advance(0.2);
    EXPECT_TRUE(cube.instruction.IsTeleport());
    f.scheduler.Advance(0.06);
    EXPECT_FALSE(cube.instruction.IsTeleportBeingRemoved());
    EXPECT_FALSE(cube.instruction.IsTeleport());
    EXPECT_EQ(cube.instruction.topSprite, TopSprite::None);
    EXPECT_EQ(cube.instruction.tint, InstructionTint::Normal);
    // Ending the removal clears the destination, so the platform takes instructions again.
    EXPECT_TRUE(cube.CanSetInstruction());

    partner.instruction.ShowTeleportSprite(false);
    partner.instruction.teleportDestination = &cube;
    // Without animation the removal is complete when the call returns, and the clock need not
    // advance.
    partner.instruction.RemoveTeleportDestination(false);
    EXPECT_FALSE(partner.instruction.IsTeleport());
    EXPECT_FALSE(partner.instruction.topSpriteShown);
}

TEST(Instruction, ResetShowsTheImageOnlyWhereThereIsOne) {
    BoardFixture f;
    Cube& placed = f.NewCube(0, 1);
    Cube& empty = f.NewCube(0, 2);
    placed.instruction.SetJumpInstruction();
    // Both platforms are put in the wrong state first, an image hidden and an empty one shown, so
    // Reset has to correct each in the opposite direction.
    placed.instruction.ShowInstruction(false);
    empty.instruction.ShowInstruction(true);
    placed.instruction.Reset();
    empty.instruction.Reset();
    EXPECT_TRUE(placed.instruction.topSpriteShown);
    EXPECT_FALSE(empty.instruction.topSpriteShown);
}

}  // namespace
}  // namespace vexlo::test
