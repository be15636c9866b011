/*
 * Connects the level screen's widgets to its logic in both directions. Attach points the widgets'
 * handlers at the LevelUIManager, and OnStateChanged copies the manager's state back into the
 * widgets, so the logic stays the one source of what is shown. Animations, layout changes, popups
 * and sounds arrive as separate calls and are passed on to the play widgets, the editor widgets,
 * the popups or the sound manager. Attach has to come first: until then a state change does
 * nothing.
 */
#include "game/ui/level/level_interface_view.hpp"

namespace vexlo {

namespace {

constexpr glm::vec4 INK{0.22f, 0.25f, 0.36f, 1.0f};

// Builds the slider inside the popup's panel, just below its centre, at the share of hints the
// popup opens with.
ui::Slider& AddHintsSlider(ui::Widget& panel) {
    ui::Slider& slider = panel.Add<ui::Slider>("slider");
    slider.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, -40.0f}, {700.0f, 96.0f});
    // From a tenth of the solution to all of it.
    slider.minValue = 1.0f;
    slider.maxValue = static_cast<float>(LevelUIManager::WHOLE_SOLUTION);
    // OnStateChanged compares the slider's value as an int, which loses nothing while the slider
    // holds whole numbers.
    slider.wholeNumbers = true;
    slider.fillColor = {1.0f, 0.72f, 0.16f, 1.0f};
    slider.SetValue(static_cast<float>(LevelUIManager::HINTS_PERCENTAGE_AT_OPEN), false);
    return slider;
}

// Adds a line of text centred in the panel, `y` above its middle, in ink; the caller may change
// the colour afterwards.
ui::Text& AddPanelText(ui::Widget& panel, const char* name, const Font* font, float y,
                       glm::vec2 size, float fontSize) {
    ui::Text& text = panel.Add<ui::Text>(name);
    text.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, y}, size);
    text.font = font;
    text.FitOnOneLine(fontSize, 30.0f);
    text.color = INK;
    return text;
}

// The elements the screen shows, with their pressable part.
constexpr LevelUiElement SHOWN[] = {
    LevelUiElement::LevelTitle,  LevelUiElement::LevelCreator, LevelUiElement::BackButton,
    LevelUiElement::StartButton, LevelUiElement::RetryButton,  LevelUiElement::NextButton,
    LevelUiElement::BackButton2, LevelUiElement::ShareButton,  LevelUiElement::ClearButton,
    LevelUiElement::HintsButton,
};

}  // namespace

// The slider and the percentage text are added to the popup's panel, and editorWidgets is built
// from `widgets`. Members are built in the order the class declares them, not the order written
// here, so the popup and `widgets` must be declared before those that use them.
LevelInterfaceView::LevelInterfaceView(ui::Widget& parent, Services services)
    : widgets(parent, services.font, services.tweens),
      editorWidgets(parent, widgets, services.icons,
                    {services.ui, services.tweens, services.sounds, services.font}, services.tweens),
      solutionOrHintsPopUpPrompt({services.ui, services.tweens, services.sounds, services.font},
                                 "solutionOrHintsPopUpPrompt", AppearFrom::Top, true),
      hintsSlider(AddHintsSlider(solutionOrHintsPopUpPrompt.popupPanelRectTransform)),
      percentageText(AddPanelText(solutionOrHintsPopUpPrompt.popupPanelRectTransform,
                                  "percentageText", services.font, 90.0f, {400.0f, 120.0f},
                                  100.0f)),
      services_(services) {
    ui::Text& prompt = solutionOrHintsPopUpPrompt.promptText;
    prompt.rect = ui::RectTransform::Anchored({0.5f, 1.0f}, {0.0f, -110.0f}, {780.0f, 130.0f});
    prompt.fontSize = 76.0f;
    // Replaces the ink colour that AddPanelText has just set.
    percentageText.color = {0.98f, 0.58f, 0.1f, 1.0f};
}

