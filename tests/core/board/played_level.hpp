// A level manager over a description, with hooks that record what the board, the run and the
// level screen were told.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/board/level_manager.hpp"
#include "core/board/teleports_colorizer.hpp"
#include "tests/core/board/board_fixtures.hpp"

namespace vexlo::test {

// Records calls by platform address, so tests can compare with the result of At. The vectors keep
// order and repeats, while shown and waves keep the last value for each platform. An address stays
// meaningful as long as its platform is on the board.
class RecordingBoardView final : public BoardView {
  public:
    void OnCubeSink(const Cube& cube) override { sunk.push_back(&cube); }
    void PulseMissedCube(const Cube& cube) override { pulsed.push_back(&cube); }
    void OnInstructionShown(const Cube& cube, bool show) override { shown[&cube] = show; }
    void DoPop(const Cube& cube) override { pops.push_back(&cube); }
    void DoShake(const Cube& cube) override { shakes.push_back(&cube); }
    void DoRewind3(const Cube& cube) override { rewinds.push_back(&cube); }
    void DoRotate(const Cube& cube, float delay) override { rotations.push_back({&cube, delay}); }
    // Of the four values just the delay is kept, since the tests check when a platform's turn
    // comes.
    void DoWave(const Cube& cube, float, float, float delay) override { waves[&cube] = delay; }
    void ShowInstructionsCanvas(const Cube& cube) override { pickerOpened.push_back(&cube); }
    void PlaySound(BoardSound sound, float) override { sounds.push_back(sound); }

    int Count(BoardSound sound) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (BoardSound s : sounds) n += s == sound;
        return n;
    }

    std::vector<const Cube*> sunk, pulsed, pops, shakes, rewinds, pickerOpened;
    std::vector<std::pair<const Cube*, float>> rotations;
    std::map<const Cube*, bool> shown;
    std::map<const Cube*, float> waves;
    std::vector<BoardSound> sounds;
};

// Reports of different kinds share one list of strings, so a test can check their order against
// each other, such as the buttons being enabled before LevelCleared.
class RecordingLevelScreen final : public LevelScreenHooks {
  public:
    void OutOfLevel() override { reports.push_back("OutOfLevel"); }
    void RewindError() override { reports.push_back("RewindError"); }
    void SomeCubesMissed() override { reports.push_back("SomeCubesMissed"); }
    void EndlessLoop() override { reports.push_back("EndlessLoop"); }
    void LevelCleared() override { reports.push_back("LevelCleared"); }
    void EnableButtons(bool enable) override {
        reports.push_back(enable ? "EnableButtons(true)" : "EnableButtons(false)");
    }
    void UpdateInstructionsNumber(int newInstructions, bool fromSolution) override {
        // The hook receives a change, not a total: two placed instructions sum to 2, and removing
        // them brings the sum back to 0.
        instructionsNumber += newInstructions;
        if (fromSolution) ++fromSolutionUpdates;
    }
    void UpdateLevelTitleAndAuthor(std::string_view title, std::string_view author) override {
        // The views are copied into a string because the text behind them need not outlive the
        // call.
        titles.push_back(std::string(title) + " / " + std::string(author));
    }

    std::vector<std::string> reports;
    int instructionsNumber = 0;
    int fromSolutionUpdates = 0;
    std::vector<std::string> titles;
};

class RecordingRunView final : public RunView {
  public:
    void OnRunEvent(const RunEvent& event) override { trace.OnRunEvent(event); }
    void OnSalto() override { poses.push_back("Salto"); }
    void OnYourBack() override { poses.push_back("OnYourBack"); }
    void OnFall() override { poses.push_back("Fall"); }
    RunTrace trace;
    std::vector<std::string> poses;
};

class RecordingTutorial final : public GameEventSink {
  public:
    void OnGameEvent(GameEvent gameEvent, std::span<const float> parameters) override {
        // The span is copied for later checks, as it may refer to storage that lasts just for the
        // call.
        events.push_back({gameEvent, std::vector<float>(parameters.begin(), parameters.end())});
    }
    std::vector<std::pair<GameEvent, std::vector<float>>> events;
};

