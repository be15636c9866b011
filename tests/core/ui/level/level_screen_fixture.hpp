// A whole level screen over fakes of the game around it: the game flow, the player's stored
// solutions, preferences, cloud marks, analytics and tutorials, with views that record what they
// are asked to play.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/community/cloud_data.hpp"
#include "core/data/player_preferences.hpp"
#include "core/data/preference_store.hpp"
#include "core/input/level_framing.hpp"
#include "core/ui/level/level_scene.hpp"
#include "tests/core/board/board_fixtures.hpp"
#include "tests/core/board/played_level.hpp"
#include "tests/core/browse/browse_fakes.hpp"

namespace vexlo::test {

// Builds a LevelScene over recording fakes and gives tests short ways to drive it. LevelScreen
// takes a level and a ScreenOptions, fills the service table from them, then creates and starts
// the scene; its helpers advance frames, aim the pointer at board cells and read element states.
// The fakes are public members beside the scene, so a test can set their answers first and read
// what they recorded afterwards. The constructor does not wait for the camera, so a test calls
// Open before it plays.
class RecordingScreenView final : public LevelScreenView {
  public:
    void Animate(const UiAnimation& animation) override { animations.push_back(animation); }
    void ShowPopup(LevelPopup popup, double delay) override { shown.push_back({popup, delay}); }
    void RemovePopup(LevelPopup popup) override { removed.push_back(popup); }
    void PlaySound(LevelUiSound sound) override { sounds.push_back(sound); }

    // The animations of one element and kind, in the order asked.
    std::vector<UiAnimation> Of(LevelUiElement element, UiAnimationKind kind) const {
        std::vector<UiAnimation> found;
        for (const UiAnimation& a : animations) {
            if (a.element == element && a.kind == kind) found.push_back(a);
        }
        return found;
    }
    int Count(LevelUiSound sound) const {
        int n = 0;
        // Each comparison is a bool and adds 0 or 1.
        for (LevelUiSound s : sounds) n += s == sound;
        return n;
    }

