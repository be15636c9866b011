// What a cleared run leaves in the real player data, through the game manager.
#include "core/ui/level/game_level_records.hpp"

#include <gtest/gtest.h>

#include "core/community/offline_cloud_data.hpp"
#include "core/level/level_serializer.hpp"
#include "core/platform/file_store.hpp"
#include "core/platform/wall_clock.hpp"
#include "tests/core/ui/level/level_screen_fixture.hpp"

namespace vexlo::test {
namespace {

// Plays and leaves levels in a LevelScene wired to a real GameManager, PlayerDataSaveLoad and
// GameLevelRecords, then checks what the player data, the preferences and the manager state hold.
// Game owns that wiring: Open or OpenNew sets the current level and builds the scene,
// ClearWithTheTurn plays the winning run, and the tests read the results from the same objects.
// Scenes, audio and the internal path are inert stubs, and files and preferences stay in memory.
// Open has to come before anything that uses the scene, which is null until then.
class NoScenes final : public SceneLoader {
  public:
    int ActiveSceneIndex() const override { return GameManager::GAME_SCENE; }
    void LoadSceneAdditive(int) override {}
};

class Silence final : public AudioOutput {
  public:
    void PlayClip(SoundClip) override {}
    void StartLoop(SoundClip) override {}
    void StopLoop(SoundClip) override {}
    bool IsLoopPlaying(SoundClip) const override { return false; }
};

class NoInternalPath final : public InternalPathProvider {
  public:
    std::string GetWritableInternalPath() override { return "/internal"; }
};

// The running game around one level screen.
struct Game {
    // A new level of the editor: no level is current.
    void OpenNew() { Open(std::nullopt, Page::CreatedLevels); }
    // The page decides how a level becomes current. On CreatedLevels it goes through the player
    // data, on another page its copy and hash code are put into the state directly. next is what
    // the scene gets as the following level's hash code, with 0 for none.
    void Open(std::optional<LevelDescription> level, Page page, std::int32_t next = 0) {
        state.currentPage = page;
        if (!level) {
            state.currentLevelDescription = nullptr;
            state.currentLevelHashCode = 0;
        } else if (page == Page::CreatedLevels) {
            // The state is not touched here by hand: the player data was created with it, and the
            // tests read the current hash code from it after this call.
            playerData->AddNewCreatedLevel(*level);
        } else {
            state.currentLevelDescription = std::make_shared<LevelDescription>(*level);
            // The hash code is computed over the serialized string, the same way the leaving test
            // recomputes it from the stored string.
            state.currentLevelHashCode =
                LevelHashCode(LevelSerializer::GetLevelSerialization(*level));
        }
        LevelSceneServices services;
        services.gameFlow = &gameManager;
        services.gameManager = &state;
        // Page 4 is reported whatever next is, so a test can tell whether the page was taken over:
        // the clear with 555 ends on page 4, the one with 0 keeps the earlier page. next is
        // captured by value because the callback outlives this call.
        services.getNextLevelHashCode = [next](int& pageNumber, std::string& levelString) {
            pageNumber = 4;
            levelString = "next";
            return next;
        };
        services.records = &records;
        services.playerSolutions = playerData.get();
        services.preferences = &preferences;
        services.cloud = &cloud;
        services.analytics = &analytics;
        scene = std::make_unique<LevelScene>(std::move(services));
        // The scene takes the records in its services and the records need the scene's capture, so
        // this link is made once the scene exists and before it starts.
        records.SetLiveLevel(&scene->Capture());
        scene->Start();
        // 130 frames of 1/60 s are about 2.17 s, just over the 2.1 s that LevelScreen allows for
        // the opening flight.
        for (int k = 0; k < 130; ++k) scene->Update(1.0 / 60.0, {});
    }

    // Puts the right turn straight on the cube at (0, 0, 2), without tap or picker, and starts the
    // run. The 600 frames give it 10 s and do not stop early, so the outcome is for the test to
    // check.
    void ClearWithTheTurn() {
        scene->Level().GetCubeAtPosition({0, 0, 2})->instruction.SetRightInstruction();
        scene->Interface().StartLevel();
        for (int k = 0; k < 600; ++k) scene->Update(1.0 / 60.0, {});
    }

