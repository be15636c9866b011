// What the main menu asks of its scene. The scene draws, animates and forwards input.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/ui/menu/main_menu_screen.hpp"
#include "core/ui/menu/ui_sound.hpp"
#include "core/util/vector3.hpp"

namespace vexlo {

enum class MenuSign {
    Play,
    StandardPuzzles,
    FeaturedPuzzles,  // COMMUNITY
    BackFromPlay,
    Create,
    MyPuzzles,
    ImportedPuzzles,
    BackFromCreate,
    Settings,  // the gear, over every screen
    MyTobble,  // the appearance button, over every screen
};

enum class SettingsToggle {
    BatterySaver,
    Sound,
    Colorblind,
    Login,
};

enum class CameraEase {
    OutSine,
    InOutSine,
};

struct CameraMove {
    std::optional<Vector3> from;  // none: from where the camera is
    Vector3 to;
    double duration = 0;
    CameraEase ease = CameraEase::OutSine;
};

// Timings of the menu's entrance.
struct MenuIntroTiming {
    static constexpr double INTRO_DURATION = 2.0;  // the camera's glide
    static constexpr double FIRST_SIGNS_DELAY = 1.0;
    static constexpr double SECOND_SIGNS_DELAY = 1.5;
    static constexpr double SIGN_POP_DURATION = 0.35;
    static constexpr double TITLE_POP_DURATION = 0.35;
    static constexpr double CORNER_BUTTONS_DURATION = 0.25;  // after INTRO_DURATION
    static constexpr float SETTINGS_OFFSET = 200;
    static constexpr float MY_TOBBLE_OFFSET = 500;
    static constexpr double SCREEN_TRANSITION_DURATION = 0.5;
};

class MainMenuView {
  public:
    virtual ~MainMenuView() = default;

    virtual void PlaySound(UiSound sound, double delay) = 0;
    // Starts or stops the main-menu theme and the water-waves loop together.
    virtual void SetMenuMusicPlaying(bool playing) = 0;

    // Pops the title of `screen` in after `delay` and shrinks the other two.
    virtual void ShowScreenTitle(MainMenuScreen screen, double delay) = 0;
    virtual void PopInSigns(const std::vector<MenuSign>& signs, double delay) = 0;
    // Slides the gear and the appearance button in from the right.
    virtual void SlideInCornerButtons(double delay) = 0;
    // Moves the camera; the scene calls MainUIManager::OnCameraArrived when it gets there.
    virtual void MoveCamera(const CameraMove& move) = 0;
    virtual void PulseSign(MenuSign sign) = 0;
    // The leaving animation; the appearance button stays when the appearance screen opens.
    virtual void PlayOutro(bool appearanceButtonLeaves) = 0;
    // The eight signs, the gear and the appearance button.
    virtual void SetButtonsActivated(bool activated) = 0;

    virtual void SetCheckMark(SettingsToggle toggle, bool on) = 0;
    virtual void SetTeleporterNumbersVisible(bool visible) = 0;
    virtual void SetNewFeaturedBadgeVisible(bool visible) = 0;
    virtual void ApplyBatterySavingMode(bool on) = 0;

    virtual void ShowSettingsPrompt() = 0;
    virtual void ShowExitPrompt() = 0;
    virtual void QuitApplication() = 0;
    virtual void OpenUri(std::string_view uri) = 0;
};

}  // namespace vexlo
