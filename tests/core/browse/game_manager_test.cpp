/*
 * Exercises the game manager over recording fakes: loading levels, changing scenes, finding the
 * next campaign level, starting the background level after a delay, and saving created levels. The
 * fixture hands one shared state, scheduler and set of fakes to the manager, and tests read
 * results from those same objects. Time passes only when a test advances the scheduler, so delayed
 * starts can be checked just before and just after they are due.
 */
#include "core/browse/game_manager.hpp"

#include <gtest/gtest.h>

#include <set>

#include "core/browse/boot_manager.hpp"
#include "core/level/level_hash.hpp"
#include "core/platform/logs.hpp"
#include "tests/core/browse/browse_fakes.hpp"

namespace vexlo {
namespace {

using testing::FakeDecoder;
using testing::Infos;
using testing::RecordingAnalytics;

// Records scene loads without changing the active scene; a test sets active itself to choose where
// a transition starts from.
class RecordingScenes final : public SceneLoader {
  public:
    int ActiveSceneIndex() const override { return active; }
    void LoadSceneAdditive(int scene) override { additive.push_back(scene); }
    int active = GameManager::BOOT_SCENE;
    std::vector<int> additive;
};

// Writes plays, loop starts and loop stops to one log, so tests can check their order across all
// three kinds.
class RecordingAudio final : public AudioOutput {
  public:
    void PlayClip(SoundClip clip) override { log.push_back("play " + Name(clip)); }
    void StartLoop(SoundClip clip) override { log.push_back("start " + Name(clip)); }
    void StopLoop(SoundClip clip) override { log.push_back("stop " + Name(clip)); }
    // Answers false even after StartLoop, so a caller that asks first finds no loop running.
    bool IsLoopPlaying(SoundClip) const override { return false; }
    std::vector<std::string> log;

  private:
    static std::string Name(SoundClip clip) { return std::string(SoundClipName(clip)); }
};

class ReadyCloud final : public CloudConnection {
  public:
    bool IsReady() const override { return ready; }
    std::string SignedInUserId() const override { return {}; }
    // Drops the value and never calls the callback.
    void SetIntValue(const std::string&, std::int32_t, std::function<void(bool)>) override {}
    bool ready = false;
};

class CountingLevel final : public BackgroundLevel {
  public:
    void StartLevel() override { ++starts; }
    int starts = 0;
};

std::vector<std::string> CampaignNames() {
    std::vector<std::string> names;
    // The number is the second word of the title, which is where the level start event reads it
    // from.
    for (int i = 1; i <= 60; ++i) names.push_back("Level " + std::to_string(i));
    return names;
}

class GameManagerTest : public ::testing::Test {
  protected:
    // Takes the level number as players see it: Hash(1) is the first entry of the campaign. Valid
    // numbers are 1 to 60.
    std::int32_t Hash(int levelNumber) const { return campaign[levelNumber - 1].hashcode; }
    void Advance(double seconds) { scheduler.Advance(seconds); }