// The handlers keep references to levelUI, so it must live as long as the widgets can call them.
// Attaching again replaces the handlers and points the view at the new logic.
void LevelInterfaceView::Attach(LevelUIManager& levelUI) {
    levelUI_ = &levelUI;
    widgets.startButton.onClick = [&levelUI] { levelUI.StartLevel(); };
    widgets.retryButton.onClick = [&levelUI] { levelUI.RetryLevel(); };
    widgets.nextButton.onClick = [&levelUI] { levelUI.GoToNextLevel(); };
    // Each back button passes its own element, so the logic can tell which of the two was pressed.
    widgets.backButton.onClick = [&levelUI] { levelUI.ExitLevel(LevelUiElement::BackButton); };
    widgets.backButton2.onClick = [&levelUI] { levelUI.ExitLevel(LevelUiElement::BackButton2); };
    widgets.clearButton.onClick = [&levelUI] { levelUI.ClearInstructions(); };
    widgets.hintsButton.onClick = [&levelUI] { levelUI.SolutionOrHints(); };
    solutionOrHintsPopUpPrompt.onAccept = [&levelUI] { levelUI.OnHintsPromptAccepted(); };
    hintsSlider.onValueChanged = [&levelUI](float value) { levelUI.HintPercentageChanged(value); };
    AttachEditor(levelUI);
    // Fills the widgets at once, without waiting for the first change. It needs levelUI_, which is
    // set at the top, and the creator prompt made in AttachEditor is ready by then.
    OnStateChanged();
}

// Every animation goes to the play widgets first; the kinds named in the switch also move
// something in the editor's widgets.
void LevelInterfaceView::Animate(const UiAnimation& animation) {
    widgets.Play(animation);
    switch (animation.kind) {
        case UiAnimationKind::SelectTool:
            if (levelUI_ != nullptr) {
                editorWidgets.SelectTool(levelUI_->selectedTool,
                                         static_cast<float>(animation.duration));
            }
            break;
        case UiAnimationKind::PanelFade:
            editorWidgets.FadePanel(animation.toResting, static_cast<float>(animation.delay),
                                    static_cast<float>(animation.duration));
            break;
        case UiAnimationKind::FocusOn:
        case UiAnimationKind::StopFocusOn:
            // An element without a widget gives null and is skipped.
            if (ui::Widget* widget = widgets.WidgetOf(animation.element)) {
                // The pulse is on only for a FocusOn that goes to rest. StopFocusOn, or a FocusOn
                // with toResting false, passes false.
                editorWidgets.Pulse(*widget, animation.kind == UiAnimationKind::FocusOn &&
                                                 animation.toResting);
            }
            break;
        default:
            break;
    }
}

void LevelInterfaceView::ApplyLayout(ScreenOrientation orientation, glm::vec2 canvasSize) {
    widgets.ApplyLayout(orientation, canvasSize);
    editorWidgets.ApplyLayout(orientation);
}

// Copies the whole state every time and does not track what changed, so it can be called at any
// moment and as often as needed.
void LevelInterfaceView::OnStateChanged() {
    if (levelUI_ == nullptr) return;
    const LevelUIManager& state = *levelUI_;
    for (const LevelUiElement element : SHOWN) {
        ui::Widget* widget = widgets.WidgetOf(element);
        const UiElementState& shown = state.Element(element);
        widget->SetActive(shown.active);
        widget->interactable = shown.pressable;
    }
    // A field being edited is left alone, or a refresh would overwrite what the player is typing.
    // An equal text is not set again.
    auto setField = [](ui::InputField& field, const std::string& text) {
        if (!field.isEditing() && field.text() != text) field.SetText(text);
    };
    setField(widgets.levelTitleInputField, state.levelTitleText);
    setField(widgets.levelCreatorInputField, state.levelCreatorText);
    // An empty key leaves the last failure text in place.
    if (!state.levelFailedTextKey.empty()) {
        widgets.levelFailedText.text = services_.localization.GetLocalizedText(state.levelFailedTextKey);
        widgets.levelFailedText.lineSpacing = services_.localization.GetLineSpacingMultiplier();
    }
    widgets.levelClearedText.text = services_.localization.GetLocalizedText(LEVEL_CLEARED_KEY);
    widgets.instructionsNumberText.text = std::to_string(state.instructionsNumber);
    ShowEditorState(state);

    percentageText.text = state.percentageText();
    // The slider is set only when it differs from the state: with the slider at 3 and
    // hintsPercentage 3 it is not touched, and with hintsPercentage 5 it moves to 5.
    if (static_cast<int>(hintsSlider.value()) != state.hintsPercentage) {
        hintsSlider.SetValue(static_cast<float>(state.hintsPercentage), false);
    }
    // The prompt says what accepting reveals: hints, or the whole solution at the slider's end.
    const bool whole = state.hintsPercentage == LevelUIManager::WHOLE_SOLUTION;
    solutionOrHintsPopUpPrompt.promptText.text = services_.localization.GetLocalizedText(
        whole ? LevelUIManager::SEE_SOLUTION_KEY : LevelUIManager::SEE_HINTS_KEY);
}

