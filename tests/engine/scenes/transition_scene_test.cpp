/*
 * Runs whole scene changes with the real game objects on simulated time, replacing just the edges
 * such as audio, files and clock. GameManager asks for a change, a transition scene is laid over
 * the old one and fades in, the pending save is written, and the target loads behind the cover.
 * The target then replaces both scenes and fades out a cover of its own. Time passes through Frame
 * alone, so tests read the result after a chosen number of simulated seconds.
 */
#include "game/scenes/transition_scene.hpp"

#include <gtest/gtest.h>

#include "game/scenes/scene_loader_adapter.hpp"

namespace vexlo {
namespace {

// Counts starts of the main theme and ignores other sounds.
class RecordingAudio final : public AudioOutput {
  public:
    void PlayClip(SoundClip) override {}
    void StartLoop(SoundClip clip) override {
        if (clip == SoundClip::mainTheme) ++themeStarts;
    }
    void StopLoop(SoundClip) override {}
    bool IsLoopPlaying(SoundClip) const override { return false; }
    int themeStarts = 0;
};

class RecordingFrameRate final : public FrameRateTarget {
  public:
    void SetTargetFrameRate(int fps) override { target = fps; }
    int target = 0;
};

class NoInternalPath final : public InternalPathProvider {
  public:
    std::string GetWritableInternalPath() override { return "/internal"; }
};

// A scene holding a cover, as every scene of the game does.
class CoveredScene final : public Scene {
  public:
    CoveredScene(int buildIndex, TransitionScene::Services services)
        : Scene(buildIndex), cover(services) {}
    void Start() override { cover.Start(); }
    void Update(float) override { cover.Update(); }
    TransitionScene cover;
};

class TransitionTest : public ::testing::Test {
  protected:
    TransitionTest() {
        // Every index up to the transition scene gets the same kind of scene, so Top and Bottom
        // can cast whatever is loaded.
        for (int index = 0; index <= GameManager::TRANSITION_SCENE; ++index) {
            scenes.Register(
                index, [this, index] { return std::make_unique<CoveredScene>(index, Services()); });
        }
    }

    TransitionScene::Services Services() {
        return {&gameManager, *playerData, scenes, sounds, batteryMode, tweens};
    }
    // One frame of the game loop.
    void Frame(float dt = 1.0f / 60.0f) {
        // Tweens run after the scenes, so a fade begun in a scene's Update already advances in
        // that frame, while a scene sees the end of a fade one frame later.
        scheduler.Advance(dt);
        scenes.Update(dt);
        tweens.Update(dt);
        now += dt;
    }
    void RunFor(double seconds) {
        // The small tolerance in the loop absorbs rounding in the summed time steps. RunFor(1.25)
        // is 75 frames at 60 per second, and rounding could otherwise add one more.
        const double until = now + seconds;
        while (now + 1e-6 < until) Frame();
    }
    CoveredScene& Top() { return static_cast<CoveredScene&>(*scenes.loadedScenes().back()); }
    CoveredScene& Bottom() { return static_cast<CoveredScene&>(*scenes.loadedScenes().front()); }
    void StartIn(int scene) {
        scenes.LoadScene(scene);
        Frame();
        RunFor(3);  // its own cover has faded out
    }

