/*
 * Checks how single platforms and the board that owns them change state, with no rendering
 * involved. A BoardFixture supplies a board with its start platform, a view that records waves,
 * sinkings and sounds, and a scheduler whose clock moves only when a test advances it. Tests add
 * platforms, call one operation, then compare the platform's public fields with what the view
 * recorded. Table-driven tests build a fresh fixture per row where state could leak between rows,
 * and the last test builds its own Board to control the spare pool.
 */
#include "core/board/cube.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/board/board.hpp"
#include "core/board/direction.hpp"
#include "tests/core/board/played_level.hpp"

namespace vexlo::test {
namespace {

// Up points along +z and Right along +x, so headings grow clockwise seen from above: Right is 90
// and Left is -90, not 270. The row with the value 7 lies outside the enum and pins the fallback
// to Up's vector and heading.
TEST(DirectionUtils, MapsDirectionsToGroundVectorsAndHeadings) {
    struct Case {
        Direction direction;
        Vector3 vector;
        float heading;
    };
    const std::vector<Case> cases = {
        {Direction::Up, {0, 0, 1}, 0},
        {Direction::Right, {1, 0, 0}, 90},
        {Direction::Down, {0, 0, -1}, 180},
        {Direction::Left, {-1, 0, 0}, -90},
        {static_cast<Direction>(7), {0, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DirectionUtils::GetDirectionVector3(c.direction), c.vector);
        EXPECT_EQ(DirectionUtils::GetHeadingDegrees(c.direction), c.heading);
    }
    EXPECT_EQ(DirectionUtils::FromInstruction(CubeInstruction::Left), Direction::Left);
    // Jump has no direction, so the conversion yields an empty optional instead of falling back to
    // Up as the two lookups above do.
    EXPECT_FALSE(DirectionUtils::FromInstruction(CubeInstruction::Jump).has_value());
}

TEST(Cube, AcceptsInstructionsExceptOnStartEndAndTeleporters) {
    BoardFixture f;
    Cube& stone = f.NewCube(0, 1);
    Cube& wood = f.NewCube(0, 2);
    wood.ToggleFalls();
    Cube& end = f.NewCube(0, 3);
    end.SetIsEnd(true);
    Cube& teleporter = f.NewCube(1, 1);
    // Setting the destination is enough to make the platform refuse instructions; no teleport
    // image is shown here.
    teleporter.instruction.teleportDestination = &stone;

    EXPECT_TRUE(stone.CanSetInstruction());
    EXPECT_TRUE(wood.CanSetInstruction());
    EXPECT_FALSE(f.board.StartCube().CanSetInstruction());
    EXPECT_FALSE(end.CanSetInstruction());
    EXPECT_FALSE(teleporter.CanSetInstruction());
}

// A board has at most one end, so marking the second must also give the first its Plain look back,
// not just drop its flag.
TEST(Cube, MarkingASecondEndPlatformClearsTheFirst) {
    BoardFixture f;
    Cube& first = f.NewCube(0, 1);
    Cube& second = f.NewCube(0, 2);
    first.SetIsEnd(true);
    second.SetIsEnd(true);
    EXPECT_FALSE(first.isEnd);
    EXPECT_EQ(first.look, CubeLook::Plain);
    EXPECT_TRUE(second.isEnd);
    EXPECT_EQ(second.look, CubeLook::End);
}

// Stone and wood keep separate marks: stone sets steppedOn and changes its look, while wood sets
// underWater and stays Plain. On the main menu page the same step leaves both untouched.
TEST(Cube, SteppedOnMarksStoneSinksWoodAndIgnoresStartEndAndTheMainMenu) {
    struct Case {
        const char* name;
        Page page;
        char kind;  // 's' stone, 'w' wood, 'e' end, 'S' the start platform
        bool steppedOn;
        bool underWater;
        CubeLook look;
    };
    const std::vector<Case> cases = {
        {"Stone", Page::StandardLevels, 's', true, false, CubeLook::SteppedOn},
        {"Wood", Page::StandardLevels, 'w', false, true, CubeLook::Plain},
        {"End", Page::StandardLevels, 'e', false, false, CubeLook::End},
        {"Start", Page::StandardLevels, 'S', false, false, CubeLook::Start},
        {"StoneBehindTheMainMenu", Page::MainMenu, 's', false, false, CubeLook::Plain},
        {"WoodBehindTheMainMenu", Page::MainMenu, 'w', false, false, CubeLook::Plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f(c.page);
        // The fixture already has a start platform, so the 'S' row uses that one and the other
        // rows replace the pointer with a new platform at (0, 1).
        Cube* cube = &f.board.StartCube();
        if (c.kind != 'S') {
            cube = &f.NewCube(0, 1);
            if (c.kind == 'w') cube->ToggleFalls();
            if (c.kind == 'e') cube->SetIsEnd(true);
        }
        cube->SteppedOn(true);
        EXPECT_EQ(cube->steppedOn, c.steppedOn);
        EXPECT_EQ(cube->underWater, c.underWater);
        EXPECT_EQ(cube->look, c.look);
        // The view has to agree with the flag: a platform that sinks is reported once and makes
        // one splash sound, and the other rows do neither.
        EXPECT_EQ(f.view.sunk.size(), c.underWater ? 1u : 0u);
        EXPECT_EQ(f.view.Count(BoardSound::WoodInWater), c.underWater ? 1 : 0);
    }
}

TEST(Cube, ResetClearsTheRunButKeepsKindAndInstruction) {
    BoardFixture f;
    Cube& stone = f.NewCube(0, 1);
    stone.instruction.SetInstruction(CubeInstruction::Left, false, false, false, false);
    stone.SteppedOn(true);
    Cube& wood = f.NewCube(0, 2);
    wood.ToggleFalls();
    wood.SteppedOn(true);

    // Stone carries a player's instruction and wood carries its kind. Neither belongs to the run,
    // so Reset has to leave both in place while undoing steppedOn and underWater.
    stone.Reset();
    wood.Reset();
    EXPECT_FALSE(stone.steppedOn);
    EXPECT_EQ(stone.look, CubeLook::Plain);
    EXPECT_EQ(stone.instruction.instruction, CubeInstruction::Left);
    EXPECT_TRUE(stone.instruction.topSpriteShown);
    EXPECT_FALSE(wood.underWater);
    EXPECT_TRUE(wood.falls);
}

TEST(Cube, WaveRestoresThePlainLookHalfwayAndCanRecolourTheInstruction) {
    BoardFixture f;
    Cube& stone = f.NewCube(0, 1);
    stone.instruction.SetInstruction(CubeInstruction::Up, false, false, false, false);
    stone.SteppedOn(true);
    Cube& wood = f.NewCube(0, 2);
    wood.ToggleFalls();

    stone.DoWave(0.25f, 0.4f, 0.3f, true);
    wood.DoWave(0.25f, 0.4f, 0.0f, true);
    f.board.StartCube().DoWave(0.25f, 0.4f, 0.0f, true);
    // Wood is skipped although it was asked to wave, so the view has no entry for it. For stone
    // the recorded number is the third argument, the delay.
    EXPECT_EQ(f.view.waves.count(&wood), 0u);
    EXPECT_FLOAT_EQ(f.view.waves.at(&stone), 0.3f);

    // The look changes at the delay plus half of the first argument: 0.3 + 0.25 / 2 = 0.425. The
    // clock stops at 0.42, just before it, and then at 0.43, just after.
    f.scheduler.Advance(0.3 + 0.12);
    EXPECT_EQ(stone.look, CubeLook::SteppedOn);
    f.scheduler.Advance(0.01);
    EXPECT_EQ(stone.look, CubeLook::Plain);
    EXPECT_EQ(stone.instruction.tint, InstructionTint::Solution);
    // The start platform waved too, but its restored look is Start, not Plain.
    EXPECT_EQ(f.board.StartCube().look, CubeLook::Start);
}

// The delay is 0.1 plus the platform's share of the diagonal range, (x + z - min) / (max - min).
// For (1, 0, 1) in 0 to 4 that is 0.1 + 2 / 4 = 0.6. When min equals max the division would be by
// zero, and the expected delay is 0. Platforms made in the editor and new levels do not wait
// either, and the former also use a shorter duration.
TEST(Cube, IntroWaitsAlongTheDiagonal) {
    struct Case {
        const char* name;
        Vector3 position;
        bool createdInEditMode;
        bool newLevel;
        float minCoordinate;
        float maxCoordinate;
        CubeIntroTiming expected;
    };
    const std::vector<Case> cases = {
        {"FirstOnTheDiagonal", {0, 0, 0}, false, false, 0, 4, {0.5f, 0.1f}},
        {"Halfway", {1, 0, 1}, false, false, 0, 4, {0.5f, 0.6f}},
        {"Last", {3, 0, 1}, false, false, 0, 4, {0.5f, 1.1f}},
        {"AllOnOneDiagonal", {1, 0, 1}, false, false, 2, 2, {0.5f, 0}},
        {"MadeInTheEditor", {3, 0, 1}, true, false, 0, 4, {0.125f, 0}},
        {"NewLevel", {3, 0, 1}, false, true, 0, 4, {0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f;
        Cube& cube = f.NewCube(c.position.x, c.position.z);
        cube.createdInEditMode = c.createdInEditMode;
        const CubeIntroTiming timing =
            ComputeCubeIntro(cube, c.newLevel, c.minCoordinate, c.maxCoordinate);
        EXPECT_FLOAT_EQ(timing.duration, c.expected.duration);
        EXPECT_FLOAT_EQ(timing.delay, c.expected.delay);
    }
}

TEST(Board, SparePoolThenNewPlatformsAndDestroyLetsGo) {
    Scheduler scheduler;
    // The pool holds two spares, so the third request goes past it and the index stays at 2.
    // Callers get a platform either way.
    Board board(scheduler, {}, Page::CreatedLevels, false, 2);
    Cube& a = board.GetNewCube();
    Cube& b = board.GetNewCube();
    Cube& c = board.GetNewCube();
    EXPECT_EQ(board.AvailableSpareCubeIndex(), 2u);
    EXPECT_EQ(board.SceneCubes(), (std::vector<Cube*>{&board.StartCube(), &a, &b, &c}));

    a.instruction.teleportDestination = &b;
    // Filled by hand so that the removal from this list can be checked as well as the removal from
    // the scene.
    board.allCubes = board.SceneCubes();
    board.selectedCube = &b;
    // Destroying b must drop each reference held to it here: a's destination, the selection and
    // the list entry. The test does not touch b after this call.
    board.DestroyCube(b);
    EXPECT_EQ(a.instruction.teleportDestination, nullptr);
    EXPECT_EQ(board.selectedCube, nullptr);
    EXPECT_EQ(board.allCubes, (std::vector<Cube*>{&board.StartCube(), &a, &c}));
    // The start platform cannot be destroyed: start, a and c remain, which still makes 3.
    board.DestroyCube(board.StartCube());
    EXPECT_EQ(board.SceneCubes().size(), 3u);
}

}  // namespace
}  // namespace vexlo::test
