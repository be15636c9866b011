/*
 * Exercises a level manager from the building of its board, through taps, runs, retries, hints and
 * saved solutions, to the capture of that board as a description again. Levels are drawn as text,
 * turned into descriptions and handed to a manager whose hooks record what they are told; the
 * checks then read both the platforms and the recordings. Delayed effects become visible through
 * calls to Update, so the order and size of the time steps are part of a test. Tests about hints
 * or the solution start from a board without instructions, while tests of a run have them placed
 * from the description first.
 */
#include "core/board/level_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/board/teleports_colorizer.hpp"
#include "core/level/level_serializer.hpp"
#include "core/platform/logs.hpp"
#include "tests/core/board/played_level.hpp"

namespace vexlo::test {
namespace {

// The bottom row is z = 0 and the first column x = 0, so the top row puts b at (2, 3) and E at (3,
// 3). Equal letters form a teleporter pair: a joins (1, 1) with (0, 2), b joins (3, 1) with (2,
// 3). With the start there are nine platforms. Cells, counts and distances expected in many tests
// below follow from this drawing, so changing it changes them too.
LevelDescription PairedLevel() {
    LevelDescription level = MapLevel({
        "  bE",
        "a w ",
        ">a.b",
        "S   ",
    });
    level.j = 1;
    level.t = "Pairs";
    level.a = "Someone";
    // Lily positions are whole hundredths: 73, -21, 457 come out of the manager as 0.73, -0.21,
    // 4.57.
    level.l = {73, -21, 457};
    level.s = {209, -21, 0};
    return level;
}

TEST(LevelManager, BuildsTheBoardFromTheDescriptionWithoutItsSolution) {
    const LevelDescription description = PairedLevel();
    PlayedLevel level(description, Page::StandardLevels, false);
    LevelManager& manager = *level.manager;
    const std::vector<Cube*>& cubes = manager.GetAllCubesArray();

    // The start platform has no descriptor and comes first in the array, so descriptor k belongs
    // to cube k + 1. This is an ASSERT because the loop indexes by that offset and would read past
    // the end of a shorter array.
    ASSERT_EQ(cubes.size(), description.cu.size() + 1);
    EXPECT_TRUE(cubes[0]->isStart);
    for (std::size_t k = 0; k < description.cu.size(); ++k) {
        const SimpleCubeDescriptor& d = description.cu[k];
        const Cube& cube = *cubes[k + 1];
        SCOPED_TRACE(k);
        EXPECT_EQ(cube.Cell(), d.p);
        EXPECT_EQ(cube.isEnd, d.e == 1);
        EXPECT_EQ(cube.falls, d.f == 1);
        // The drawing gives (0, 1) a Right, yet the new board shows None there: the solution stays
        // in the description. The check relies on the false passed to PlayedLevel, which would
        // otherwise place the instructions itself.
        EXPECT_EQ(cube.instruction.instruction, CubeInstruction::None);
        EXPECT_EQ(cube.instruction.IsTeleport(), d.d != IntVector3{});
    }
    EXPECT_EQ(level.At(0, 1)->instruction.teleportDestination, nullptr);
    // Pointers are compared, so each teleporter must refer to its partner's own platform on this
    // board, in both directions.
    EXPECT_EQ(level.At(1, 1)->instruction.teleportDestination, level.At(0, 2));
    EXPECT_EQ(level.At(0, 2)->instruction.teleportDestination, level.At(1, 1));
    EXPECT_EQ(level.At(3, 1)->instruction.teleportDestination, level.At(2, 3));
    EXPECT_EQ(level.At(1, 1)->instruction.GetTeleportColor(), (Color{1.00f, 0.85f, 0.31f, 1}));
    EXPECT_EQ(level.At(3, 1)->instruction.teleportNumber, 2);

    EXPECT_TRUE(manager.jumpAvailable);
    EXPECT_FALSE(manager.rewindAvailable);
    EXPECT_TRUE(manager.levelCreatedByPlayerHasASolution);
    EXPECT_EQ(level.levelScreen.titles, std::vector<std::string>{"Pairs / Someone"});
    EXPECT_EQ(manager.waterLilyLarge, (Vector3{0.73f, -0.21f, 4.57f}));
    EXPECT_EQ(manager.waterLilyLittle, (Vector3{2.09f, -0.21f, 0}));
    EXPECT_EQ(level.levelScreen.instructionsNumber, 0);
    EXPECT_EQ(manager.minCoordinate, 0);
    // This equals x + z at the end platform, 3 + 3 = 6, while the start gives 0; the largest
    // single coordinate is just 3.
    EXPECT_EQ(manager.maxCoordinate, 6);
    // The free palette is only kept on the created-levels page.
    EXPECT_EQ(level.colorizer.ColorsList().size(), TeleportsColorizer::DefaultPalette().size());
}

// Taps are kept in order, but counts and created hold the latest call, so after a second build
// they describe the second board. For the platforms the size is kept instead of the span, which
// need not stay valid after the call.
class RecordingEditor final : public LevelEditorHooks {
  public:
    bool IsInEditMode() const override { return editMode; }
    void ClickInLevel(const Vector3& position) override { taps.push_back(position); }
    void SetLevelElementsNumber(int cubes, int fallingCubes, int teleporters) override {
        counts = {cubes, fallingCubes, teleporters};
    }
    void SetCreatedCubes(std::span<Cube* const> allCubes) override { created = allCubes.size(); }

