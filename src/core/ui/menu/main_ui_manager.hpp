// The main menu: three screens joined by camera glides, signs that open the level lists, the
// appearance screen and the settings, the new-puzzles badge and the contact mail. Built by the
// main-menu scene; the current screen lives in the run-wide MainMenuRunState.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/browse/game_flow.hpp"
#include "core/browse/game_manager_state.hpp"
#include "core/build_settings.hpp"
#include "core/community/cloud_data.hpp"
#include "core/data/player_preferences.hpp"
#include "core/i18n/localization_manager.hpp"
#include "core/input/screen_swipe_detector.hpp"
#include "core/ui/menu/main_menu_screen.hpp"
#include "core/ui/menu/main_menu_view.hpp"

namespace vexlo {

struct MainMenuServices {
    GameManagerState& gameManager;
    GameFlow& gameFlow;
    PlayerPreferences& preferences;
    CloudData& cloud;
    const LocalizationManager& localization;
    std::size_t featuredLevelsNumber;  // the featured puzzles the game carries
    std::string_view appVersion = build_settings::APP_VERSION;
    std::string_view contactAddress = build_settings::CONTACT_ADDRESS;
};

class MainUIManager final {
  public:
    static constexpr std::string_view FEATURED_LEVELS_NUMBER = "FEATURED_LEVELS_NUMBER";

    MainUIManager(MainMenuServices services, MainMenuRunState& runState, MainMenuView& view);
    MainUIManager(const MainUIManager&) = delete;
    MainUIManager& operator=(const MainUIManager&) = delete;

    // Scene start: the entrance, the settings' check marks and the new-puzzles badge.
    void Start();
    // The scene's camera reached the target of the last MoveCamera.
    void OnCameraArrived();

    void PlayButtonClicked();
    void CreateButtonClicked();
    void BackFromPlayButtonClicked();
    void BackFromCreateButtonClicked();
    void StandardLevelsButtonClicked();
    void FeaturedLevelsButtonClicked();
    void CreatePuzzlesButtonClicked();
    void ScanPuzzlesButtonClicked();
    void ShopButtonClicked();

    void SettingsButton();
    void ToggleSound();
    void ToggleBatterySavingMode();
    void ToggleColorblindMode();
    void ToggleLogin();
    // The settings' replay, once confirmed: every tutorial shows again on its level.
    void ReplayTutorials();
    void ContactMeButton();
    void ExitGame();
    void BackKeyPressed();

    // Swipes between screens: the pointer went down / is held this frame.
    void PointerDown(float x, double time);
    void PointerHeld(float x, double time, float screenWidth);

    bool HasNewFeaturedLevels() const;
    void SaveFeaturedLevelsNumberToPreferences();

    // The subject of the contact mail: the localized "Contact me" text and the version.
    std::string ContactMailSubject() const;

    MainMenuScreen currentScreen() const { return run_.currentScreen; }
    bool swipesIgnored() const { return ignoreSwipe_; }
    bool buttonsActivated() const { return buttonsActivated_; }

  private:
    void PlayScreenTitleIntro(double delay);
    void ChangeScreen(MainMenuScreen target, MenuSign sign);
    void ScreenTransition();
    void SetButtonsActivated(bool activated);
    void OpenLevelsSelection(Page page, MenuSign sign);
    void GoToCommunitySection();
    void PlayOutro(Page pageOpened);
    void UpdateLoginButton();

    MainMenuServices services_;
    MainMenuRunState& run_;
    MainMenuView& view_;
    ScreenSwipeDetector swipe_;
    bool ignoreSwipe_ = true;
    bool buttonsActivated_ = true;
    bool leaving_ = false;  // after the outro nothing more happens until the scene changes
    // Sign-in answers that arrive after the scene is gone must not touch it.
    std::shared_ptr<MainUIManager*> alive_;
};

}  // namespace vexlo