    GameManagerState state;
    Scheduler scheduler;
    RecordingScenes scenes;
    MemoryPreferenceStore preferenceStore;
    PlayerPreferences preferences{preferenceStore, ""};
    RecordingAudio audio;
    SoundManager sounds{audio, preferences, scheduler};
    RecordingAnalytics analytics;
    ReadyCloud cloud;
    std::vector<LevelInfo> campaign = Infos(CampaignNames());
    int decodes = 0;
    // Declared after everything it is given, because members are initialised in order of
    // declaration and destroyed in reverse.
    GameManager gameManager{
        {state, scheduler, scenes, sounds, analytics, cloud, campaign, FakeDecoder(&decodes)}};
};

TEST_F(GameManagerTest, FirstStartGoesIntoLevelOneOfTheCampaign) {
    cloud.ready = true;
    MainMenuRunState mainMenu;
    // With 0 the game goes straight into level 1; the next test passes 3 and lands in the main
    // menu.
    BootManager::Start(gameManager, 0, campaign, mainMenu);

    EXPECT_EQ(mainMenu.currentScreen, MainMenuScreen::Play);
    EXPECT_EQ(state.currentPage, Page::StandardLevels);
    EXPECT_EQ(state.currentLevelHashCode, Hash(1));
    ASSERT_NE(state.currentLevelDescription, nullptr);
    EXPECT_EQ(state.currentLevelDescription->t, "Level 1");
    EXPECT_EQ(gameManager.nextScene, GameManager::GAME_SCENE);
    // The target scene is only noted in nextScene; the scene actually loaded here is the
    // transition scene.
    EXPECT_EQ(scenes.additive, std::vector<int>{GameManager::TRANSITION_SCENE});
    EXPECT_EQ(analytics.events, std::vector<std::string>{"level_start level_name=1"});
}

TEST_F(GameManagerTest, ReturningPlayerGoesToTheMainMenu) {
    MainMenuRunState mainMenu;
    BootManager::Start(gameManager, 3, campaign, mainMenu);
    EXPECT_EQ(mainMenu.currentScreen, MainMenuScreen::Main);
    EXPECT_EQ(state.currentPage, Page::MainMenu);
    EXPECT_EQ(state.currentLevelDescription, nullptr);
    EXPECT_EQ(gameManager.nextScene, GameManager::MAIN_MENU_SCENE);
    EXPECT_TRUE(gameManager.transitionStart);
}

TEST_F(GameManagerTest, LevelStartEventNeedsCloudCampaignPageAndNumberedTitle) {
    struct Case {
        bool cloudReady;
        Page page;
        std::string levelString;
        std::vector<std::string> events;
    };
    // The first case meets all the conditions. Each of the others breaks just one: the cloud, the
    // page, or the number in the title.
    const std::vector<Case> cases = {
        {true, Page::StandardLevels, "Level 12", {"level_start level_name=12"}},
        {false, Page::StandardLevels, "Level 12", {}},
        {true, Page::CreatedLevels, "Level 12", {}},
        {true, Page::StandardLevels, "My bridges", {}},
        {true, Page::StandardLevels, "Level", {}},
    };
    for (const Case& c : cases) {
        // The manager and its fakes are shared by all cases, so events of the previous case must
        // be cleared.
        analytics.events.clear();
        cloud.ready = c.cloudReady;
        state.currentPage = c.page;
        gameManager.LoadLevel(LevelHashCode(c.levelString), c.levelString);
        EXPECT_EQ(analytics.events, c.events) << c.levelString;
    }
}

TEST(LevelNumberInTitle, ReadsTheSecondWordAsAnInteger) {
    // The second word must be a whole integer, so "1a" fails, while a third word is ignored. Two
    // spaces in a row make the second word empty, so "Level  3" has no number.
    const std::pair<std::string_view, std::optional<int>> cases[] = {
        {"Level 1", 1},
        {"Level 60", 60},
        {"Level 7 bis", 7},
        {"Level", std::nullopt},
        {"Level x", std::nullopt},
        {"Level 1a", std::nullopt},
        {"Level  3", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [title, number] : cases) EXPECT_EQ(LevelNumberInTitle(title), number) << title;
}

TEST_F(GameManagerTest, LoadLevelZeroOpensTheEditorOnANewLevel) {
    gameManager.LoadLevel(Hash(3), "Level 3");
    // Hash 0 clears the level loaded just before, and the empty string is not treated as a
    // decoding failure.
    gameManager.LoadLevel(0, "");
    EXPECT_EQ(state.currentLevelHashCode, 0);
    EXPECT_EQ(state.currentLevelDescription, nullptr);
    EXPECT_EQ(gameManager.nextScene, GameManager::GAME_SCENE);
    // One transition for each of the two loads.
    EXPECT_EQ(scenes.additive.size(), 2u);
}

TEST_F(GameManagerTest, LoadLevelDecodesOnceThenUsesTheCache) {
    gameManager.LoadLevel(Hash(4), "Level 4");
    const auto first = state.currentLevelDescription;
    // The empty string does no harm here: the hash is already in the cache, so the string is not
    // decoded.
    gameManager.LoadLevel(Hash(4), "");
    EXPECT_EQ(decodes, 1);
    // Compares pointers, so the second load must hand out the very same description and not an
    // equal copy.
    EXPECT_EQ(state.currentLevelDescription, first);
    EXPECT_EQ(state.levelsLoaded.size(), 1u);
}

TEST_F(GameManagerTest, LoadLevelOfABadStringStaysWhereItIs) {
    gameManager.LoadLevel(Hash(2), "Level 2");
    // The first load has already made a transition, so the failed load is measured against this
    // count.
    const std::size_t transitions = scenes.additive.size();
    ScopedLogCapture logs;
    gameManager.LoadLevel(LevelHashCode("bad"), "bad");
    // Decoding fails before the state is touched: the hash, the description and the scene stay
    // those of level 2, and one line goes to the crash report.
    EXPECT_EQ(state.currentLevelHashCode, Hash(2));
    EXPECT_EQ(state.currentLevelDescription->t, "Level 2");
    EXPECT_EQ(scenes.additive.size(), transitions);
    EXPECT_EQ(logs.crashReport.lines.size(), 1u);
}

TEST_F(GameManagerTest, LoadLevelStopsTheThemeAndPlaysTheButtonSound) {
    CountingLevel level;
    gameManager.SetBackgroundLevel(&level);
    // Leaves a start pending, so the test can also show that loading a level cancels it.
    gameManager.StartBackgroundLevel(2.5);
    audio.log.clear();
    gameManager.LoadLevel(Hash(1), "Level 1");
    EXPECT_EQ(audio.log, (std::vector<std::string>{"stop mainTheme", "play buttonSound"}));
    // Well past the 2.5 second delay, yet the background level must not start.
    Advance(5);
    EXPECT_EQ(level.starts, 0);
}

TEST_F(GameManagerTest, NextCampaignLevel) {
    struct Case {
        std::int32_t current;
        std::int32_t next;
        int page;
        std::string levelString;
    };
    // Pages count from 0 with six levels each: level 7 has index 6, and 6 / 6 = 1; level 60 has
    // index 59, and 59 / 6 = 9. The last level, a level outside the campaign and hash 0 have no
    // next level and give 0, page 0 and an empty string.
    const Case cases[] = {
        {Hash(1), Hash(2), 0, "Level 2"},       {Hash(6), Hash(7), 1, "Level 7"},
        {Hash(59), Hash(60), 9, "Level 60"},    {Hash(60), 0, 0, ""},
        {LevelHashCode("elsewhere"), 0, 0, ""}, {0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        state.currentLevelHashCode = c.current;
        // Both outputs start with values no case expects, so the test fails if the call leaves
        // them unwritten when there is no next level.
        int page = -1;
        std::string levelString = "stale";
        EXPECT_EQ(gameManager.GetNextLevelHashCode(page, levelString), c.next);
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(levelString, c.levelString);
    }
}

TEST_F(GameManagerTest, TransitionRecordsScenesAndCancelsTheBackgroundStart) {
    CountingLevel level;
    gameManager.SetBackgroundLevel(&level);
    // The scene active at the moment of the transition becomes previousScene.
    scenes.active = GameManager::MAIN_MENU_SCENE;
    gameManager.StartBackgroundLevel(2.5);
    // Only 1 of the 2.5 seconds has passed, so the start is still pending when the transition
    // begins.
    Advance(1);
    gameManager.TransitionToScene(GameManager::LEVELS_SELECTION_SCENE);

    EXPECT_EQ(gameManager.previousScene, GameManager::MAIN_MENU_SCENE);
    EXPECT_EQ(gameManager.nextScene, GameManager::LEVELS_SELECTION_SCENE);
    EXPECT_TRUE(gameManager.transitionStart);
    EXPECT_EQ(scenes.additive, std::vector<int>{GameManager::TRANSITION_SCENE});
    EXPECT_FALSE(gameManager.startBackgroundLevel.has_value());
    Advance(5);
    EXPECT_EQ(level.starts, 0);
}

TEST_F(GameManagerTest, StartPlaysTheLoopsAndStartsTheSceneLevelAfterDelay) {
    CountingLevel level;
    gameManager.SetBackgroundLevel(&level);
    gameManager.Start();
    EXPECT_EQ(audio.log, (std::vector<std::string>{"start waveSound", "start mainTheme"}));
    // 2.4 seconds is just short of the 2.5 second delay; the next 0.1 completes it.
    Advance(2.4);
    EXPECT_EQ(level.starts, 0);
    Advance(0.1);
    EXPECT_EQ(level.starts, 1);
    EXPECT_EQ(audio.log.back(), "play tobbleSound");
    // The pending start is cleared once it has run, not only when it is cancelled.
    EXPECT_FALSE(gameManager.startBackgroundLevel.has_value());
}

TEST_F(GameManagerTest, StartWithoutASceneLevelPlaysOnlyTheLoops) {
    gameManager.Start();
    // With no background level set, Start schedules nothing.
    EXPECT_FALSE(gameManager.startBackgroundLevel.has_value());
}

TEST_F(GameManagerTest, AnotherGameManagerKeepsTheFirstAndRestartsTheBackgroundLevel) {
    CountingLevel level;
    gameManager.SetBackgroundLevel(&level);
    gameManager.Start();
    Advance(2.5);
    // Built on the same state and scheduler while the first manager is alive; Instance must go on
    // returning the first.
    GameManager duplicate{{state, scheduler, scenes, sounds, analytics, cloud, campaign}};
    EXPECT_EQ(GameManager::Instance(), &gameManager);

    gameManager.OnAnotherGameManagerCreated();
    Advance(1);
    gameManager.OnAnotherGameManagerCreated();  // a second restart replaces the pending one
    // 3.4 seconds after the first restart request but 2.4 after the second. Had the first one
    // survived, it would have fired at 2.5 and the count would be 2.
    Advance(2.4);
    EXPECT_EQ(level.starts, 1);
    // Now 2.6 seconds after the second request, so that restart has run.
    Advance(0.2);
    EXPECT_EQ(level.starts, 2);
    // Confirms that just one restart was left to run.
    Advance(5);
    EXPECT_EQ(level.starts, 2);
}

TEST_F(GameManagerTest, BackgroundStartAfterTheLevelIsGoneDoesNothing) {
    CountingLevel level;
    gameManager.SetBackgroundLevel(&level);
    gameManager.StartBackgroundLevel(1);
    // The start is still scheduled but its level is gone; when the time comes there must be
    // neither a start nor a sound.
    gameManager.SetBackgroundLevel(nullptr);
    audio.log.clear();
    Advance(2);
    EXPECT_EQ(level.starts, 0);
    EXPECT_TRUE(audio.log.empty());
}

// A board of the start platform and one more, titled as the level manager has it.
class BoardLevel final : public LiveLevel {
  public:
    std::vector<LiveCube> InitializeAllLevelCubesArray() override {
        // Two cubes, of which one is the start platform. The description saved from this board has
        // one cube, because the start platform is not counted among them.
        return {{.position = {}, .isStart = true},
                {.position = {0, 0, 1}, .instruction = CubeInstruction::Up}};
    }
    std::string levelTitle() const override { return title; }
    std::string levelAuthor() const override { return "Ana"; }
    float cameraDistance() const override { return 8; }
    Vector3 CalculateStartPosition(const LevelDescription&, const Vector3&) override { return {}; }
    std::optional<KnownLilies> knownLilies() const override { return std::nullopt; }
    std::vector<LiveLily> LiliesInScene() const override { return {}; }
    std::string title = "Bridges";
};

// Turns each store call into a line with the title, the i value, the flags that were set and, for
// a replacement, the number of cubes.
class RecordingStore final : public CreatedLevelStore {
  public:
    void AddNewCreatedLevel(const LevelDescription& level) override {
        calls.push_back("add " + level.t + " i=" + std::to_string(level.i));
    }
    void ReplaceCurrentCreatedLevel(const LevelDescription& level, bool keep, bool force) override {
        calls.push_back("replace " + level.t + " i=" + std::to_string(level.i) +
                        (keep ? " keep" : "") + (force ? " force" : "") +
                        " cu=" + std::to_string(level.cu.size()));
    }
    std::vector<std::string> calls;
};

TEST_F(GameManagerTest, SaveCreatedLevel) {
    struct Case {
        const char* name;
        bool current;
        CreatedLevelMarks marks;
        std::vector<std::string> calls;
        CreatedLevelMarks after;
    };
    // An edit to a level with no stored description adds it, with i=1; an edit to a stored one
    // replaces it with the board's single cube. A mere rename keeps the three stored cubes under
    // the new title and passes both flags. A rename with nothing stored makes no call and leaves
    // its mark set.
    const Case cases[] = {
        {"edited new level", false, {true, true, false}, {"add Bridges i=1"}, {false, true, false}},
        {"edited stored level",
         true,
         {true, false, true},
         {"replace Bridges i=0 cu=1"},
         {false, false, true}},
        {"renamed stored level",
         true,
         {false, true, true},
         {"replace Bridges i=0 keep force cu=3"},
         {false, true, false}},
        {"renamed new level", false, {false, false, true}, {}, {false, false, true}},
        {"untouched", true, {false, true, false}, {}, {false, true, false}},
    };
    for (const Case& c : cases) {
        LevelDescription stored;
        stored.t = "Old title";
        // Three cubes against the board's one, so the cube count in the log shows whether the
        // stored description or the board was saved.
        stored.cu.resize(3);
        state.currentLevelDescription =
            c.current ? std::make_shared<LevelDescription>(stored) : nullptr;
        // The manager is shared by all cases, so a description left by the previous one would
        // spoil the last check.
        gameManager.modifiedLevelDescription.reset();
        BoardLevel level;
        RecordingStore store;
        // Works on a copy because saving changes the marks, and the original values are needed
        // again below.
        CreatedLevelMarks marks = c.marks;

        gameManager.SaveCreatedLevel(level, marks, store);

        EXPECT_EQ(store.calls, c.calls) << c.name;
        EXPECT_EQ(marks.levelCreatedByPlayerWasModified, c.after.levelCreatedByPlayerWasModified);
        EXPECT_EQ(marks.levelCreatedByPlayerBasicInfoWasModified,
                  c.after.levelCreatedByPlayerBasicInfoWasModified)
            << c.name;
        // A modified description is kept exactly when the level was marked as modified on entry; a
        // rename alone does not set it.
        EXPECT_EQ(gameManager.modifiedLevelDescription.has_value(),
                  c.marks.levelCreatedByPlayerWasModified)
            << c.name;
    }
}

}  // namespace
}  // namespace vexlo
