// The game scene's level screen in one piece: the level manager and its board, the board input,
// the camera and the interface, joined as the screen needs them and driven by one call per frame.
// The game layer builds one with its views and the game-wide services, forwards the pointer and
// the buttons, and draws what the pieces hold.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/board/level_manager.hpp"
#include "core/board/solution_search.hpp"
#include "core/board/teleports_colorizer.hpp"
#include "core/browse/game_flow.hpp"
#include "core/browse/game_manager_state.hpp"
#include "core/editor/level_editor_manager.hpp"
#include "core/input/camera_controller.hpp"
#include "core/input/input_manager.hpp"
#include "core/time/scheduler.hpp"
#include "core/tutorial/tutorial_gates.hpp"
#include "core/ui/level/level_scene_capture.hpp"
#include "core/ui/level/level_ui_manager.hpp"
#include "core/ui/level/run_controls.hpp"

namespace vexlo {

class Analytics;
class CloudData;
class LocalizationManager;
class PlayerPreferences;

struct LevelSceneServices {
    // The game flow and what it knows; without one the level plays on its own and records nothing.
    GameFlow* gameFlow = nullptr;
    const GameManagerState* gameManager = nullptr;
    std::function<std::int32_t(int& nextPageNumber, std::string& nextLevelDescriptionCompressed)>
        getNextLevelHashCode;
    LevelRecords* records = nullptr;
    PlayerSolutionStore* playerSolutions = nullptr;
    PlayerPreferences* preferences = nullptr;
    LocalizationManager* localization = nullptr;  // for the editor's greeting
    CloudData* cloud = nullptr;
    Analytics* analytics = nullptr;
    GameEventSink* tutorial = nullptr;
    SolutionSearch* solutionSearch = nullptr;
    // The editor's live check on the created-levels page; none: no check.
    SolvabilityCheck* solvabilityCheck = nullptr;
    // The editor may toggle modes once its tools have slid in.
    std::function<void()> onEditorToolsArrived;
    int creationPanels = 3;
    // A created level can be shared after its author's clear.
    bool sharing = false;

    BoardView* boardView = nullptr;
    RunView* runView = nullptr;
    LevelScreenView* screenView = nullptr;

    // Used when there is no game flow to read them from.
    Page page = Page::StandardLevels;
    std::shared_ptr<const LevelDescription> levelDescription;
    std::int32_t levelHashCode = 0;

    float screenWidth = 1080;
    float screenHeight = 1920;
    bool colorBlindMode = false;
    bool batterySavingMode = false;
    std::uint32_t shakeSeed = 1;
    // The run controls' speed, kept for the session; none keeps it for this level only.
    int* runSpeed = nullptr;
    // A run that goes round for ever ends as a failure (off for a board run for its own sake).
    bool endLoops = true;
};

class LevelScene final : private CameraHooks {
  public:
    explicit LevelScene(LevelSceneServices services);
    ~LevelScene() override;
    LevelScene(const LevelScene&) = delete;
    LevelScene& operator=(const LevelScene&) = delete;

    // The scene's first frame: the board, the interface's entrance and the camera's flight.
    void Start();
    // One frame: the pointer, the game clock, the run, the interface and then the camera.
    void Update(double dt, PointerFrame pointer);

    void SetScreenSize(float width, float height);
    // Where a cell of the board shows on the screen, in pixels.
    Vector3 ScreenPointOfCell(float x, float z) const;

    LevelManager& Level() { return *levelManager_; }
    InputManager& Input() { return *inputManager_; }
    CameraController& Camera() { return camera_; }
    LevelUIManager& Interface() { return *interface_; }
    // The level editor on the created-levels page; none elsewhere.
    LevelEditorManager* Editor() { return editor_.get(); }
    TutorialGates& Gates() { return gates_; }
    TeleportsColorizer& Colorizer() { return colorizer_; }
    Scheduler& Clock() { return scheduler_; }
    LiveLevel& Capture() { return *capture_; }
    RunControls& Controls() { return *runControls_; }
    const RunControls& Controls() const { return *runControls_; }
    double Now() const { return scheduler_.Now(); }

  private:
    // Edit mode frames the editor's grid, play mode the board as it now stands.
    void FrameEditorBoard(bool levelEditMode);
    void IgnoreInput() override;
    void AllowInput() override;
    void EnableButtons(bool enable) override;
    void OnLevelStart(std::int32_t levelHashCode) override;
    void PlayLevelIntro() override;
    void LevelBasicInfoModified() override;

    LevelSceneServices services_;
    Page page_;
    std::shared_ptr<const LevelDescription> description_;
    std::int32_t hashCode_;
    Scheduler scheduler_;
    TutorialGates gates_;
    TeleportsColorizer colorizer_;
    std::unique_ptr<LevelUIManager> interface_;
    std::unique_ptr<LevelEditorManager> editor_;
    std::unique_ptr<LevelManager> levelManager_;
    CameraController camera_;
    std::unique_ptr<InputManager> inputManager_;
    std::unique_ptr<LevelSceneCapture> capture_;
    std::unique_ptr<RunControls> runControls_;
};

}  // namespace vexlo
