/*
 * Checks the order in which SceneManager creates, starts, updates, draws and destroys scenes. The
 * scenes write each call with their index into one global list, and a test compares the list after
 * every step. Load and unload requests take effect in a later Update, so tests call Update to
 * carry them out and Take to read and empty the list. Through Manager the tests also follow which
 * scene's object is the current instance.
 */
#include "engine/scene/scene_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform/logs.hpp"
#include "engine/scene/scene_instance.hpp"

namespace vexlo {
namespace {

std::vector<std::string> events;

// Stands for an object that lives in a scene and is reached through Instance(). The scene number
// tells which scene the current instance belongs to.
class Manager final : public SceneInstance<Manager> {
  public:
    explicit Manager(int sceneIndex) : scene(sceneIndex) {}
    int scene;
};

// Logs every call made on it. The manager is a member, so it lives exactly as long as its scene:
// it is built before "create" is logged and ends after "destroy".
class RecordingScene final : public Scene {
  public:
    RecordingScene(int buildIndex, std::function<void(RecordingScene&)> onUpdate)
        : Scene(buildIndex), manager(buildIndex), onUpdate_(std::move(onUpdate)) {
        Log("create");
    }
    ~RecordingScene() override { Log("destroy"); }
    void Start() override { Log("start"); }
    void Update(float) override {
        Log("update");
        if (onUpdate_) onUpdate_(*this);
    }
    void Draw() const override { Log("draw"); }
    bool HandleInput(const InputEvent&) override {
        Log("input");
        return takesInput;
    }

    Manager manager;
    bool takesInput = false;

  private:
    void Log(const std::string& what) const {
        events.push_back(what + " " + std::to_string(buildIndex()));
    }
    std::function<void(RecordingScene&)> onUpdate_;
};

class SceneManagerTest : public ::testing::Test {
  protected:
    SceneManagerTest() {
        // The list is global and would otherwise carry over what an earlier test logged.
        events.clear();
        for (int index = 0; index < 6; ++index) {
            // The hook is read when the scene is made and not when it is registered, so a test may
            // set onUpdate up to that point. Indexes 0 to 5 are known; 7, 8 and 9 serve as unknown
            // scenes.
            scenes.Register(index, [this, index] {
                return std::make_unique<RecordingScene>(index, onUpdate[index]);
            });
        }
    }
    // The events of one call, then forgotten.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    // Counts from the bottom scene, so 1 is the first additive one. The cast holds because each
    // registered factory makes a RecordingScene.
    RecordingScene& Loaded(std::size_t i) {
        return static_cast<RecordingScene&>(*scenes.loadedScenes().at(i));
    }

