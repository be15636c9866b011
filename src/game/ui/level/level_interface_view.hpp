// The level screen's interface as drawn: the widgets around the board and the hints prompt with
// its share slider, showing the state the level screen's logic holds (what is shown, what is
// pressable, the texts, the count of placed instructions), playing the animations it asks for
// and its sounds, and handing every press back to it.
#pragma once

#include "core/i18n/localization_manager.hpp"
#include "core/ui/level/level_screen_view.hpp"
#include "core/ui/level/level_ui_manager.hpp"
#include "core/ui/menu/sound_manager.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_system.hpp"
#include "core/editor/choose_creator_name_prompt.hpp"
#include "game/ui/level/editor_mode_widgets.hpp"
#include "game/ui/level/level_screen_widgets.hpp"
#include "game/ui/menu/popup_prompt.hpp"

namespace vexlo {

class LevelInterfaceView final : public LevelScreenView {
  public:
    static constexpr std::string_view LEVEL_CLEARED_KEY = "Well Done!";
    static constexpr std::string_view CREATOR_NAME_PROMPT_KEY = "Pick a name";
    static constexpr std::string_view ENTER_TEXT_KEY = "Enter text";

    struct Services {
        ui::UiSystem& ui;
        TweenEngine& tweens;
        SoundManager& sounds;
        LocalizationManager& localization;
        const Font* font = nullptr;
        UiIcons* icons = nullptr;  // the editor tools' pictures; none without a window
        PlayerPreferences* preferences = nullptr;  // the creator-name prompt stores the name
    };

    // The widgets go under `parent` (the screen's safe area); the prompt has its own canvas.
    LevelInterfaceView(ui::Widget& parent, Services services);
    LevelInterfaceView(const LevelInterfaceView&) = delete;
    LevelInterfaceView& operator=(const LevelInterfaceView&) = delete;

    // The logic whose state is shown and whose operations the presses call.
    void Attach(LevelUIManager& levelUI);

    LevelScreenWidgets widgets;
    EditorModeWidgets editorWidgets;
    PopupPrompt solutionOrHintsPopUpPrompt;
    ui::Slider& hintsSlider;
    ui::Text& percentageText;
    // Opens the rating popup after the delay; none on pages without one.
    std::function<void(double delay)> showRatePuzzle;

    // LevelScreenView
    void Animate(const UiAnimation& animation) override;
    void OnStateChanged() override;
    void ShowPopup(LevelPopup popup, double delay) override;
    void RemovePopup(LevelPopup popup) override;
    void PlaySound(LevelUiSound sound) override;

    // The screen's layout for a canvas of this orientation.
    void ApplyLayout(ScreenOrientation orientation, glm::vec2 canvasSize);

  private:
    void AttachEditor(LevelUIManager& levelUI);
    void ShowEditorState(const LevelUIManager& state);
    std::string SolvabilityLine(const LevelEditorManager& editor) const;

    Services services_;
    LevelUIManager* levelUI_ = nullptr;
    std::unique_ptr<ChooseCreatorNamePrompt> creatorNamePrompt_;
    TweenTarget promptTarget_;
};

}  // namespace vexlo