    std::vector<UiAnimation> animations;
    std::vector<std::pair<LevelPopup, double>> shown;
    std::vector<LevelPopup> removed;
    std::vector<LevelUiSound> sounds;
};

// A cloud without a signed-in user. Its requests never call their callbacks, so code that waits
// for an answer gets none, and SetInDatabase alone leaves a trace.
class MarkingCloud final : public CloudData {
  public:
    bool CloudReady() const override { return ready; }
    std::optional<CloudUser> CurrentUser() const override { return std::nullopt; }
    bool Authenticate(std::function<void()>, std::function<void()>) override { return false; }
    void GetSortedPuzzles(SortType, SortedPuzzlesReceived, std::function<void()>) override {}
    void UpdateRating(std::int32_t, std::function<void(const CloudValue&)>) override {}
    void UpdateSolvedRatio(std::int32_t, std::function<void(const CloudValue&)>) override {}
    // Names are joined without a separator, in call order: "a" and then "b" read as "ab".
    void SetInDatabase(std::string_view valueName) override { marks += valueName; }
    bool ready = false;
    std::string marks;
};

// Events and level starts go into separate lists, so the order between the two kinds is not kept.
class TutorialLog final : public GameEventSink {
  public:
    void OnGameEvent(GameEvent gameEvent, std::span<const float> parameters) override {
        // The span only views the caller's floats, so they are copied to outlast the call.
        events.push_back({gameEvent, std::vector<float>(parameters.begin(), parameters.end())});
    }
    void OnLevelStart(std::int32_t levelHashCode) override { levelStarts.push_back(levelHashCode); }
    // Gives one inner list per matching event, in order of arrival. Its size therefore counts the
    // events, and an event sent without parameters still adds an empty list.
    std::vector<std::vector<float>> Parameters(GameEvent gameEvent) const {
        std::vector<std::vector<float>> found;
        for (const auto& [event, parameters] : events) {
            if (event == gameEvent) found.push_back(parameters);
        }
        return found;
    }
    std::vector<std::pair<GameEvent, std::vector<float>>> events;
    std::vector<std::int32_t> levelStarts;
};

// Holds a single solution, whichever level is current; a later save overwrites it.
class SolutionStore final : public PlayerSolutionStore {
  public:
    const PlayerSolutionSaver::PlayerSolution* GetCurrentLevelPlayerSolution() const override {
        // The pointer leads into the stored value, so it is null while nothing is stored, and a
        // later save changes what it shows.
        return stored ? &*stored : nullptr;
    }
    void SaveCurrentLevelPlayerSolution(
        const PlayerSolutionSaver::PlayerSolution& playerSolution) override {
        stored = playerSolution;
        ++saves;
    }
    std::optional<PlayerSolutionSaver::PlayerSolution> stored;
    int saves = 0;
};

// Counts created saves and clears and drops the page, the unlocks and the level-end log.
// CloudReady is fixed at false here, independent of the ready flag in MarkingCloud.
class CountingRecords final : public LevelRecords {
  public:
    void SaveCreatedLevel(LevelManager&) override { ++createdSaves; }
    void SetCurrentCampaignPage(std::int32_t) override {}
    void SetLevelUnlocked(std::int32_t, bool) override {}
    void SetLevelCleared() override { ++cleared; }
    bool CloudReady() const override { return false; }
    void LogLevelEnd(int) override {}
    int createdSaves = 0;
    int cleared = 0;
};

// A board with the camera values a shipped level carries for it.
inline LevelDescription Framed(LevelDescription level) {
    // The framing is worked out from the cubes alone, so camera values already in the level are
    // overwritten.
    const LevelFraming framing = FrameLevel(level.cu);
    level.c = framing.c;
    level.ra = framing.ra;
    level.p = framing.p;
    level.d = framing.d;
    return level;
}

// The pointers are borrowed: what they point to has to outlive the screen.
struct ScreenOptions {
    Page page = Page::StandardLevels;
    // 0 means no next level; the callback then reports page 0 and an empty string.
    std::int32_t nextLevel = 0;
    // False leaves out the records as well as the game flow.
    bool gameFlow = true;
    SolutionSearch* solutionSearch = nullptr;
    std::optional<PlayerSolutionSaver::PlayerSolution> savedSolution;
    std::string authorName;
    LocalizationManager* localization = nullptr;  // holds the editor's greeting
    int* runSpeed = nullptr;  // the speed kept for the session
    // Hears the events instead of the recording log.
    GameEventSink* tutorial = nullptr;
    // Used as given, not computed from the description, so a test can compare with a plain number.
    std::int32_t levelHashCode = 4242;
    bool sharing = false;
    // A level being made in the editor, which has no description yet.
    bool newLevel = false;
};

struct LevelScreen {
    static constexpr double FRAME = 1.0 / 60.0;

    // The state, saved solution and author name are set before the scene is created, because it
    // starts inside this constructor. The services hold addresses of this object's members, so the
    // screen has to stay where it was built.
    explicit LevelScreen(const LevelDescription& description, ScreenOptions options = {})
        : preferences(store, "") {
        gameState.currentPage = options.page;
        gameState.currentLevelDescription =
            options.newLevel ? nullptr : std::make_shared<LevelDescription>(description);
        gameState.currentLevelHashCode = options.levelHashCode;
        solutions.stored = options.savedSolution;
        if (!options.authorName.empty()) preferences.SetAuthorName(options.authorName);

        LevelSceneServices services;
        services.gameFlow = options.gameFlow ? &gameFlow : nullptr;
        services.gameManager = &gameState;
        // Copies the number out of the options, which are gone once the constructor returns.
        services.getNextLevelHashCode = [next = options.nextLevel](int& page, std::string& level) {
            page = next != 0 ? 1 : 0;
            level = next != 0 ? "the next level" : "";
            return next;
        };
        services.records = options.gameFlow ? &records : nullptr;
        services.playerSolutions = &solutions;
        services.preferences = &preferences;
        services.localization = options.localization;
        services.cloud = &cloud;
        services.analytics = &analytics;
        // A sink from the options replaces the log, whose lists then stay empty.
        services.tutorial = options.tutorial != nullptr ? options.tutorial : &tutorial;
        services.solutionSearch = options.solutionSearch;
        services.boardView = &boardView;
        services.screenView = &view;
        services.screenWidth = 720;
        services.screenHeight = 1280;
        services.runSpeed = options.runSpeed;
        services.sharing = options.sharing;
        scene = std::make_unique<LevelScene>(std::move(services));
        scene->Start();
    }