    double now = 0;
    // Members are built in the order they are declared, and later ones are given earlier ones,
    // such as scheduler to sounds and state to playerData. Moving a member up can therefore hand
    // over an object that does not exist yet.
    Scheduler scheduler;
    TweenEngine tweens;
    SceneManager scenes;
    GameManagerState state;
    MemoryPreferenceStore store;
    PlayerPreferences preferences{store, "/data"};
    RecordingAudio audio;
    SoundManager sounds{audio, preferences, scheduler};
    RecordingFrameRate frameRate;
    BatteryModeManager batteryMode{preferences, frameRate};
    MemoryFileStore files;
    NoInternalPath internalPath;
    FixedWallClock clock;
    OfflineCloudConnection cloud;
    LocalAnalytics analytics;
    std::unique_ptr<PlayerDataSaveLoad> playerData =
        PlayerDataSaveLoad::Create({files, preferences, state, internalPath, clock, cloud}).value();
    std::vector<LevelInfo> campaign;
    SceneLoaderAdapter loader{scenes};
    GameManager gameManager{{state, scheduler, loader, sounds, analytics, cloud, campaign}};
};

TEST_F(TransitionTest, CoversWritesPendingSaveLoadsAndUncovers) {
    StartIn(GameManager::MAIN_MENU_SCENE);
    const int writesBefore = files.writes;
    // Changes the save data without writing it. The write has to wait until the screen is covered,
    // which the counter taken before lets the test check.
    playerData->SetLevelUnlocked(12345, true);

    gameManager.TransitionToScene(GameManager::LEVELS_SELECTION_SCENE);
    Frame();
    ASSERT_EQ(scenes.loadedScenes().size(), 2u);
    TransitionScene& cover = Top().cover;
    EXPECT_EQ(cover.phase(), TransitionScene::Phase::Covering);
    EXPECT_FALSE(gameManager.transitionStart);

    // One frame has already run, so this brings the fade to 1.25 s, half of its 2.5 s; 0.5 squared
    // is 0.25.
    RunFor(1.25 - 1.0 / 60.0);
    EXPECT_NEAR(cover.alpha(), 0.25f, 0.02f);  // ease-in: a quarter of the way at half time
    EXPECT_EQ(files.writes, writesBefore);
    RunFor(1.25);
    EXPECT_EQ(cover.alpha(), 1.0f);
    EXPECT_EQ(cover.phase(), TransitionScene::Phase::Loading);
    // The save is written once, with the screen fully covered and the old scene still loaded
    // beneath.
    EXPECT_EQ(files.writes, writesBefore + 1);
    EXPECT_FALSE(playerData->SaveRequested());
    EXPECT_EQ(scenes.ActiveSceneIndex(), GameManager::MAIN_MENU_SCENE);

    // The background load reaches 0.9, activation is allowed, and the new scene replaces all.
    Frame();
    Frame();
    Frame();
    ASSERT_EQ(scenes.loadedScenes().size(), 1u);
    EXPECT_EQ(scenes.ActiveSceneIndex(), GameManager::LEVELS_SELECTION_SCENE);
    // The earlier cover reference belongs to the transition scene, which is destroyed by now, so
    // the new scene's own cover is fetched. It starts out opaque, which hides the moment of the
    // swap.
    TransitionScene& ownCover = Bottom().cover;
    EXPECT_EQ(ownCover.phase(), TransitionScene::Phase::Uncovering);
    EXPECT_GT(ownCover.alpha(), 0.99f);
    RunFor(2.5);
    EXPECT_EQ(ownCover.alpha(), 0.0f);
    EXPECT_TRUE(ownCover.removed());
    EXPECT_EQ(frameRate.target, 60);
}

TEST_F(TransitionTest, NothingPendingWritesNothing) {
    StartIn(GameManager::MAIN_MENU_SCENE);
    const int writesBefore = files.writes;
    gameManager.TransitionToScene(GameManager::SHOP_SCENE);
    // Six seconds are enough for 2.5 s of covering, a few frames of loading and 2.5 s of
    // uncovering.
    RunFor(6);
    EXPECT_EQ(scenes.ActiveSceneIndex(), GameManager::SHOP_SCENE);
    EXPECT_EQ(files.writes, writesBefore);
}

// The second and third rows each change one end of the first, showing that neither leaving the
// game scene nor entering the level selection is enough by itself.
TEST_F(TransitionTest, LeavingALevelForTheCatalogueRestartsTheTheme) {
    struct Case {
        int from;
        int to;
        int themeStarts;
    };
    const Case cases[] = {
        {GameManager::GAME_SCENE, GameManager::LEVELS_SELECTION_SCENE, 1},
        {GameManager::MAIN_MENU_SCENE, GameManager::LEVELS_SELECTION_SCENE, 0},
        {GameManager::GAME_SCENE, GameManager::MAIN_MENU_SCENE, 0},
    };
    for (const Case& c : cases) {
        StartIn(c.from);
        // The rounds share one fixture, so starts counted during earlier rounds or by StartIn must
        // be cleared first.
        audio.themeStarts = 0;
        gameManager.TransitionToScene(c.to);
        RunFor(6);
        EXPECT_EQ(scenes.ActiveSceneIndex(), c.to);
        EXPECT_EQ(audio.themeStarts, c.themeStarts) << c.from << " to " << c.to;
    }
}

TEST_F(TransitionTest, NewSceneKeepsTheBatterySavingFrameRate) {
    // The mode is set before the scene starts, since starting it is what applies the frame rate:
    // 40 here, against 60 in normal mode.
    preferences.SetBatterySavingMode(true);
    StartIn(GameManager::MAIN_MENU_SCENE);
    EXPECT_EQ(frameRate.target, 40);
}

TEST_F(TransitionTest, SceneStartedOnItsOwnHasNoCover) {
    // Without a GameManager there is no transition to finish, so Start removes the cover at once
    // and no frame has to run.
    TransitionScene cover({nullptr, *playerData, scenes, sounds, batteryMode, tweens});
    cover.Start();
    EXPECT_TRUE(cover.removed());
    EXPECT_EQ(cover.alpha(), 0.0f);
}

}  // namespace
}  // namespace vexlo
