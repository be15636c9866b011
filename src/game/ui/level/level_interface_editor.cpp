// The level screen's creation mode as drawn: the editor's widgets wired to the level screen's
// logic, the counters and the live check's line, and the creator-name prompt.
#include <array>

#include "core/i18n/localization_manager.hpp"
#include "game/ui/level/level_interface_view.hpp"

namespace vexlo {

namespace {

using E = LevelUiElement;

// The elements that ShowEditorState shows in creation mode only. The size is written out, so
// change it together with the list: a list that is too short would be filled up with the enum's
// zero value without an error.
constexpr std::array<E, 10> EDITOR_ELEMENTS = {
    E::ToggleModeButton, E::NewCubeButton,    E::NewFallingCubeButton, E::NewTeleportButton,
    E::NewEndCubeButton, E::DeleteButton,     E::UndoButton,           E::RedoButton,
    E::SolvabilityText,  E::CreationButtonsBackground,
};

// Replaces the first occurrence only and returns the text unchanged when the placeholder is
// missing, as it may be in a translation. "NUMBER" with the value "7" turns "in NUMBER" into "in
// 7".
std::string Replaced(std::string text, std::string_view placeholder, std::string_view value) {
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

}  // namespace

// Called from Attach. The handlers keep a reference to levelUI, so it has to live as long as these
// widgets can be clicked or edited.
void LevelInterfaceView::AttachEditor(LevelUIManager& levelUI) {
    EditorModeWidgets& editor = editorWidgets;
    editor.SetCreationMode(levelUI.isLevelCreationMode);
    editor.toggleModeButton.onClick = [&levelUI] { levelUI.ToggleMode(); };
    // The index is cast to the tool, so the order of `tools` must match the order of
    // LevelEditorTool. `tool` is captured by value because it ends with each pass of the loop.
    for (std::size_t k = 0; k < editor.tools.size(); ++k) {
        const auto tool = static_cast<LevelEditorTool>(k);
        editor.tools[k]->onClick = [&levelUI, tool] { levelUI.OnToolClicked(tool); };
    }
    editor.undoButton.onClick = [&levelUI] { levelUI.UndoClicked(); };
    editor.redoButton.onClick = [&levelUI] { levelUI.RedoClicked(); };
    widgets.levelTitleInputField.onEndEdit = [&levelUI](const std::string& text) {
        levelUI.LevelTitleChanged(text);
    };
    widgets.levelCreatorInputField.onEndEdit = [&levelUI](const std::string& text) {
        levelUI.LevelCreatorChanged(text);
    };
    // The string shown in the field is ignored: editing starts from the text the logic gives,
    // which may differ from what is displayed.
    widgets.levelTitleInputField.textToEdit = [&levelUI](const std::string&) {
        return levelUI.LevelTitleToEdit();
    };
    widgets.levelCreatorInputField.textToEdit = [&levelUI](const std::string&) {
        return levelUI.LevelCreatorToEdit();
    };

    creatorNamePrompt_ = std::make_unique<ChooseCreatorNamePrompt>(
        services_.preferences, levelUI.Level(), &services_.localization);
    // The prompt's logic takes the typed name first, and both creator fields then show the text it
    // settled on, so they always agree. The accept button follows the same decision.
    editor.levelCreatorInputField.onEndEdit = [this](const std::string& text) {
        creatorNamePrompt_->LevelCreatorChanged(text);
        for (ui::InputField* field :
             {&editorWidgets.levelCreatorInputField, &editorWidgets.levelCreatorInputField2}) {
            field->SetText(creatorNamePrompt_->levelCreatorInputFieldText);
        }
        PopupPrompt& prompt = editorWidgets.chooseCreatorNamePopupPrompt;
        // The accept button may be null, so it is tested before use.
        if (prompt.acceptImage != nullptr) {
            prompt.acceptImage->interactable = creatorNamePrompt_->acceptButtonInteractable;
        }
    };
    editor.chooseCreatorNamePopupPrompt.onAccept = [&levelUI] { levelUI.CreatorNameChosen(); };
}

// The editor's half of a refresh, run by OnStateChanged with the level screen's current state.
void LevelInterfaceView::ShowEditorState(const LevelUIManager& state) {
    EditorModeWidgets& editor = editorWidgets;
    for (const E element : EDITOR_ELEMENTS) {
        ui::Widget* widget = widgets.WidgetOf(element);
        const UiElementState& shown = state.Element(element);
        // Both conditions must hold: outside creation mode the editor's elements are hidden even
        // if their own state says active.
        widget->SetActive(state.isLevelCreationMode && shown.active);
        widget->interactable = shown.pressable;
    }
    editor.newCubeNumberText.text = state.newCubeNumberText;
    editor.newFallingCubeNumberText.text = state.newFallingCubeNumberText;
    editor.newTeleportNumberText.text = state.newTeleportNumberText;
    // Without an editor the solvability line, the mode toggle and the undo and redo fading keep
    // what they last showed.
    if (const LevelEditorManager* levelEditor = state.Editor()) {
        editor.solvabilityText.text = SolvabilityLine(*levelEditor);
        editor.ShowToggleFor(levelEditor->levelEditMode);
        // Undo and redo fade while there is nothing to take back or to do again.
        editor.undoButton.alpha = levelEditor->CanUndo() ? 1.0f : EditorModeWidgets::DIMMED_ALPHA;
        editor.redoButton.alpha = levelEditor->CanRedo() ? 1.0f : EditorModeWidgets::DIMMED_ALPHA;
    }
}

// Picks the text for the live check's result and puts in the number of instructions where the text
// has a place for it.
std::string LevelInterfaceView::SolvabilityLine(const LevelEditorManager& editor) const {
    const LocalizationManager& texts = services_.localization;
    switch (editor.solvability) {
        case Solvability::None: return texts.GetLocalizedText("Solvability - No end");
        case Solvability::Checking: return texts.GetLocalizedText("Solvability - Checking");
        case Solvability::Unsolvable: return texts.GetLocalizedText("Solvability - Unsolvable");
        case Solvability::TooLarge: return texts.GetLocalizedText("Solvability - Too large");
        case Solvability::Solvable:
            // A solution found but not proven the shortest: its count is only an upper bound.
            if (!editor.solvableFewest) {
                // Tested before the special counts, so an unproven solution with 1 instruction
                // reads as "at most" 1 and does not use the wording for exactly one.
                return Replaced(texts.GetLocalizedText("Solvability - Solvable at most"), "NUMBER",
                                std::to_string(editor.solvableInstructions));
            }
            // None and one have texts of their own; from 2 upwards the number is filled in.
            if (editor.solvableInstructions == 0) {
                return texts.GetLocalizedText("Solvability - Solvable without");
            }
            if (editor.solvableInstructions == 1) {
                return texts.GetLocalizedText("Solvability - Solvable with one");
            }
            return Replaced(texts.GetLocalizedText("Solvability - Solvable"), "NUMBER",
                            std::to_string(editor.solvableInstructions));
    }
    // Reached only with a value outside the enum, which gives an empty line.
    return {};
}

}  // namespace vexlo
