#include "core/board/level_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/board/teleports_colorizer.hpp"
#include "tests/core/board/live_level.hpp"

namespace vexlo::test {
namespace {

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
    level.l = {73, -21, 457};
    level.s = {209, -21, 0};
    return level;
}

TEST(LevelManager, BuildsTheBoardFromTheDescriptionWithoutItsSolution) {
    const LevelDescription description = PairedLevel();
    LiveLevel level(description, Page::StandardLevels, false);
    LevelManager& manager = *level.manager;
    const std::vector<Cube*>& cubes = manager.GetAllCubesArray();

    ASSERT_EQ(cubes.size(), description.cu.size() + 1);
    EXPECT_TRUE(cubes[0]->isStart);
    for (std::size_t k = 0; k < description.cu.size(); ++k) {
        const SimpleCubeDescriptor& d = description.cu[k];
        const Cube& cube = *cubes[k + 1];
        SCOPED_TRACE(k);
        EXPECT_EQ(cube.Cell(), d.p);
        EXPECT_EQ(cube.isEnd, d.e == 1);
        EXPECT_EQ(cube.falls, d.f == 1);
        EXPECT_EQ(cube.instruction.instruction, CubeInstruction::None);
        EXPECT_EQ(cube.instruction.IsTeleport(), d.d != IntVector3{});
    }
    EXPECT_EQ(level.At(0, 1)->instruction.teleportDestination, nullptr);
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
    EXPECT_EQ(manager.maxCoordinate, 6);
    // The free palette is only kept on the created-levels page.
    EXPECT_EQ(level.colorizer.ColorsList().size(), TeleportsColorizer::DefaultPalette().size());
}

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
    EXPECT_EQ(colorizer.ColorsList(), std::vector<Color>(palette.begin() + 2, palette.end()));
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
    description.cu[0].d = {5, 0, 5};
    LiveLevel level(description);
    EXPECT_FALSE(level.At(0, 1)->instruction.IsTeleport());
}

TEST(LevelManager, FindsPlatformsByRoundedPosition) {
    LiveLevel level(PairedLevel());
    struct Case {
        Vector3 position;
        IntVector3 cell;  // (1, 1, 1): none
    };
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
    LiveLevel level(PairedLevel());
    LevelManager& manager = *level.manager;
    Cube* stone = level.At(2, 1);

    manager.ClickInLevel({2, 0, 1}, 0.1f);
    EXPECT_EQ(manager.SelectedCube(), stone);
    EXPECT_EQ(level.view.pickerOpened, std::vector<const Cube*>{stone});
    manager.ClickInLevel({2, 0, 1}, 0.1f);  // the selected platform again
    EXPECT_EQ(level.view.pickerOpened.size(), 1u);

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
    manager.ClickInLevel({0, 0, 1}, 0.5f);
    EXPECT_EQ(manager.SelectedCube(), level.At(0, 1));

    std::vector<std::vector<float>> clicks;
    for (const auto& [event, parameters] : level.tutorial.events) {
        if (event == GameEvent::ClickOnCube) clicks.push_back(parameters);
    }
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
    manager.ClickInLevel({1, 0, 2}, 0.1f);
    EXPECT_EQ(editor.taps, std::vector<Vector3>{(Vector3{1, 0, 2})});
}

TEST(LevelManager, ClearingKeepsHintsUntilTheLevelLosesItsSolution) {
    LiveLevel level(PairedLevel(), Page::StandardLevels, false);
    Cube* placed = level.At(2, 1);
    Cube* hinted = level.At(0, 1);
    placed->instruction.SetUpInstruction();
    hinted->instruction.SetInstruction(CubeInstruction::Right, false, true, false, false);
    EXPECT_EQ(level.levelScreen.instructionsNumber, 2);

    level.manager->ClearInstructions();
    EXPECT_EQ(placed->instruction.instruction, CubeInstruction::None);
    EXPECT_EQ(hinted->instruction.instruction, CubeInstruction::Right);
    EXPECT_TRUE(level.At(1, 1)->instruction.IsTeleport());

    level.manager->LevelLostItsSolution();
    level.manager->ClearInstructions();
    EXPECT_EQ(hinted->instruction.instruction, CubeInstruction::None);
    EXPECT_EQ(level.levelScreen.instructionsNumber, 0);
}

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

TEST(LevelManager, RetryPutsTheBoardBackAndKeepsTheInstructions) {
    LiveLevel level(MapLevel(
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
    level.RunFrames(1.0 / 30.0);
    EXPECT_EQ(manager.GetPlayerMove().Outcome(), RunOutcome::Cleared);
    EXPECT_EQ(level.outcomes.outcomes,
              (std::vector<RunOutcome>{RunOutcome::Cleared, RunOutcome::Cleared}));
}

TEST(LevelManager, MissedPlatformsPulseAndFailTheRun) {
    LiveLevel level(MapLevel({
        "E.",
        ". ",
        "S ",
    }));
    level.manager->StartLevel();
    level.RunFrames(1.0 / 60.0);
    level.manager->Update(1.0);
    EXPECT_EQ(level.view.pulsed, std::vector<const Cube*>{level.At(1, 2)});
    EXPECT_EQ(level.levelScreen.reports,
              (std::vector<std::string>{"SomeCubesMissed", "EnableButtons(true)"}));
    EXPECT_EQ(level.runView.poses, std::vector<std::string>{"OnYourBack"});
    EXPECT_EQ(level.outcomes.outcomes, std::vector<RunOutcome>{RunOutcome::PlatformsMissed});
}

TEST(LevelManager, ClearedRunSomersaultsAndWavesTheSolutionColourIn) {
    LiveLevel level(MapLevel(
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
    EXPECT_EQ(manager.GetPlayerMove().Phase(), RunPhase::Salto);
    EXPECT_EQ(level.levelScreen.reports, std::vector<std::string>{"EnableButtons(false)"});
    EXPECT_EQ(level.view.Count(BoardSound::Success), 1);
    EXPECT_EQ(level.view.Count(BoardSound::Tobble), 1);
    EXPECT_TRUE(manager.levelCreatedByPlayerHasASolution);

    // The wave starts on the end platform: the farthest platform, (0, 0), waits the longest.
    EXPECT_FLOAT_EQ(level.view.waves.at(level.At(0, 0)), LevelManager::waveDuration);
    EXPECT_FLOAT_EQ(level.view.waves.at(level.At(1, 2)), LevelManager::waveDuration / 4);
    // The wooden platform does not wave; its instruction takes the solution colour at once.
    EXPECT_EQ(level.view.waves.count(level.At(0, 3)), 0u);
    EXPECT_EQ(level.At(0, 3)->instruction.tint, InstructionTint::Solution);
    EXPECT_EQ(level.At(0, 1)->instruction.tint, InstructionTint::Normal);

    manager.Update(0.5);
    EXPECT_EQ(manager.GetPlayerMove().Phase(), RunPhase::Standing);
    EXPECT_EQ(
        level.levelScreen.reports,
        (std::vector<std::string>{"EnableButtons(false)", "EnableButtons(true)", "LevelCleared"}));
    EXPECT_EQ(level.tutorial.events.back().first, GameEvent::EndOfSalto);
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
    LiveLevel level(LevelOne(), Page::MainMenu);
    level.manager->StartLevel();
    level.RunFrames(1.0 / 60.0);
    EXPECT_TRUE(level.levelScreen.titles.empty());
    for (const Cube* cube : level.manager->GetAllCubesArray()) EXPECT_FALSE(cube->steppedOn);
}

}  // namespace
}  // namespace vexlo::test