class RecordingOutcomes final : public LevelOutcomeListener {
  public:
    void OnRunEnded(LevelManager&, RunOutcome outcome) override { outcomes.push_back(outcome); }
    std::vector<RunOutcome> outcomes;
};

// A board with recording hooks and no level manager.
struct BoardFixture {
    explicit BoardFixture(Page page = Page::StandardLevels, bool colorBlindMode = false)
        : board(scheduler, {&view, &levelScreen, &tutorial, &colorizer}, page, colorBlindMode) {}

    // Sets the position before Initialize and then adds the platform to the board's list by hand,
    // since no level manager is there to do it.
    Cube& NewCube(float x, float z) {
        Cube& cube = board.GetNewCube();
        cube.position = {x, 0, z};
        cube.Initialize(false);
        board.allCubes.push_back(&cube);
        return cube;
    }

    Scheduler scheduler;
    RecordingBoardView view;
    RecordingLevelScreen levelScreen;
    RecordingTutorial tutorial;
    TeleportsColorizer colorizer;
    // Declared last because the board is given the scheduler and the hooks above; members are
    // destroyed in reverse order, so it goes first.
    Board board;
};

// Wires a manager to recording hooks and builds the board at once. The manager holds pointers to
// the members of this object, so the object must stay where it was created: a moved copy would
// leave the manager with the old addresses.
struct PlayedLevel {
    explicit PlayedLevel(const LevelDescription& description, Page page = Page::StandardLevels,
                         bool placeOwnInstructions = true) {
        LevelManagerSetup setup;
        setup.boardView = &view;
        setup.runView = &runView;
        setup.levelScreen = &levelScreen;
        setup.tutorial = &tutorial;
        setup.teleportsColorizer = &colorizer;
        setup.outcomeListener = &outcomes;
        setup.page = page;
        setup.levelDescription = std::make_shared<LevelDescription>(description);
        manager = std::make_unique<LevelManager>(std::move(setup));
        manager->InitializeAllLevelCubesArray(true);
        // A newly built board shows no instructions. Tests of a run want the solution laid out as
        // a player would do it, while tests of hints, clearing or the solution pass false and
        // start empty.
        if (!placeOwnInstructions) return;
        for (const SimpleCubeDescriptor& descriptor : description.cu) {
            Cube* cube = At(descriptor.p.x, descriptor.p.z);
            // Platforms that take no instruction, such as teleporters, are passed over even if
            // their descriptor holds one. With the four flags false the instruction is an ordinary
            // one, neither a hint nor part of a shown solution.
            if (descriptor.i != 0 && cube->CanSetInstruction()) {
                cube->instruction.SetInstruction(ToCubeInstruction(descriptor.i), false, false,
                                                 false, false);
            }
        }
    }

    // Yields null where no platform stands, so a wrong cell in a test must not be dereferenced.
    Cube* At(int x, int z) const {
        return manager->GetCubeAtPosition({static_cast<float>(x), 0, static_cast<float>(z)});
    }

    // Frames of `dt` until the run has stopped and its poses are over.
    void RunFrames(double dt, double limit = 60) {
        // The limit is in simulated seconds, so 1/60 s frames allow about 3600 updates before an
        // endless run is given up. When the run is already over, no frame is played.
        for (double t = 0; t < limit && Running(); t += dt) manager->Update(dt);
    }
    bool Running() const { return manager->GetPlayerMove().State().IsRunning(); }

    RecordingBoardView view;
    RecordingRunView runView;
    RecordingLevelScreen levelScreen;
    RecordingTutorial tutorial;
    RecordingOutcomes outcomes;
    TeleportsColorizer colorizer;
    // Last member, so it is destroyed before the hooks it points to.
    std::unique_ptr<LevelManager> manager;
};

}  // namespace vexlo::test