    LevelUIManager& Ui() { return scene->Interface(); }
    LevelManager& Level() { return scene->Level(); }
    Cube* At(int x, int z) {
        return Level().GetCubeAtPosition({static_cast<float>(x), 0, static_cast<float>(z)});
    }
    const UiElementState& Element(LevelUiElement element) { return Ui().Element(element); }

    void Frames(double seconds, PointerFrame pointer = {}) {
        // The small margin keeps rounding in the summed time from adding a frame: 0.6 s gives 36
        // updates, not 37. The same pointer goes into each of them, so a down or up set in it
        // would repeat every frame.
        for (double t = 0; t < seconds - 1e-9; t += FRAME) scene->Update(FRAME, pointer);
    }
    // Past the camera's opening flight.
    void Open() { Frames(2.1); }
    // A created level opens in edit mode; its run is played in play mode.
    void ToPlayMode() {
        Ui().ToggleMode();
        // Waits for the toggle to finish, since another one during the move is ignored.
        Frames(0.6);
    }
    // Frames until the run and its last pose are over.
    void RunToTheEnd() {
        // 3600 frames are one minute of play, so a run that never settles ends the loop instead of
        // hanging the test.
        for (int k = 0; k < 3600; ++k) {
            const RunPhase phase = Level().GetPlayerMove().Phase();
            // Before the start nothing is running either, hence the check of levelStarted. The
            // phases Salto and OnBack are waited out even when the state no longer counts as
            // running.
            if (Level().levelStarted && !Level().GetPlayerMove().State().IsRunning() &&
                phase != RunPhase::Salto && phase != RunPhase::OnBack) {
                break;
            }
            scene->Update(FRAME, {});
        }
    }

    // The pointer on cell (x, z), as the camera shows it.
    PointerFrame PointerAt(float x, float z, bool held) const {
        // down and up are left for the caller to set. Fractions of a cell are allowed, which the
        // swipe test uses to move between two cells.
        PointerFrame frame;
        frame.held = held;
        frame.touchCount = 1;
        frame.position = scene->ScreenPointOfCell(x, z);
        return frame;
    }
    void Tap(float x, float z) {
        PointerFrame down = PointerAt(x, z, true);
        down.down = true;
        scene->Update(FRAME, down);
        // The point is computed again after the first update, so the release still hits the cell
        // if the camera moved in between.
        PointerFrame up = PointerAt(x, z, false);
        up.up = true;
        scene->Update(FRAME, up);
    }

    // The store stands above the preferences built on it, and the scene stands last so that it is
    // destroyed before the members its services point to.
    MemoryPreferenceStore store;
    PlayerPreferences preferences;
    GameManagerState gameState;
    testing::FakeGameFlow gameFlow;
    testing::RecordingAnalytics analytics;
    MarkingCloud cloud;
    TutorialLog tutorial;
    SolutionStore solutions;
    CountingRecords records;
    RecordingBoardView boardView;
    RecordingScreenView view;
    std::unique_ptr<LevelScene> scene;
};

}  // namespace vexlo::test