    // Members are built in this order and are handed earlier ones, so a member must stay below
    // those it takes. Destruction runs backwards: the scene, declared last, goes first, while the
    // services it points to still exist.
    MemoryFileStore files;
    MemoryPreferenceStore store;
    PlayerPreferences preferences{store, "/persistent"};
    GameManagerState state;
    NoInternalPath internalPath;
    FixedWallClock clock{1700000000};
    OfflineCloudConnection connection;
    // A unique_ptr cannot be copied, so it is moved out of the result.
    std::unique_ptr<PlayerDataSaveLoad> playerData = std::move(
        PlayerDataSaveLoad::Create({files, preferences, state, internalPath, clock, connection})
            .value());
    Scheduler scheduler;
    NoScenes scenes;
    Silence audio;
    SoundManager sounds{audio, preferences, scheduler};
    testing::RecordingAnalytics analytics;
    OfflineCloudData cloud;
    // Stays empty: the next level comes from the callback given in Open, not from this list.
    std::vector<LevelInfo> campaign;
    GameManager gameManager{{state, scheduler, scenes, sounds, analytics, connection, campaign}};
    PlayerDataCreatedLevels createdLevels{*playerData};
    GameLevelRecords records{
        {gameManager, createdLevels, *playerData, preferences, cloud, analytics}};
    std::unique_ptr<LevelScene> scene;
};

TEST(GameLevelRecords, AClearedCreatedLevelIsStoredWithThePlacedInstructionsAsItsSolution) {
    LevelDescription level = LevelOne();
    // With the level's mark and each cube's instruction at 0, the 1 and the Right found after the
    // run can only come from the save.
    level.i = 0;
    for (SimpleCubeDescriptor& cube : level.cu) cube.i = 0;
    Game game;
    game.Open(level, Page::CreatedLevels);
    const std::int32_t before = game.state.currentLevelHashCode;
    game.ClearWithTheTurn();
    ASSERT_EQ(game.scene->Level().GetPlayerMove().Outcome(), RunOutcome::Cleared);

    // The capture has a new level string, so the level is current under a new hash code.
    EXPECT_NE(game.state.currentLevelHashCode, before);
    const std::string stored =
        game.playerData->GetCreatedLevelSerialization(game.state.currentLevelHashCode);
    const Result<LevelDescription> reloaded = LevelSerializer::DeserializeOrError(stored);
    ASSERT_TRUE(reloaded.ok());
    EXPECT_EQ(reloaded.value().i, 1);
    // Stays false if no cube sits at (0, 0, 2), so a lost cube fails the test just like a lost
    // instruction.
    bool turn = false;
    for (const SimpleCubeDescriptor& cube : reloaded.value().cu) {
        if (cube.p == IntVector3{0, 0, 2}) turn = cube.i == ToInt(CubeInstruction::Right);
    }
    EXPECT_TRUE(turn);
    // The placed instructions move with the level to its new hash code, ready for the next visit.
    EXPECT_FALSE(game.playerData->HasCurrentLevelPlayerSolution(before));
    ASSERT_TRUE(game.playerData->HasCurrentLevelPlayerSolution(game.state.currentLevelHashCode));
    // One entry is expected: x 0, z 2 and the Right instruction as an integer, which is the cube
    // turned in ClearWithTheTurn.
    EXPECT_EQ(game.playerData->GetCurrentLevelPlayerSolution()->i,
              (std::vector<PlayerSolutionSaver::InstructionLocation>{
                  {0, 2, ToInt(CubeInstruction::Right)}}));
    EXPECT_FALSE(game.scene->Level().levelCreatedByPlayerWasModified);
    // A created level is not marked cleared.
    EXPECT_TRUE(game.playerData->playerData().levelsCleared.empty());
}

// What leaving a created level stores: a new level only once it was changed, an edited level as
// a new capture without a proven solution, a renamed one with its solution kept.
TEST(GameLevelRecords, LeavingACreatedLevelStoresItOnlyWhenItChanged) {
    struct Case {
        const char* name;
        bool newLevel;
        std::function<void(Game&)> change;
        std::size_t stored;       // created levels in the player data after leaving
        const char* title;        // of the stored level
        int i;                    // its solution mark
        std::size_t platforms;
    };
    // The stored cases begin with a solution mark of 1, so a 0 afterwards shows that leaving
    // dropped it.
    LevelDescription solved = LevelOne();
    solved.t = "Lake";
    solved.i = 1;
    const auto editor = [](Game& game) -> LevelEditorManager& { return *game.scene->Editor(); };
    const std::vector<Case> cases = {
        {"new, untouched", true, [](Game&) {}, 0, "", 0, 0},
        {"new, a platform added", true,
         [&](Game& game) {
             editor(game).ClickInLevel({0, 0, 1});
         },
         1, "My puzzle", 0, 1},
        {"new, only renamed", true,
         [](Game& game) { game.scene->Interface().LevelTitleChanged("Lake"); }, 0, "", 0, 0},
        {"stored, a platform added", false,
         [&](Game& game) { editor(game).ClickInLevel({3, 0, 3}); }, 1, "Lake", 0,
         solved.cu.size() + 1},
        {"stored, an edit undone", false,
         [&](Game& game) {
             // Undo brings the platform count back but not the solution mark: this case expects
             // the original count together with a mark of 0.
             editor(game).ClickInLevel({3, 0, 3});
             editor(game).Undo();
         },
         1, "Lake", 0, solved.cu.size()},
        {"stored, only renamed", false,
         [](Game& game) { game.scene->Interface().LevelTitleChanged("Pond"); }, 1, "Pond", 1,
         solved.cu.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so the list of created levels holds nothing from the case
        // before.
        Game game;
        if (c.newLevel) {
            game.OpenNew();
        } else {
            game.Open(solved, Page::CreatedLevels);
        }
        c.change(game);
        game.scene->Interface().ExitLevel();
        const std::vector<std::string>& created = game.playerData->GetLevelsCreated();
        // Has to stop the test on a mismatch, since front() below needs an entry. For a level that
        // was stored before, a count of 1 also shows that the new capture replaced the old one
        // instead of joining it.
        ASSERT_EQ(created.size(), c.stored);
        if (c.stored == 0) continue;
        const Result<LevelDescription> level = LevelSerializer::DeserializeOrError(created.front());
        ASSERT_TRUE(level.ok());
        EXPECT_EQ(level.value().t, c.title);
        EXPECT_EQ(level.value().i, c.i);
        EXPECT_EQ(level.value().cu.size(), c.platforms);
        EXPECT_EQ(game.state.currentLevelHashCode, LevelHashCode(created.front()));
    }
}

TEST(GameLevelRecords, AClearedCampaignLevelUnlocksTheNextAndOpensItsPage) {
    Game game;
    LevelDescription level = LevelOne();
    level.t = "Level 1";
    game.Open(level, Page::StandardLevels, 555);
    game.ClearWithTheTurn();
    EXPECT_TRUE(game.playerData->IsLevelCleared(game.state.currentLevelHashCode));
    EXPECT_TRUE(game.playerData->IsLevelUnlocked(555));
    EXPECT_EQ(game.preferences.GetCurrentCampaignPage(), 4);
    // Without cloud services no level-end event is sent.
    EXPECT_TRUE(game.analytics.events.empty());
}

TEST(GameLevelRecords, TheLastCampaignLevelClearedUnlocksNothing) {
    Game game;
    // Read before the level opens, so the test does not depend on which page the preferences start
    // with.
    const std::int32_t pageBefore = game.preferences.GetCurrentCampaignPage();
    game.Open(LevelOne(), Page::StandardLevels, 0);
    game.ClearWithTheTurn();
    EXPECT_TRUE(game.playerData->IsLevelCleared(game.state.currentLevelHashCode));
    // The whole collection has to be empty, which also catches an unlock recorded under code 0.
    EXPECT_TRUE(game.playerData->playerData().levelsUnlocked.empty());
    EXPECT_EQ(game.preferences.GetCurrentCampaignPage(), pageBefore);
}

}  // namespace
}  // namespace vexlo::test
