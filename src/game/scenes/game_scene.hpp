// The game scene: one level on screen. It builds the level screen's logic (board, board input,
// camera and interface) over the current level with this scene's views, draws the board, the
// tobble and the swipe trail through the level's camera, lays the interface around them and
// forwards every pointer, wheel and key the interface did not take. Scripts reach its cells
// through the board probe.
#pragma once

#include <memory>
#include <optional>

#include "core/board/solution_search.hpp"
#include "core/browse/created_level_store.hpp"
#include "core/editor/solvability_check.hpp"
#include "core/community/offline_cloud_data.hpp"
#include "core/ui/level/game_level_records.hpp"
#include "core/tutorial/level_tutorial_screen.hpp"
#include "core/tutorial/tutorial_manager.hpp"
#include "core/ui/level/level_scene.hpp"
#include "core/ui/menu/battery_mode_manager.hpp"
#include "engine/gfx/camera.hpp"
#include "engine/gfx/texture.hpp"
#include "game/ui/ui_icons.hpp"
#include "game/scenes/base_scene.hpp"
#include "game/ui/share/level_screen_sharing.hpp"
#include "game/ui/level/board_pointer_input.hpp"
#include "game/ui/level/instruction_picker_view.hpp"
#include "game/ui/level/level_board_view.hpp"
#include "game/ui/level/level_interface_view.hpp"
#include "game/ui/level/rate_puzzle_popup.hpp"
#include "game/ui/level/run_controls_view.hpp"
#include "game/ui/level/run_path_view.hpp"
#include "game/ui/level/tobble_run_view.hpp"
#include "game/ui/tutorial/tutorial_canvas_view.hpp"

namespace vexlo {

class GameScene final : public BaseScene, private BoardProbe, private BatterySavingLooks {
  public:
    explicit GameScene(GameContext& context);
    ~GameScene() override;

    const BoardProbe* boardProbe() const override { return this; }
    void ObservePointer(const PointerEvent& event) override;

    // The renderer's camera for a drawable of this size, where the level's camera stands now.
    PerspectiveCamera RenderCamera(PixelSize drawable) const;

  protected:
    void OnStart() override;
    void OnUpdate(float dt) override;
    bool OnInput(const InputEvent& event) override;
    void DrawWorld() const override;

  private:
    // BoardProbe
    std::optional<glm::vec2> CellScreenPoint(int x, int z) const override;
    std::vector<CellState> Cells() const override;
    std::optional<RunSummary> Run() const override;
    std::optional<TutorialSummary> TutorialState() const override;
    std::optional<EditorSummary> Editor() const override;
    // BatterySavingLooks
    void SetCubesBatterySavingMode(bool on) override;
    void SetEnvironmentBatterySavingMode(bool on) override;

    glm::vec2 WindowSize() const;
    // Where a world point shows in the window; none when behind the camera.
    std::optional<glm::vec2> WorldToWindow(const Vector3& point) const;
    void UpdateLayout();
    void PressIfPressable(ui::Button& button);
    void AttachTutorials();
    // The point the tobble's bubble points at: above and in front of it.
    Vector3 TobbleAnchor() const;
    bool OnKey(const KeyEvent& key);
    // The editor's keys: the tools, the mode toggle, undo and redo.
    bool OnEditorKey(const KeyEvent& key);

    LocalAnalytics localAnalytics_;
    OfflineCloudData offlineCloud_;
    PlayerDataCreatedLevels createdLevels_;
    GameLevelRecords records_;
    BackgroundSolutionSearch solutionSearch_;
    BackgroundSolvabilityCheck solvabilityCheck_;
    // The platforms' animations keep the run's time (sped up, paused), apart from the interface's.
    TweenEngine boardTweens_;
    LevelBoardView boardView_;
    TobbleRunView tobble_;
    // The interface's pictures (none without a window).
    std::unique_ptr<UiIcons> icons_;
    const Texture* Icon(art::IconId id);
    LevelInterfaceView interface_;
    // Only the featured page rates its puzzles.
    std::unique_ptr<RatePuzzlePopup> ratePuzzle_;
    InstructionPickerView picker_;
    RunControlsView runControls_;
    RunPathView runPath_;
    // Before the level, whose pieces report to it; the level's clock runs its delays.
    TutorialManager tutorialManager_;
    std::unique_ptr<LevelScene> level_;
    // Created levels only: the share button after the author's clear.
    std::unique_ptr<LevelScreenSharing> sharing_;
    std::unique_ptr<LevelTutorialScreen> tutorialScreen_;
    TutorialCanvasView tutorialView_;
    BoardPointerInput pointer_;
    BatteryModeManager::Registration batterySaving_;
    std::optional<ScreenOrientation> orientation_;
    glm::vec2 canvasSize_{0.0f};
    bool introsPending_ = true;
    double time_ = 0;
};

}  // namespace vexlo
