// The level manager around its board: the solution's reveal, what a cleared run records by page,
// the next campaign level and the battery-saving looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board/level_manager.hpp"
#include "core/platform/logs.hpp"
#include "tests/core/board/played_level.hpp"

namespace vexlo::test {
namespace {

// Stands in for the stored progress and writes one line per call, so a test can compare both the
// calls and their order. CloudReady is a question, not a record, and leaves no line.
class RecordingRecords final : public LevelRecords {
  public:
    void SaveCreatedLevel(LevelManager& levelManager) override {
        // The flags are read during the call, so the line shows what the manager had already set
        // on itself when it asked for the save.
        calls.push_back(std::string("SaveCreatedLevel ") +
                        (levelManager.levelCreatedByPlayerHasASolution ? "solved" : "unsolved") +
                        (levelManager.levelCreatedByPlayerWasModified ? " modified" : ""));
    }
    void SetCurrentCampaignPage(std::int32_t pageNumber) override {
        calls.push_back("SetCurrentCampaignPage " + std::to_string(pageNumber));
    }
    void SetLevelUnlocked(std::int32_t levelHashCode, bool saveFile) override {
        calls.push_back("SetLevelUnlocked " + std::to_string(levelHashCode) +
                        (saveFile ? " save" : ""));
    }
    void SetLevelCleared() override { calls.push_back("SetLevelCleared"); }
    bool CloudReady() const override { return cloudReady; }
    void LogLevelEnd(int levelNumber) override {
        calls.push_back("LogLevelEnd " + std::to_string(levelNumber));
    }
    bool cloudReady = false;
    std::vector<std::string> calls;
};

// Level 1 with its solution: Up, Up, Right on (0, 2), the end at (2, 2).
struct Managed {
    // Builds and starts a manager on level 1. A next of 0 stands for no following level; any other
    // value comes with page 3 and a fixed level string. Without records the manager gets a null
    // pointer.
    explicit Managed(Page page, LevelRecords* records = nullptr, std::int32_t next = 0,
                     std::string title = "Level 12") {
        LevelDescription level = LevelOne();
        level.t = std::move(title);
        LevelManagerSetup setup;
        // The manager is given the addresses of this object's own members. A Managed therefore has
        // to stay where it was built, and view and levelScreen are declared before manager so that
        // they outlive it.
        setup.boardView = &view;
        setup.levelScreen = &levelScreen;
        setup.records = records;
        setup.page = page;
        setup.levelDescription = std::make_shared<LevelDescription>(level);
        setup.getNextLevelHashCode = [next](int& pageNumber, std::string& levelString) {
            pageNumber = next != 0 ? 3 : 0;
            levelString = next != 0 ? "next level string" : "";
            return next;
        };
        manager = std::make_unique<LevelManager>(std::move(setup));
        // Started here, so tests can look up platforms as soon as the object exists.
        manager->Start();
    }
    // Returns null where the board has no platform, so only known cells may be dereferenced
    // directly.
    Cube* At(int x, int z) const {
        return manager->GetCubeAtPosition({static_cast<float>(x), 0, static_cast<float>(z)});
    }
    // Places the one turn the level needs and runs to the finish. The loop is capped at 600 steps
    // of a sixtieth, ten seconds, so a run that never ends fails the test instead of hanging it.
    void Clear() {
        At(0, 2)->instruction.SetRightInstruction();
        manager->StartLevel();
        for (int k = 0; k < 600 && manager->GetPlayerMove().State().IsRunning(); ++k) {
            manager->Update(1.0 / 60.0);
        }
    }

