// The level screen's widgets of creation mode: the play/edit toggle, the five tool buttons with
// their counters, the tool panel behind them, undo and redo, the pill of the live solvability
// check and the creator-name prompt. They slide with the other widgets of the level screen; the
// selected tool's look (scale 1.4, the others dimmed to 0.6) and the tutorial highlight's pulse
// are played here.
#pragma once

#include <array>

#include "core/editor/level_editor_tool.hpp"
#include "engine/ui/input_field.hpp"
#include "game/ui/level/level_screen_widgets.hpp"
#include "game/ui/menu/popup_prompt.hpp"
#include "game/ui/ui_icons.hpp"

namespace vexlo {

class EditorModeWidgets final {
  public:
    static constexpr float SELECTED_SCALE = 1.4f;
    static constexpr float SELECTED_OVERSHOOT = 1.5f;
    static constexpr float DIMMED_ALPHA = 0.6f;
    static constexpr float PANEL_ALPHA = 0.55f;

    // Builds the widgets under `parent` and adds them to `screen`'s slots; the prompt gets its
    // own canvas.
    EditorModeWidgets(ui::Widget& parent, LevelScreenWidgets& screen, UiIcons* icons,
                      PopupPrompt::Services popupServices, TweenEngine& tweens);
    EditorModeWidgets(const EditorModeWidgets&) = delete;
    EditorModeWidgets& operator=(const EditorModeWidgets&) = delete;

    ui::Button& toggleModeButton;
    ui::Image& creationButtonsBackground;
    std::array<ui::Button*, 5> tools{};  // in LevelEditorTool order
    ui::Button& newCubeButton;
    ui::Button& newFallingCubeButton;
    ui::Button& newTeleportButton;
    ui::Button& newEndCubeButton;
    ui::Button& deleteButton;
    ui::Text& newCubeNumberText;
    ui::Text& newFallingCubeNumberText;
    ui::Text& newTeleportNumberText;
    ui::Button& undoButton;
    ui::Button& redoButton;
    ui::Text& solvabilityText;

    // The creator-name prompt: the two fields showing the name, the greeting above them.
    PopupPrompt chooseCreatorNamePopupPrompt;
    ui::InputField& levelCreatorInputField;
    ui::InputField& levelCreatorInputField2;
    ui::Text& greetingText;

    // Every creation-mode widget shown or not (only the created-levels page has them).
    void SetCreationMode(bool on);
    void ApplyLayout(ScreenOrientation orientation);
    // The toggle's picture says what a press leads to: play from edit mode, edit from play mode.
    void ShowToggleFor(bool editMode);
    // The selected tool's look, animated over `duration` seconds.
    void SelectTool(LevelEditorTool tool, float duration);
    // The tool panel's picture fades to 0 or to its resting opacity.
    void FadePanel(bool toResting, float delay, float duration);
    // A tutorial's pulse on a widget, and its end.
    void Pulse(ui::Widget& widget, bool on);

  private:
    TweenEngine& tweens_;
    UiIcons* icons_;
    std::array<TweenTarget, 5> toolScale_;
    std::array<TweenTarget, 5> toolFade_;
    TweenTarget panelFade_;
    TweenTarget pulse_;
    ui::Widget* pulsed_ = nullptr;
    float pulsedScale_ = 1.0f;
};

}  // namespace vexlo