    bool editMode = false;
    std::vector<Vector3> taps;
    std::vector<int> counts;
    std::size_t created = 0;
};

TEST(LevelManager, CreatedLevelTakesItsPairColoursFromThePoolAndTellsTheEditor) {
    // The setup takes raw pointers to these locals. They are declared before the manager so that
    // they are destroyed after it.
    TeleportsColorizer colorizer;
    RecordingEditor editor;
    LevelManagerSetup setup;
    setup.page = Page::CreatedLevels;
    setup.teleportsColorizer = &colorizer;
    setup.editor = &editor;
    setup.levelDescription = std::make_shared<LevelDescription>(PairedLevel());
    LevelManager manager(setup);
    manager.InitializeAllLevelCubesArray(true);

    const std::vector<Color> palette = TeleportsColorizer::DefaultPalette();
    // Two pairs take the first two colours, so what is left of the pool starts at palette index 2.
    EXPECT_EQ(colorizer.ColorsList(), std::vector<Color>(palette.begin() + 2, palette.end()));
    // The nine platforms are the start, the end, the wooden one at (2, 2) and six others, which
    // include the four teleporters. The last number counts pairs, not single teleporters.
    EXPECT_EQ(editor.counts, (std::vector<int>{6, 1, 2}));
    EXPECT_EQ(editor.created, 9u);
}

TEST(LevelManager, NewLevelInTheEditorGetsItsDefaultTitleAndAuthor) {
    struct Case {
        std::string savedAuthor;
        std::string expected;
    };
    for (const Case& c : {Case{"", "Anonymous"}, Case{"Mo", "Mo"}}) {
        RecordingEditor editor;
        RecordingLevelScreen screen;
        LevelManagerSetup setup;
        setup.page = Page::CreatedLevels;
        setup.editor = &editor;
        setup.levelScreen = &screen;
        setup.authorName = c.savedAuthor;
        LevelManager manager(setup);
        manager.InitializeAllLevelCubesArray(true);
        EXPECT_EQ(manager.levelTitle, "My puzzle");
        EXPECT_EQ(manager.levelAuthor, c.expected);
        // Without a description in the setup the board holds just the start platform. Building
        // again with false after GetNewCube keeps it and adds the new platform, which makes two.
        EXPECT_EQ(manager.GetAllCubesArray().size(), 1u);
        // New platforms of a new level appear at once.
        Cube& cube = manager.GetNewCube();
        cube.position = {3, 0, 3};
        manager.InitializeAllLevelCubesArray(false);
        EXPECT_EQ(manager.GetAllCubesArray().size(), 2u);
        EXPECT_EQ(manager.GetCubeIntro(cube).delay, 0.0f);
    }
}

TEST(LevelManager, DamagedPairWithoutPartnerIsNoTeleporter) {
    LevelDescription description = MapLevel({
        "E",
        ".",
        "S",
    });
    // The start has no descriptor, so the first one is the middle platform at (0, 1). Its
    // destination (5, 5) holds no platform, and the pairing is dropped instead of leaving a
    // teleporter that leads nowhere.
    description.cu[0].d = {5, 0, 5};
    PlayedLevel level(description);
    EXPECT_FALSE(level.At(0, 1)->instruction.IsTeleport());
}

TEST(LevelManager, FindsPlatformsByRoundedPosition) {
    PlayedLevel level(PairedLevel());
    struct Case {
        Vector3 position;
        IntVector3 cell;  // (1, 1, 1): none
    };
    // Halves round to the even neighbour: 0.5 gives 0, but 1.5 gives 2 and 2.5 gives 2. Rounding
    // halves up would look for (1, 2) in the first case, where the board is empty. Height counts
    // as well: 0.3 rounds to the board's level, while 1 finds nothing above the platform at (0,
    // 1).
    const std::vector<Case> cases = {
        {{0.5f, 0, 1.5f}, {0, 0, 2}}, {{1.5f, 0, 1.4f}, {2, 0, 1}}, {{0.4f, 0.3f, 0.6f}, {0, 0, 1}},
        {{2.5f, 0, 1.2f}, {2, 0, 1}}, {{0, 0, 3}, {1, 1, 1}},       {{0, 1, 1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const Cube* cube = level.manager->GetCubeAtPosition(c.position);
        if (c.cell == IntVector3{1, 1, 1}) {
            EXPECT_EQ(cube, nullptr);
        } else {
            ASSERT_NE(cube, nullptr);
            EXPECT_EQ(cube->Cell(), c.cell);
        }
    }
}

TEST(LevelManager, TapsOpenThePickerPlaceJumpOnAHoldAndReachTheTutorial) {
    PlayedLevel level(PairedLevel());
    LevelManager& manager = *level.manager;
    Cube* stone = level.At(2, 1);

    manager.ClickInLevel({2, 0, 1}, 0.1f);
    EXPECT_EQ(manager.SelectedCube(), stone);
    EXPECT_EQ(level.view.pickerOpened, std::vector<const Cube*>{stone});
    manager.ClickInLevel({2, 0, 1}, 0.1f);  // the selected platform again
    EXPECT_EQ(level.view.pickerOpened.size(), 1u);

    // The sound count is taken after the taps above, so the next checks measure the closing tap
    // alone, and the tap on water must add nothing to it.
    const int buttons = level.view.Count(BoardSound::Button);
    manager.ClickInLevel({0, 0, 0}, 0.1f);  // the start platform closes the picker
    EXPECT_EQ(manager.SelectedCube(), nullptr);
    EXPECT_EQ(level.view.Count(BoardSound::Button), buttons + 1);
    manager.ClickInLevel({5, 0, 5}, 0.1f);  // water with no picker open: nothing
    EXPECT_EQ(level.view.Count(BoardSound::Button), buttons + 1);

    manager.ClickInLevel({2, 0, 1}, 0.5f);  // a hold places Jump
    EXPECT_EQ(stone->instruction.instruction, CubeInstruction::Jump);
    EXPECT_EQ(manager.SelectedCube(), nullptr);
    manager.jumpAvailable = false;
    // With Jump unavailable the same half-second hold acts like a short tap and selects the
    // platform.
    manager.ClickInLevel({0, 0, 1}, 0.5f);
    EXPECT_EQ(manager.SelectedCube(), level.At(0, 1));

    std::vector<std::vector<float>> clicks;
    for (const auto& [event, parameters] : level.tutorial.events) {
        if (event == GameEvent::ClickOnCube) clicks.push_back(parameters);
    }
    // Six taps were made and six are reported, including those that opened nothing. Entry 3 is the
    // tap on water, given as x and z without the height.
    ASSERT_EQ(clicks.size(), 6u);
    EXPECT_EQ(clicks[3], (std::vector<float>{5, 5}));
}

TEST(LevelManager, TapsInEditModeGoToTheEditor) {
    RecordingEditor editor;
    editor.editMode = true;
    LevelManagerSetup setup;
    setup.page = Page::CreatedLevels;
    setup.editor = &editor;
    LevelManager manager(setup);
    manager.InitializeAllLevelCubesArray(true);
    // No platform stands at (1, 2) in this new level; in edit mode the position still reaches the
    // editor unchanged.
    manager.ClickInLevel({1, 0, 2}, 0.1f);
    EXPECT_EQ(editor.taps, std::vector<Vector3>{(Vector3{1, 0, 2})});
}

TEST(LevelManager, ClearingKeepsHintsUntilTheLevelLosesItsSolution) {
    // With the default argument PlayedLevel would already have placed the Right at (0, 1), and the
    // count of 2 below would no longer come from the two calls in this test.
    PlayedLevel level(PairedLevel(), Page::StandardLevels, false);
    Cube* placed = level.At(2, 1);
    Cube* hinted = level.At(0, 1);
    placed->instruction.SetUpInstruction();
    // The third argument marks the instruction as a hint, which is what lets it survive the first
    // clearing.
    hinted->instruction.SetInstruction(CubeInstruction::Right, false, true, false, false);
    EXPECT_EQ(level.levelScreen.instructionsNumber, 2);

    level.manager->ClearInstructions();
    EXPECT_EQ(placed->instruction.instruction, CubeInstruction::None);
    EXPECT_EQ(hinted->instruction.instruction, CubeInstruction::Right);
    EXPECT_TRUE(level.At(1, 1)->instruction.IsTeleport());

    // Once the solution is lost a hint has no special standing, so the second clearing removes
    // what the first one kept and brings the count from 1 to 0.
    level.manager->LevelLostItsSolution();
    level.manager->ClearInstructions();
    EXPECT_EQ(hinted->instruction.instruction, CubeInstruction::None);
    EXPECT_EQ(level.levelScreen.instructionsNumber, 0);
}

// Serves one solution that the test fills in before the manager is built. The returned pointer
// refers to the member, so the store must outlive its use, and saving is ignored so that the data
// stays as written.
class StoredSolution final : public PlayerSolutionStore {
  public:
    const PlayerSolutionSaver::PlayerSolution* GetCurrentLevelPlayerSolution() const override {
        return &solution;
    }
    void SaveCurrentLevelPlayerSolution(const PlayerSolutionSaver::PlayerSolution&) override {}
    PlayerSolutionSaver::PlayerSolution solution;
};

TEST(LevelManager, RestoresTheSavedSolutionOnPlatformsThatTakeInstructions) {
    StoredSolution store;
    // Entries are x, z and instruction number. Right (3) at (0, 1) and Up (1) at (2, 1) are taken.
    // The others must leave no trace: (1, 1) is a teleporter, (0, 0) the start, (9, 9) has no
    // platform, and the entry at (2, 2) holds 0, no instruction. Hence two updates below.
    store.solution.i = {{0, 1, 3}, {2, 1, 1}, {1, 1, 2}, {0, 0, 4}, {9, 9, 1}, {2, 2, 0}};
    RecordingLevelScreen screen;
    LevelManagerSetup setup;
    setup.playerSolutions = &store;
    setup.levelScreen = &screen;
    setup.levelDescription = std::make_shared<LevelDescription>(PairedLevel());
    LevelManager manager(setup);
    manager.InitializeAllLevelCubesArray(true);

    EXPECT_EQ(manager.GetCubeAtPosition({0, 0, 1})->instruction.instruction,
              CubeInstruction::Right);
    EXPECT_EQ(manager.GetCubeAtPosition({2, 0, 1})->instruction.instruction, CubeInstruction::Up);
    EXPECT_TRUE(manager.GetCubeAtPosition({1, 0, 1})->instruction.IsTeleport());
    EXPECT_EQ(manager.GetCubeAtPosition({0, 0, 0})->instruction.instruction, CubeInstruction::None);
    EXPECT_EQ(screen.instructionsNumber, 2);
    EXPECT_EQ(screen.fromSolutionUpdates, 2);
}

// The route is (0, 1) Right, (1, 1) Up, (1, 2) Left, then the end at (0, 2). It crosses the wooden
// platform, which sinks during the first run; were it not raised again, the second run could not
// reach the end.
TEST(LevelManager, RetryPutsTheBoardBackAndKeepsTheInstructions) {
    PlayedLevel level(MapLevel(
        {
            "E<",
            ">w",
            "S ",
        },
        {{1, 1, CubeInstruction::Up}}));
    LevelManager& manager = *level.manager;
    manager.StartLevel();
    EXPECT_TRUE(manager.levelStarted);
    level.RunFrames(1.0 / 60.0);
    EXPECT_TRUE(level.At(0, 1)->steppedOn);
    EXPECT_TRUE(level.At(1, 1)->underWater);

    manager.RetryLevel();
    EXPECT_FALSE(manager.levelStarted);
    EXPECT_FALSE(level.At(0, 1)->steppedOn);
    EXPECT_FALSE(level.At(1, 1)->underWater);
    EXPECT_EQ(level.At(0, 1)->instruction.instruction, CubeInstruction::Right);
    EXPECT_EQ(manager.GetPlayerMove().Phase(), RunPhase::Standing);

    manager.StartLevel();
    // The second run uses frames twice as long as the first and must still end the same way.
    level.RunFrames(1.0 / 30.0);
    EXPECT_EQ(manager.GetPlayerMove().Outcome(), RunOutcome::Cleared);
    EXPECT_EQ(level.outcomes.outcomes,
              (std::vector<RunOutcome>{RunOutcome::Cleared, RunOutcome::Cleared}));
}

TEST(LevelManager, MissedPlatformsPulseAndFailTheRun) {
    PlayedLevel level(MapLevel({
        "E.",
        ". ",
        "S ",
    }));
    level.manager->StartLevel();
    level.RunFrames(1.0 / 60.0);
    // The run itself is over after RunFrames; this extra second carries out what follows it,
    // before the pulse, the pose and the reports are checked. The platform at (1, 2) is the one
    // the straight way from (0, 1) to the end passes by.
    level.manager->Update(1.0);
    EXPECT_EQ(level.view.pulsed, std::vector<const Cube*>{level.At(1, 2)});
    EXPECT_EQ(level.levelScreen.reports,
              (std::vector<std::string>{"SomeCubesMissed", "EnableButtons(true)"}));
    EXPECT_EQ(level.runView.poses, std::vector<std::string>{"OnYourBack"});
    EXPECT_EQ(level.outcomes.outcomes, std::vector<RunOutcome>{RunOutcome::PlatformsMissed});
}

// The route is (0, 1), (1, 1), (1, 2), (0, 2), the wooden (0, 3), then the end at (1, 3), so no
// platform is missed and the run counts as cleared.
TEST(LevelManager, ClearedRunSomersaultsAndWavesTheSolutionColourIn) {
    PlayedLevel level(MapLevel(
                          {
                              "wE",
                              "^<",
                              ">^",
                              "S ",
                          },
                          {{0, 3, CubeInstruction::Right}}),
                      Page::CreatedLevels);
    LevelManager& manager = *level.manager;
    manager.StartLevel();
    level.RunFrames(1.0 / 60.0);
    EXPECT_EQ(manager.GetPlayerMove().Outcome(), RunOutcome::Cleared);
    // RunFrames returns as soon as the run has an outcome, which is while the somersault still
    // plays. The half second passed to Update further down ends it, and just then come the enabled
    // buttons and the LevelCleared report.
    EXPECT_EQ(manager.GetPlayerMove().Phase(), RunPhase::Salto);
    EXPECT_EQ(level.levelScreen.reports, std::vector<std::string>{"EnableButtons(false)"});
    EXPECT_EQ(level.view.Count(BoardSound::Success), 1);
    EXPECT_EQ(level.view.Count(BoardSound::Tobble), 1);
    EXPECT_TRUE(manager.levelCreatedByPlayerHasASolution);

    // The wave starts on the end platform: the farthest platform, (0, 0), waits the longest.
    EXPECT_FLOAT_EQ(level.view.waves.at(level.At(0, 0)), LevelManager::waveDuration);
    // Delays grow with the distance in cells along x and z from the end at (1, 3): (0, 0) is 1 + 3
    // = 4 away and waits the full duration, (1, 2) is 1 away and waits a quarter.
    EXPECT_FLOAT_EQ(level.view.waves.at(level.At(1, 2)), LevelManager::waveDuration / 4);
    // The wooden platform does not wave; its instruction takes the solution colour at once.
    EXPECT_EQ(level.view.waves.count(level.At(0, 3)), 0u);
    EXPECT_EQ(level.At(0, 3)->instruction.tint, InstructionTint::Solution);
    // At distance 3 this platform's turn has not come yet, so it still has its normal tint.
    EXPECT_EQ(level.At(0, 1)->instruction.tint, InstructionTint::Normal);

    manager.Update(0.5);
    EXPECT_EQ(manager.GetPlayerMove().Phase(), RunPhase::Standing);
    EXPECT_EQ(
        level.levelScreen.reports,
        (std::vector<std::string>{"EnableButtons(false)", "EnableButtons(true)", "LevelCleared"}));
    EXPECT_EQ(level.tutorial.events.back().first, GameEvent::EndOfSalto);
    // By now the wave has passed the farthest platform too, so placed instructions carry the
    // solution tint and the marks of the run have gone from the platforms between start and end.
    manager.Update(0.5);
    for (const Cube* cube : manager.GetAllCubesArray()) {
        if (cube->instruction.instruction != CubeInstruction::None) {
            EXPECT_EQ(cube->instruction.tint, InstructionTint::Solution);
        }
        if (!cube->isStart && !cube->isEnd) {
            EXPECT_EQ(cube->look, CubeLook::Plain);
        }
    }
    EXPECT_EQ(level.outcomes.outcomes, std::vector<RunOutcome>{RunOutcome::Cleared});
}

TEST(LevelManager, BehindTheMainMenuNothingIsMarked) {
    PlayedLevel level(LevelOne(), Page::MainMenu);
    level.manager->StartLevel();
    level.RunFrames(1.0 / 60.0);
    EXPECT_TRUE(level.levelScreen.titles.empty());
    for (const Cube* cube : level.manager->GetAllCubesArray()) EXPECT_FALSE(cube->steppedOn);
}

}  // namespace
}  // namespace vexlo::test

namespace vexlo::test {
namespace {

TEST(LevelManager, DelayedInstructionClearsFirstThenTakesTheNewValue) {
    PlayedLevel level(PairedLevel(), Page::StandardLevels, false);
    Cube* cube = level.At(2, 1);
    cube->instruction.SetUpInstruction();
    level.manager->SetInstructionWithDelay(*cube, CubeInstruction::Left, false, true, false, 0.3f);
    // The old instruction stays for the whole delay: at 0.29 s it is still Up, at 0.31 s it is
    // cleared. The new one follows after a further pause, which is over by 0.56 s.
    level.manager->Update(0.29);
    EXPECT_EQ(cube->instruction.instruction, CubeInstruction::Up);
    level.manager->Update(0.02);
    EXPECT_EQ(cube->instruction.instruction, CubeInstruction::None);
    level.manager->Update(0.25);
    EXPECT_EQ(cube->instruction.instruction, CubeInstruction::Left);
    EXPECT_EQ(cube->instruction.tint, InstructionTint::Hint);
}

TEST(LevelManager, SolutionComesInWithTheWaveAndReportsPlatformsNotOnTheBoard) {
    ScopedLogCapture logs;
    PlayedLevel level(PairedLevel(), Page::StandardLevels, false);
    LevelManager& manager = *level.manager;
    Cube* near = level.At(0, 1);   // Right in the solution
    Cube* empty = level.At(2, 1);  // None in the solution
    empty->instruction.SetDownInstruction();
    // The description still lists this platform, so showing the solution meets an entry without a
    // platform. That must be logged once and must not keep the other entries from being shown.
    manager.GetBoard().DestroyCube(*level.At(3, 1));

    manager.CubesWave({0, 0, 0}, false);
    manager.ShowLevelSolution();
    // A platform without an instruction in the solution is emptied at once, with no Update in
    // between.
    EXPECT_EQ(empty->instruction.instruction, CubeInstruction::None);
    EXPECT_EQ(logs.developer.lines,
              std::vector<std::string>{"error: Solution and level cube position mismatch"});
    // (0, 1) is 1 of 6 cells away from the wave's centre: its turn comes after 1/12 s.
    manager.Update(0.5 / 6 + 0.26);
    EXPECT_EQ(near->instruction.instruction, CubeInstruction::Right);
    EXPECT_EQ(near->instruction.tint, InstructionTint::Solution);
    // Solution instructions cannot be removed by clearing.
    manager.ClearInstructions();
    EXPECT_EQ(near->instruction.instruction, CubeInstruction::Right);
}

// Lets two seconds pass so that delayed hints are in place, then collects them in board order,
// which goes row by row from z = 0 and not along the run.
std::vector<IntVector3> HintedCells(PlayedLevel& level) {
    level.manager->Update(2.0);
    std::vector<IntVector3> cells;
    for (const Cube* cube : level.manager->GetAllCubesArray()) {
        if (cube->instruction.tint == InstructionTint::Hint &&
            cube->instruction.instruction != CubeInstruction::None) {
            cells.push_back(cube->Cell());
        }
    }
    return cells;
}

// In the first level the run reads (0, 1), (2, 1), (2, 2), is rewound to (0, 1), moves on Up and
// reads (0, 2), (1, 2): five platforms with instructions. Eight tenths of five is 4, which leaves
// out (1, 2), the last one read, although it is not last in board order.
TEST(LevelManager, HintsAreTheFirstInstructionPlatformsAlongTheSolutionsRun) {
    // Board order differs from run order; the rewind brings the walk back to (0, 1) without
    // reading it again.
    const LevelDescription rewinding = MapLevel({
        " E ",
        ">^R",
        ">.^",
        "S  ",
    });
    const LevelDescription teleporting = MapLevel({
        "  >v",
        "  a ",
        "a   ",
        "S   ",
    });
    const LevelDescription straight = MapLevel({
        "^",
        "^",
        "^",
        "S",
    });
    struct Case {
        const char* name;
        LevelDescription level;
        int tenths;
        std::vector<IntVector3> hinted;  // in board order
    };
    // The share rounds halves to even, 2.5 to 2 and 1.5 to 2, and never gives less than one hint:
    // a tenth of three is 0.3 and would round to none.
    const std::vector<Case> cases = {
        {"HalfOfFiveRoundsToTwo", rewinding, 5, {{0, 0, 1}, {2, 0, 1}}},
        {"EightTenthsOfFive", rewinding, 8, {{0, 0, 1}, {2, 0, 1}, {0, 0, 2}, {2, 0, 2}}},
        {"AllOfThem", rewinding, 10, {{0, 0, 1}, {2, 0, 1}, {0, 0, 2}, {1, 0, 2}, {2, 0, 2}}},
        {"HalfOfThreeRoundsToTwo", straight, 5, {{0, 0, 1}, {0, 0, 2}}},
        {"AtLeastOne", straight, 1, {{0, 0, 1}}},
        // From the teleporter to its partner and one cell on, the partner unread.
        {"TeleporterFirst", teleporting, 5, {{2, 0, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayedLevel level(c.level, Page::StandardLevels, false);
        level.manager->ShowLevelHints(c.tenths);
        EXPECT_EQ(HintedCells(level), c.hinted);
        // One sound for the whole set, however many hints appear.
        EXPECT_EQ(level.view.Count(BoardSound::Instruction), 1);
    }
}

// Both levels ask for ten tenths, yet the instruction at the far right is not on the route and
// gets no hint. In the first, (0, 1) sends the walk Left off the board after one platform; in the
// second, the walk must notice that it circles through four platforms, or it would not return.
TEST(LevelManager, HintWalkStopsOnASolutionThatLeavesTheBoardOrCircles) {
    LevelDescription leaving = MapLevel({
        "    ^",
        "     ",
        "<    ",
        "S    ",
    });
    PlayedLevel left(leaving, Page::StandardLevels, false);
    left.manager->ShowLevelHints(10);
    EXPECT_EQ(HintedCells(left), std::vector<IntVector3>{(IntVector3{0, 0, 1})});

    PlayedLevel circling(MapLevel({
                             ">v  ^",
                             "^<   ",
                             "S    ",
                         }),
                         Page::StandardLevels, false);
    circling.manager->ShowLevelHints(10);
    EXPECT_EQ(HintedCells(circling).size(), 4u);
}

// The capture's view of a level manager, with a fixed camera.
class CapturedLevel final : public LiveLevel {
  public:
    explicit CapturedLevel(LevelManager& manager) : manager_(manager) {}
    std::vector<LiveCube> InitializeAllLevelCubesArray() override {
        return manager_.CaptureLiveCubes();
    }
    std::string levelTitle() const override { return manager_.levelTitle; }
    std::string levelAuthor() const override { return manager_.levelAuthor; }
    float cameraDistance() const override { return 7.5f; }
    // The fixed start position and camera distance affect the capture, but the test does not
    // compare them.
    Vector3 CalculateStartPosition(const LevelDescription&, const Vector3&) override {
        return {1, 6, -2};
    }
    // Lilies come from the manager's own knowledge, so the scene list can stay empty.
    std::optional<KnownLilies> knownLilies() const override { return manager_.GetKnownLilies(); }
    std::vector<LiveLily> LiliesInScene() const override { return {}; }

  private:
    LevelManager& manager_;
};

// Comparing the descriptors includes their instructions, so this board needs them placed, as
// PlayedLevel does by default. The lilies travel from hundredths to board units and back and must
// return as the same whole numbers.
TEST(LevelManager, CapturedBoardGivesBackTheDescriptionItWasBuiltFrom) {
    const LevelDescription original = PairedLevel();
    PlayedLevel level(original);
    CapturedLevel captured(*level.manager);
    const LevelDescription copy = LevelSerializer::GetCurrentLevelDescription(captured, true);
    EXPECT_EQ(copy.cu, original.cu);
    EXPECT_EQ(copy.l, original.l);
    EXPECT_EQ(copy.s, original.s);
    EXPECT_EQ(copy.t, original.t);
}

}  // namespace
}  // namespace vexlo::test
