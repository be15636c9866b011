// Scene 1: the main menu. Its display draws the scenery and the menu's interface, its core runs
// the screens, signs and settings, and a small level plays by itself on the Play and Create
// screens, drawn with the level screen's own board and tobble views.
#pragma once

#include <array>
#include <memory>

#include "core/ui/menu/battery_mode_manager.hpp"
#include "core/ui/menu/main_menu_background.hpp"
#include "core/ui/menu/main_ui_manager.hpp"
#include "game/scenes/base_scene.hpp"
#include "game/ui/level/level_board_view.hpp"
#include "game/ui/level/tobble_run_view.hpp"
#include "game/ui/menu/main_menu_display.hpp"

namespace vexlo {

class MainMenuScene final : public BaseScene, private BatterySavingLooks {
  public:
    explicit MainMenuScene(GameContext& context);
    ~MainMenuScene() override;

    void ObservePointer(const PointerEvent& event) override { display_->ObservePointer(event); }

  protected:
    void OnStart() override;
    void OnUpdate(float dt) override;
    bool OnInput(const InputEvent& event) override;
    void DrawWorld() const override;

  private:
    // BatterySavingLooks
    void SetCubesBatterySavingMode(bool on) override;
    void SetEnvironmentBatterySavingMode(bool on) override;

    struct StageViews {
        StageViews(TweenEngine& tweens) : board(tweens, nullptr), tobble(nullptr) {}
        LevelBoardView board;
        TobbleRunView tobble;
    };

    std::unique_ptr<MainMenuDisplay> display_;
    std::unique_ptr<MainUIManager> manager_;
    std::array<std::unique_ptr<StageViews>, 2> stages_;
    std::unique_ptr<MainMenuBackground> background_;
    BatteryModeManager::Registration batterySaving_;
};

}  // namespace vexlo