// Prepares the popup's texts before showing it, so they follow the current language. Kinds other
// than the three tested here show nothing.
void LevelInterfaceView::ShowPopup(LevelPopup popup, double delay) {
    // showRatePuzzle may be unset; the rating popup is then skipped. After the call, control runs
    // on to the last test and returns there.
    if (popup == LevelPopup::RatePuzzle && showRatePuzzle) showRatePuzzle(delay);
    if (popup == LevelPopup::ChooseCreatorName) {
        PopupPrompt& prompt = editorWidgets.chooseCreatorNamePopupPrompt;
        prompt.promptText.text = services_.localization.GetLocalizedText(CREATOR_NAME_PROMPT_KEY);
        prompt.promptText.lineSpacing = services_.localization.GetLineSpacingMultiplier();
        editorWidgets.levelCreatorInputField.placeholder =
            services_.localization.GetLocalizedText(ENTER_TEXT_KEY);
        PopupPrompt::Show(prompt, static_cast<float>(delay));
        // The accept button waits for a name; the popup makes it pressable as it opens.
        services_.tweens.DelayedCall(
            static_cast<float>(delay),
            [this] {
                // Looked up when the delay has passed and not when the popup was asked for, so the
                // button and the name's state are the current ones.
                ui::Button* accept = editorWidgets.chooseCreatorNamePopupPrompt.acceptImage;
                if (accept != nullptr) {
                    // Before AttachEditor has made the prompt's logic there is no name to accept,
                    // so the button stays unpressable.
                    accept->interactable = creatorNamePrompt_ != nullptr &&
                                           creatorNamePrompt_->acceptButtonInteractable;
                }
            },
            &promptTarget_);
        return;
    }
    if (popup != LevelPopup::SolutionOrHints) return;
    solutionOrHintsPopUpPrompt.promptText.lineSpacing =
        services_.localization.GetLineSpacingMultiplier();
    // Brings the percentage, the slider and the prompt's wording up to date before the popup
    // appears.
    OnStateChanged();
    PopupPrompt::Show(solutionOrHintsPopUpPrompt, static_cast<float>(delay));
}

void LevelInterfaceView::RemovePopup(LevelPopup) {}

// Maps each sound of the level screen's logic to the sound manager's method. With no default case,
// the compiler can warn when a new sound is not handled.
void LevelInterfaceView::PlaySound(LevelUiSound sound) {
    SoundManager& sounds = services_.sounds;
    switch (sound) {
        case LevelUiSound::Button: sounds.PlayButtonSound(); break;
        case LevelUiSound::Failed: sounds.PlayFailedSound(); break;
        case LevelUiSound::Instruction: sounds.PlayInstructionSound(0); break;
        case LevelUiSound::Success: sounds.PlaySuccessSound(); break;
        case LevelUiSound::LevelIntro: sounds.PlayLevelIntro(); break;
        case LevelUiSound::LevelCreation: sounds.PlayLevelCreation(); break;
        case LevelUiSound::TitleEntrance: sounds.PlayTitleEntranceSound(0); break;
    }
}

}  // namespace vexlo