    std::function<void(RecordingScene&)> onUpdate[6];
    SceneManager scenes;
};

using Events = std::vector<std::string>;

TEST_F(SceneManagerTest, LoadsWaitForTheNextUpdateAndStartBeforeTheFirstUpdate) {
    scenes.LoadScene(1);
    // A request alone changes nothing yet, and -1 means that no scene is active.
    EXPECT_EQ(scenes.ActiveSceneIndex(), -1);
    scenes.Update(0.016f);
    EXPECT_EQ(Take(), (Events{"create 1", "start 1", "update 1"}));
    scenes.Update(0.016f);
    EXPECT_EQ(Take(), (Events{"update 1"}));
    EXPECT_EQ(Manager::Instance()->scene, 1);
}

// Drawing goes from bottom to top and input from top to bottom. A scene that returns true from
// HandleInput keeps the event from those below it.
TEST_F(SceneManagerTest, AdditiveSceneDrawsOnTopAndTakesInputFirst) {
    scenes.LoadScene(3);
    scenes.Update(0);
    scenes.LoadSceneAdditive(5);
    scenes.Update(0);
    Take();
    EXPECT_EQ(scenes.ActiveSceneIndex(), 3);
    EXPECT_TRUE(scenes.IsLoaded(5));

    scenes.Draw();
    EXPECT_EQ(Take(), (Events{"draw 3", "draw 5"}));
    Loaded(1).takesInput = true;
    EXPECT_TRUE(scenes.HandleInput(KeyEvent{"Escape"}));
    EXPECT_EQ(Take(), (Events{"input 5"}));
    Loaded(1).takesInput = false;
    EXPECT_FALSE(scenes.HandleInput(KeyEvent{"Escape"}));
    EXPECT_EQ(Take(), (Events{"input 5", "input 3"}));

    // The unload is carried out at the beginning of the next Update, so scene 5 is destroyed
    // without being updated again.
    scenes.UnloadScene(Loaded(1));
    scenes.Update(0);
    EXPECT_EQ(Take(), (Events{"destroy 5", "update 3"}));
}

TEST_F(SceneManagerTest, BackgroundLoadWaitsForActivationThenReplacesEverything) {
    scenes.LoadScene(1);
    scenes.Update(0);
    scenes.LoadSceneAdditive(5);
    scenes.Update(0);
    Take();

    // Progress goes from 0 to READY_PROGRESS in one Update and then stays there, however many
    // follow, until activation is allowed. Until then the old scenes go on running.
    const auto load = scenes.LoadSceneAsync(3);
    EXPECT_EQ(load->progress(), 0.0f);
    scenes.Update(0);
    EXPECT_EQ(load->progress(), AsyncSceneLoad::READY_PROGRESS);
    scenes.Update(0);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(scenes.ActiveSceneIndex(), 1);
    Take();

    load->allowSceneActivation = true;
    scenes.Update(0);
    EXPECT_TRUE(load->isDone());
    // The old scenes end before the new one is made, so its objects' instances are its own.
    EXPECT_EQ(Take(), (Events{"destroy 5", "destroy 1", "create 3", "start 3", "update 3"}));
    EXPECT_EQ(scenes.loadedScenes().size(), 1u);
    EXPECT_EQ(Manager::Instance()->scene, 3);
}

// Scene 2 asks for its replacement from inside its own Update. Were the request carried out at
// once, the scene would be destroyed while its code still runs, and writing to its manager would
// touch freed memory. The value 22 shows that it was still alive.
TEST_F(SceneManagerTest, SceneAskingForItsReplacementFinishesItsFrame) {
    onUpdate[2] = [this](RecordingScene& self) {
        scenes.LoadScene(3);
        self.manager.scene = 22;  // the scene is still whole after asking
    };
    scenes.LoadScene(2);
    scenes.Update(0);
    EXPECT_EQ(Take(), (Events{"create 2", "start 2", "update 2"}));
    EXPECT_EQ(Manager::Instance()->scene, 22);
    scenes.Update(0);
    EXPECT_EQ(Take(), (Events{"destroy 2", "create 3", "start 3", "update 3"}));
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedAndTheCurrentOneStays) {
    scenes.LoadScene(1);
    scenes.Update(0);
    Take();
    ScopedLogCapture logs;
    scenes.LoadScene(9);
    scenes.LoadSceneAdditive(8);
    const auto load = scenes.LoadSceneAsync(7);
    load->allowSceneActivation = true;
    scenes.Update(0);
    // The second Update would repeat the messages if the failed requests stayed queued; three
    // requests must leave exactly three lines.
    scenes.Update(0);
    EXPECT_EQ(scenes.ActiveSceneIndex(), 1);
    EXPECT_EQ(scenes.loadedScenes().size(), 1u);
    EXPECT_EQ(logs.developer.lines.size(), 3u);
}

// UnloadAll works at once, without an Update, and Instance() must then be null rather than point
// at a destroyed object.
TEST_F(SceneManagerTest, InstanceIsClearedWhenItsSceneEnds) {
    scenes.LoadScene(4);
    scenes.Update(0);
    ASSERT_NE(Manager::Instance(), nullptr);
    scenes.UnloadAll();
    EXPECT_EQ(Manager::Instance(), nullptr);
}

}  // namespace
}  // namespace vexlo
