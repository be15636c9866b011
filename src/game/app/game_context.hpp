// What the scenes of the game reach: the engine's long-lived pieces and the objects that live for
// the whole run. The game application owns all of them and outlives every scene.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "core/browse/game_manager.hpp"
#include "core/browse/level_info.hpp"
#include "core/browse/levels_selection_run_state.hpp"
#include "core/community/cloud_data.hpp"
#include "core/data/player_data_save_load.hpp"
#include "core/data/player_preferences.hpp"
#include "core/i18n/localization_manager.hpp"
#include "core/platform/analytics.hpp"
#include "core/time/scheduler.hpp"
#include "core/ui/menu/battery_mode_manager.hpp"
#include "core/ui/menu/main_menu_screen.hpp"
#include "core/ui/menu/sound_manager.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/platform/file_picker.hpp"
#include "engine/platform/window.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/text/font_registry.hpp"
#include "engine/tween/tween_engine.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/art/art_library.hpp"

namespace vexlo {

struct GameContext {
    // Engine. `window`, `renderer`, `art` and `fonts` are none in headless runs.
    Window* window = nullptr;
    Renderer* renderer = nullptr;
    art::ArtLibrary* art = nullptr;
    const FontRegistry* fonts = nullptr;
    ui::UiSystem& ui;
    TweenEngine& tweens;
    Scheduler& scheduler;
    SceneManager& scenes;

    // Kept for the whole run.
    GameManager& gameManager;
    PlayerDataSaveLoad& playerData;
    PlayerPreferences& preferences;
    LocalizationManager& localization;
    SoundManager& sounds;
    BatteryModeManager& batteryMode;
    MainMenuRunState& mainMenu;
    const std::vector<LevelInfo>& campaign;

    // Quits the game the way closing the window does.
    std::function<void()> quit;
    // > 0: the game scene's board is a grid of this many platforms.
    int benchBoard = 0;
    // Where analytics events go and the cloud services; none in runs without them.
    Analytics* analytics = nullptr;
    CloudData* cloud = nullptr;
    // Shows the confirmation of a level sent to the developer (the run-wide popup tagged
    // "PuzzleSentPopupPrompt").
    std::function<void()> showPuzzleSentPopup;
    // The catalogue's order, filter and pages for the whole run.
    LevelsSelectionRunState levelsSelection;
    // The speed the level screen's run controls last chose, for the whole run.
    int runSpeed = 1;
    // The campaign level (from 1) a first-time player starts on.
    std::size_t startLevel = 1;

    // Sharing and scanning on the desktop: the picture dialog (none in headless runs), a step run
    // once the current frame has been drawn (a capture of the screen) and the data folder.
    FilePicker* filePicker = nullptr;
    std::function<void(std::function<void()>)> afterFrameDrawn;
    std::filesystem::path dataFolder;
    // The game scene opens the editor on a created level of 50 platforms, for frame timing.
    bool benchEditor = false;
};

}  // namespace vexlo