    RecordingBoardView view;
    RecordingLevelScreen levelScreen;
    std::unique_ptr<LevelManager> manager;
};

TEST(LevelManagerRecords, ClearedRunRecordsWhatItsPageKeeps) {
    struct Case {
        Page page;
        std::int32_t next;
        bool cloudReady;
        std::string title;
        std::vector<std::string> calls;
    };
    // On the campaign page the next level is stored first, then the clear, then the log line.
    // Logging needs both a ready cloud and a number in the title: "Level 12" logs 12, "Level
    // twelve" logs nothing. Created levels are saved instead and make none of the other calls.
    const std::vector<Case> cases = {
        {Page::StandardLevels,
         77,
         true,
         "Level 12",
         {"SetCurrentCampaignPage 3", "SetLevelUnlocked 77", "SetLevelCleared", "LogLevelEnd 12"}},
        // The last campaign level unlocks nothing.
        {Page::StandardLevels, 0, true, "Level 60", {"SetLevelCleared", "LogLevelEnd 60"}},
        {Page::StandardLevels,
         77,
         false,
         "Level 12",
         {"SetCurrentCampaignPage 3", "SetLevelUnlocked 77", "SetLevelCleared"}},
        {Page::StandardLevels, 0, true, "Level twelve", {"SetLevelCleared"}},
        // Only the campaign page looks up a next level.
        {Page::FeaturedLevels, 77, true, "Level 12", {"SetLevelCleared"}},
        {Page::ScannedLevels, 77, true, "Level 12", {"SetLevelCleared"}},
        {Page::CreatedLevels, 77, true, "Level 12", {"SaveCreatedLevel solved modified"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.page) << " " << c.title);
        RecordingRecords records;
        records.cloudReady = c.cloudReady;
        Managed level(c.page, &records, c.next, c.title);
        level.Clear();
        // Checked before the calls, so that a missing record cannot be confused with a run that
        // did not reach the end.
        EXPECT_EQ(level.manager->GetPlayerMove().Outcome(), RunOutcome::Cleared);
        EXPECT_EQ(records.calls, c.calls);
    }
}

TEST(LevelManagerRecords, FailedRunsAndLevelsWithoutAGameFlowRecordNothing) {
    RecordingRecords records;
    // No turn is placed, so the player walks on past (0, 2) and falls into the water. A next level
    // is available, which shows that it is the failure that keeps it locked.
    Managed failed(Page::StandardLevels, &records, 77);
    failed.manager->StartLevel();
    // Runs the full 600 steps without watching for the end, so updates after the fall are covered
    // too: they must not record anything either.
    for (int k = 0; k < 600; ++k) failed.manager->Update(1.0 / 60.0);
    EXPECT_EQ(failed.manager->GetPlayerMove().Outcome(), RunOutcome::InWater);
    EXPECT_TRUE(records.calls.empty());

    // With null records the clear must still mark the level as solved on the manager itself, and
    // there is simply nobody to save it.
    Managed alone(Page::CreatedLevels);
    alone.Clear();
    EXPECT_TRUE(alone.manager->levelCreatedByPlayerHasASolution);
}

// The values are there before any run, since only the constructor has been called. The featured
// manager has the same callback, which would answer 77, and keeps its empty defaults.
TEST(LevelManagerRecords, NextLevelIsLookedUpOnTheCampaignPageOnly) {
    Managed campaign(Page::StandardLevels, nullptr, 77);
    EXPECT_EQ(campaign.manager->nextLevelHashCode, 77);
    EXPECT_EQ(campaign.manager->nextLevelPageNumber, 3);
    EXPECT_EQ(campaign.manager->nextLevelDescriptionCompressed, "next level string");
    Managed featured(Page::FeaturedLevels, nullptr, 77);
    EXPECT_EQ(featured.manager->nextLevelHashCode, 0);
    EXPECT_EQ(featured.manager->nextLevelDescriptionCompressed, "");
}

TEST(LevelManagerReveal, AGivenSolutionReplacesTheLevelsOwnForHintsAndTheSolution) {
    // The level carries no solution of its own, as a scanned level may not.
    LevelDescription bare = LevelOne();
    // Both the level's own mark and each platform's instruction are cleared, so nothing of the
    // built-in solution is left to reveal.
    bare.i = 0;
    for (SimpleCubeDescriptor& cube : bare.cu) cube.i = 0;
    LevelDescription solved = LevelOne();
    solved.cu.push_back({{5, 0, 5}, 0, 0, 1});  // a cell the board does not have

    // The extra cell at (5, 5) separates the two ways. Hints follow the walk, which never gets
    // there, so nothing is logged. The full solution goes over the listed platforms and logs the
    // one it cannot find.
    struct Case {
        bool hints;
        InstructionTint tint;
        std::size_t mismatches;
    };
    for (const Case& c :
         {Case{true, InstructionTint::Hint, 0}, Case{false, InstructionTint::Solution, 1}}) {
        // A new capture for each row, so the second count does not include lines from the first.
        ScopedLogCapture logs;
        LevelManagerSetup setup;
        setup.levelDescription = std::make_shared<LevelDescription>(bare);
        LevelManager manager(setup);
        manager.Start();
        // Asked once before a solution is given, and nothing appears. The second request must
        // therefore use the new description and not be blocked by this one.
        manager.ShowLevelHints(10);
        manager.Update(1);
        EXPECT_EQ(manager.GetCubeAtPosition({0, 0, 2})->instruction.instruction,
                  CubeInstruction::None);

        manager.SetSolutionDescription(std::make_shared<LevelDescription>(solved));
        if (c.hints) {
            manager.ShowLevelHints(10);
        } else {
            manager.ShowLevelSolution();
        }
        // Instructions are revealed with a delay, so the clock has to move before the platform can
        // be checked.
        manager.Update(1);
        const Cube& turn = *manager.GetCubeAtPosition({0, 0, 2});
        EXPECT_EQ(turn.instruction.instruction, CubeInstruction::Right);
        EXPECT_EQ(turn.instruction.tint, c.tint);
        EXPECT_EQ(logs.developer.lines.size(), c.mismatches);
    }
}

TEST(LevelManagerReveal, DelayedInstructionDiesWithItsPlatform) {
    Managed level(Page::StandardLevels);
    Cube& doomed = *level.At(1, 2);
    // The instruction is due after 0.1 seconds and the platform is destroyed first. The update of
    // a full second goes well past that moment, so a pending action that outlived its platform
    // would run on it.
    level.manager->SetInstructionWithDelay(doomed, CubeInstruction::Up, false, false, true, 0.1f);
    level.manager->GetBoard().DestroyCube(doomed);
    level.manager->Update(1);  // nothing runs on the destroyed platform
    // Looked up by position again, because the reference to the platform must not be used once it
    // is destroyed.
    EXPECT_EQ(level.manager->GetCubeAtPosition({1, 0, 2}), nullptr);
}

TEST(LevelManagerLooks, BatterySavingReachesEveryPlatformAndEveryNewOne) {
    LevelManagerSetup setup;
    // Has to be in the setup, so that the platforms made from the description get the mode as
    // well.
    setup.batterySavingMode = true;
    setup.levelDescription = std::make_shared<LevelDescription>(LevelOne());
    LevelManager manager(setup);
    manager.Start();
    for (const Cube* cube : manager.GetBoard().SceneCubes()) EXPECT_TRUE(cube->batterySavingMode);
    EXPECT_TRUE(manager.GetNewCube().batterySavingMode);
    // By now the scene also holds the platform just added by GetNewCube, so switching off has to
    // reach later additions and not only those of the level.
    manager.SetCubesBatterySavingMode(false);
    for (const Cube* cube : manager.GetBoard().SceneCubes()) EXPECT_FALSE(cube->batterySavingMode);
}

}  // namespace
}  // namespace vexlo::test
