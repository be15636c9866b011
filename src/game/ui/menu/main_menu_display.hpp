// The main menu as the player sees it: the 3D scenery with its wooden signs and screen titles seen
// by the menu camera, the gear and "My Tobble" buttons over every screen, the "NEW!" badge on the
// community sign, and the settings and exit popups. It plays what the main menu's core asks for
// and hands it the player's taps, swipes and keys.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/i18n/localization_manager.hpp"
#include "core/time/scheduler.hpp"
#include "core/ui/menu/main_menu_view.hpp"
#include "core/ui/menu/main_ui_manager.hpp"
#include "core/ui/menu/sound_manager.hpp"
#include "engine/gfx/camera.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/text/font_registry.hpp"
#include "engine/tween/tween_engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/art/main_menu_scenery.hpp"
#include "game/ui/localized_texts.hpp"
#include "game/ui/menu/motion_utils.hpp"
#include "game/ui/menu/popup_prompt.hpp"
#include "game/ui/menu/world_proxy.hpp"
#include "game/ui/ui_icons.hpp"

namespace vexlo {

struct MainMenuDisplayServices {
    ui::UiSystem& ui;
    ui::Widget& root;  // the scene's safe area
    TweenEngine& tweens;
    Scheduler& scheduler;
    SoundManager& sounds;
    LocalizationManager& localization;
    const FontRegistry* fonts = nullptr;
    UiIcons* icons = nullptr;
    const art::ArtLibrary* art = nullptr;  // none without a window: no scenery is drawn
    std::function<void(bool on)> applyBatterySavingMode;
    std::function<void()> quit;
    std::function<void(const std::string& uri)> openUri;
};

class MainMenuDisplay final : public MainMenuView {
  public:
    explicit MainMenuDisplay(MainMenuDisplayServices services);
    ~MainMenuDisplay() override;
    MainMenuDisplay(const MainMenuDisplay&) = delete;
    MainMenuDisplay& operator=(const MainMenuDisplay&) = delete;

    // The core this display reports to; set before the scene starts.
    void SetManager(MainUIManager& manager) { manager_ = &manager; }

    // Every frame: the swipes of a held pointer, and the proxies and badge following the world.
    void Update(float dt, glm::vec2 windowSize);
    // Every pointer event, also those the interface took (swipes start anywhere).
    void ObservePointer(const PointerEvent& event);
    // A pointer the interface did not take: it may press a sign.
    bool OnWorldPointer(const PointerEvent& event);
    // The back key: closes an open popup, else asks whether to leave.
    void BackKeyPressed();

    art::MainMenuScenery* scenery() { return scenery_.get(); }
    glm::vec3 cameraPosition() const { return cameraPosition_; }
    PerspectiveCamera Camera(float aspect) const;
    float time() const { return time_; }

    // MainMenuView
    void PlaySound(UiSound sound, double delay) override;
    void SetMenuMusicPlaying(bool playing) override;
    void ShowScreenTitle(MainMenuScreen screen, double delay) override;
    void PopInSigns(const std::vector<MenuSign>& signs, double delay) override;
    void SlideInCornerButtons(double delay) override;
    void MoveCamera(const CameraMove& move) override;
    void PulseSign(MenuSign sign) override;
    void PlayOutro(bool appearanceButtonLeaves) override;
    void SetButtonsActivated(bool activated) override;
    void SetCheckMark(SettingsToggle toggle, bool on) override;
    void SetTeleporterNumbersVisible(bool visible) override;
    void SetNewFeaturedBadgeVisible(bool visible) override;
    void ApplyBatterySavingMode(bool on) override;
    void ShowSettingsPrompt() override;
    void ShowExitPrompt() override;
    void QuitApplication() override;
    void OpenUri(std::string_view uri) override;

  private:
    struct Sign {
        MenuSign sign = MenuSign::Play;
        const char* key = nullptr;  // the sign's text; none for the ways back
        WorldProxy* proxy = nullptr;
        TweenTarget target;
        float scale = 0.0f;
    };
    struct Title {
        MainMenuScreen screen = MainMenuScreen::Main;
        const char* key = nullptr;
        WorldProxy* proxy = nullptr;
        TweenTarget target;
        float scale = 0.0f;
    };

    LocalizedUIText& Localize(ui::Text& text, std::string key);
    const Font* KeyedFont() const;
    void BuildCornerButtons();
    void BuildSettings();
    ui::Button& SettingsRow(ui::Widget& panel, const std::string& name, art::IconId icon,
                            const char* key, float y, ui::Image** check);
    void PaintWorldTexts();
    void PressSign(MenuSign sign);
    Sign& SignOf(MenuSign sign);
    ScaleAccess SignScale(Sign& sign);
    ScaleAccess TitleScale(Title& title);
    void PlaceProxies(glm::vec2 windowSize);

    MainMenuDisplayServices services_;
    MainUIManager* manager_ = nullptr;
    LocalizedTexts texts_{services_.localization, services_.fonts};
    LanguageChangeSubscription languageChanged_;
    std::unique_ptr<art::MainMenuScenery> scenery_;

    ui::Widget& screen_;
    std::array<Sign, 8> signs_;
    std::array<Title, 3> titles_;
    ui::Button* settingsButton_ = nullptr;
    ui::Button* myTobbleButton_ = nullptr;
    ui::Image* newFeaturedPuzzles_ = nullptr;
    glm::vec2 settingsRest_{0.0f};
    glm::vec2 myTobbleRest_{0.0f};
    std::unique_ptr<PopupPrompt> settingsPrompt_;
    std::unique_ptr<PopupPrompt> exitGamePrompt_;
    std::unique_ptr<PopupPrompt> replayTutorialsPrompt_;
    std::array<ui::Image*, 4> checks_{};  // in SettingsToggle order
    std::vector<ui::Button*> settingsButtons_;

    glm::vec3 cameraPosition_{0.0f};
    TweenTarget cameraTarget_;
    TweenTarget cornerTarget_;
    TweenTarget pulseTarget_;
    bool buttonsActivated_ = true;
    bool badgeVisible_ = false;
    float time_ = 0;
    bool pointerHeld_ = false;
    float pointerX_ = 0;
    std::optional<MenuSign> pressedSign_;
    glm::vec2 pressedAt_{0.0f};
    MainMenuScreen screenAtPress_ = MainMenuScreen::Main;
    glm::vec2 windowSize_{1.0f};
};

}  // namespace vexlo
