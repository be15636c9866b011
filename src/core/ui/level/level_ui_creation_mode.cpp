// The level screen in creation mode: the play/edit toggle with the tools sliding out and in, the
// tool buttons and their counters, undo and redo, and the title and creator fields.
#include <array>

#include "core/board/level_manager.hpp"
#include "core/data/player_preferences.hpp"
#include "core/i18n/creator_name_placeholder.hpp"
#include "core/ui/level/level_ui_manager.hpp"
#include "core/util/upper_case.hpp"

namespace vexlo {

namespace {

using E = LevelUiElement;

// The tools slide in as end, platform, falling platform, teleporter, delete, and out in reverse.
constexpr std::array<E, 5> TOOLS_IN = {E::NewEndCubeButton, E::NewCubeButton,
                                       E::NewFallingCubeButton, E::NewTeleportButton,
                                       E::DeleteButton};
// These three move together as one group. Undo and redo also depend on what the editor can undo or
// redo, so they get press rules of their own instead of sharing the tools'.
constexpr std::array<E, 3> EDITOR_ONLY = {E::UndoButton, E::RedoButton, E::SolvabilityText};

// Ties an editor tool to the button that picks it and to the event a tutorial hears when it is
// picked.
struct ToolButton {
    LevelEditorTool tool;
    E button;
    GameEvent event;
};

// OnToolClicked and OnEditorChanged use the tool's numeric value as the row index, so the rows
// must stand in the order of the LevelEditorTool values. A row out of step would highlight the
// wrong button and raise the wrong event.
constexpr std::array<ToolButton, 5> TOOL_BUTTONS = {{
    {LevelEditorTool::DefaultCube, E::NewCubeButton, GameEvent::EditorNewCubeButton},
    {LevelEditorTool::FallingCube, E::NewFallingCubeButton, GameEvent::EditorNewFallingCubeButton},
    {LevelEditorTool::Teleport, E::NewTeleportButton, GameEvent::EditorTeleportButton},
    {LevelEditorTool::EndCube, E::NewEndCubeButton, GameEvent::EditorEndCubeButton},
    {LevelEditorTool::Delete, E::DeleteButton, GameEvent::EditorDeleteButton},
}};

}  // namespace

// EnableButtons calls this after its own settings, so in creation mode these flags replace the
// ones it gave start, retry, clear and hints. Tools need edit mode, planning buttons need play
// mode, and the rest follow enable alone. The undo and redo lines use editor_ unchecked, so
// InEditMode must be true only while there is an editor.
void LevelUIManager::EnableCreationModeButtons(bool enable) {
    const bool edit = InEditMode();
    for (const ToolButton& tool : TOOL_BUTTONS) SetPressable(tool.button, enable && edit);
    SetPressable(E::UndoButton, enable && edit && editor_->CanUndo());
    SetPressable(E::RedoButton, enable && edit && editor_->CanRedo());
    // The planning buttons of play mode wait out of sight in edit mode.
    for (E button : {E::StartButton, E::RetryButton, E::ClearButton}) {
        SetPressable(button, enable && !edit);
    }
    SetPressable(E::HintsButton, enable && hasSolution && !edit);
    SetPressable(E::ShareButton, enable);
    for (E field : {E::ToggleModeButton, E::LevelCreator, E::LevelTitle}) {
        SetPressable(field, enable);
    }
}

// Brings the undo and redo buttons and the highlighted tool back in line with the editor. The two
// buttons stay off while the buttons are disabled or the screen is leaving, so a late change
// cannot wake them.
void LevelUIManager::OnEditorChanged() {
    if (editor_ != nullptr) {
        const bool edit = InEditMode() && buttonsEnabled_ && state_ != LevelScreenState::Leaving;
        SetPressable(E::UndoButton, edit && editor_->CanUndo());
        SetPressable(E::RedoButton, edit && editor_->CanRedo());
        // SetEditorButtonSelected also updates selectedTool, so the comparison keeps the highlight
        // animation from playing again at each later change.
        if (editor_->currentTool != selectedTool) SetEditorButtonSelected(TOOL_BUTTONS[static_cast<std::size_t>(editor_->currentTool)].button);
    }
    Changed();
}

// Switches the editor first and then animates towards the mode it is now in. The flags are set to
// buttonsEnabled_ and not to true, so a toggle made while the buttons are off does not switch them
// on.
void LevelUIManager::ToggleMode() {
    if (editor_ == nullptr || !editor_->canToggleMode) return;
    Raise(GameEvent::ToggleEditButton);
    Pulse(E::ToggleModeButton);
    editor_->ToggleMode();
    Sound(LevelUiSound::Button);
    const int panels = services_.creationPanels;
    // Now in play mode: the tools leave first and the planning buttons follow. With a solution,
    // instructions and three panels, hints enter at 0, the tools leave from 0.05 to 0.25, the
    // panels at 0.30, 0.35 and 0.40, clear enters at 0.45, and start and retry at 0.50.
    if (!editor_->levelEditMode) {
        double d = 0;
        if (hasSolution) {
            SetPressable(E::HintsButton, buttonsEnabled_);
            UiIntro(E::HintsButton, AppearFrom::Top, 0, 0.3);
            d = 0.05;
        }
        for (std::size_t k = 0; k < TOOLS_IN.size(); ++k) {
            const E tool = TOOLS_IN[TOOLS_IN.size() - 1 - k];
            SetPressable(tool, false);
            UiOutro(tool, AppearFrom::Left, d + 0.05 * static_cast<double>(k), 0.5);
        }
        for (E editorOnly : EDITOR_ONLY) {
            SetPressable(editorOnly, false);
            UiOutro(editorOnly, AppearFrom::Left, d, 0.5);
        }
        // The 0.25 is five tools at 0.05 each, so the first panel leaves one step after the last
        // tool. Another tool in TOOLS_IN would need a larger number here and at the start of e.
        for (int i = 0; i < panels; ++i) {
            UiOutro(E::CreationButtonsBackground, AppearFrom::Left, d + 0.25 + 0.05 * i, 0.5, i);
            Play({UiAnimationKind::PanelFade, E::CreationButtonsBackground, i, AppearFrom::Left,
                  d + 0.25 + 0.05 * i, uiIntroDuration * 0.5, UiEase::OutSine, false});
        }
        double e = d + 0.25 + 0.05 * panels;
        if (hasInstructions) {
            SetPressable(E::ClearButton, buttonsEnabled_);
            UiIntro(E::ClearButton, AppearFrom::Bottom, e, 0.3);
            e += 0.05;
        }
        SetPressable(E::StartButton, buttonsEnabled_);
        SetPressable(E::RetryButton, buttonsEnabled_);
        // Start and retry share one place and flip into each other, so both slide, whichever of
        // them is active.
        UiIntro(E::StartButton, AppearFrom::Bottom, e, 0.3);
        UiIntro(E::RetryButton, AppearFrom::Bottom, e, 0.3);
    } else {
        // Now in edit mode. With instructions and three panels, start and retry leave at 0, clear
        // at 0.05, the panels enter at 0.10, 0.15 and 0.20, the tools from 0.25 to 0.45, the
        // editor's own elements at 0.45, and hints leave at 0.50.
        SetPressable(E::StartButton, false);
        SetPressable(E::RetryButton, false);
        UiOutro(E::StartButton, AppearFrom::Bottom, 0, 0.5);
        UiOutro(E::RetryButton, AppearFrom::Bottom, 0, 0.5);
        double d = 0.05;
        if (hasInstructions) {
            SetPressable(E::ClearButton, false);
            UiOutro(E::ClearButton, AppearFrom::Bottom, 0.05, 0.5);
            d = 0.1;
        }
        for (int i = 0; i < panels; ++i) {
            UiIntro(E::CreationButtonsBackground, AppearFrom::Left, d + 0.05 * i, 0.3, i);
            Play({UiAnimationKind::PanelFade, E::CreationButtonsBackground, i, AppearFrom::Left,
                  0.25, uiIntroDuration * 0.5, UiEase::OutSine, true});
        }
        const double e = d + 0.05 * panels;
        for (std::size_t k = 0; k < TOOLS_IN.size(); ++k) {
            SetPressable(TOOLS_IN[k], buttonsEnabled_);
            UiIntro(TOOLS_IN[k], AppearFrom::Left, e + 0.05 * static_cast<double>(k), 0.3);
        }
        for (E editorOnly : EDITOR_ONLY) UiIntro(editorOnly, AppearFrom::Left, e + 0.2, 0.3);
        SetPressable(E::UndoButton, buttonsEnabled_ && editor_->CanUndo());
        SetPressable(E::RedoButton, buttonsEnabled_ && editor_->CanRedo());
        if (hasSolution) {
            SetPressable(E::HintsButton, false);
            UiOutro(E::HintsButton, AppearFrom::Top, e + 0.25, 0.5);
        }
    }
    Changed();
}

// The tool must be a valid row of TOOL_BUTTONS, as the index is not checked. The event goes out
// after the editor has the new tool, so a listener finds it already in place.
void LevelUIManager::OnToolClicked(LevelEditorTool tool) {
    if (editor_ == nullptr) return;
    const ToolButton& button = TOOL_BUTTONS[static_cast<std::size_t>(tool)];
    Sound(LevelUiSound::Button);
    SetEditorButtonSelected(button.button);
    // The teleporter tool keeps a half-made pair; the others cancel it.
    editor_->SetCurrentTool(tool);
    Raise(button.event);
    Changed();
}

void LevelUIManager::OnNewCubeClicked() { OnToolClicked(LevelEditorTool::DefaultCube); }
void LevelUIManager::OnNewFallingCubeClicked() { OnToolClicked(LevelEditorTool::FallingCube); }
void LevelUIManager::OnNewTeleportClicked() { OnToolClicked(LevelEditorTool::Teleport); }
void LevelUIManager::OnNewEndCubeClicked() { OnToolClicked(LevelEditorTool::EndCube); }
void LevelUIManager::OnDeleteClicked() { OnToolClicked(LevelEditorTool::Delete); }

// Changes the highlight and selectedTool but not the editor's current tool, which OnToolClicked
// sets itself. A button outside the table would leave selectedTool as it was.
void LevelUIManager::SetEditorButtonSelected(LevelUiElement button) {
    for (const ToolButton& tool : TOOL_BUTTONS) {
        if (tool.button == button) selectedTool = tool.tool;
    }
    Play({UiAnimationKind::SelectTool, button, 0, AppearFrom::Left, 0, 0.15, UiEase::OutSine});
}

// Checks the mode alone; whether there is a step to undo is carried by the button's pressable
// flag. RedoClicked works the same way.
void LevelUIManager::UndoClicked() {
    if (editor_ == nullptr || !InEditMode()) return;
    Pulse(E::UndoButton);
    Sound(LevelUiSound::Button);
    editor_->Undo();
}

void LevelUIManager::RedoClicked() {
    if (editor_ == nullptr || !InEditMode()) return;
    Pulse(E::RedoButton);
    Sound(LevelUiSound::Button);
    editor_->Redo();
}

// An empty text becomes the default title. Capitals are for display only: the level manager keeps
// the title as typed, and the modified flag is set even when the text is the same as before.
void LevelUIManager::LevelTitleChanged(std::string_view text) {
    const std::string title = text.empty() ? std::string(LevelManager::NEW_LEVEL_TITLE)
                                           : std::string(text);
    levelTitleText = ToUpperCase(title);
    if (levelManager_ != nullptr) {
        levelManager_->levelTitle = title;
        levelManager_->levelCreatedByPlayerBasicInfoWasModified = true;
    }
    Raise(GameEvent::PuzzleTitleChanged);
    Changed();
}

// The default title comes back as an empty string, so the field opens blank, and leaving it blank
// gives the default again in LevelTitleChanged. Other titles come back as typed, not in capitals.
std::string LevelUIManager::LevelTitleToEdit() const {
    if (levelManager_ == nullptr || levelManager_->levelTitle == LevelManager::NEW_LEVEL_TITLE) {
        return "";
    }
    return levelManager_->levelTitle;
}

std::string LevelUIManager::LevelCreatorToEdit() const {
    if (levelManager_ == nullptr || levelManager_->levelAuthor == LevelManager::NEW_LEVEL_AUTHOR) {
        return "";
    }
    return levelManager_->levelAuthor;
}

// An empty name falls back to the stored author name, and if that is empty too, to the default
// author. The name that results is stored in the preferences and given to the level.
void LevelUIManager::LevelCreatorChanged(std::string_view text) {
    std::string name(text);
    if (name.empty() && services_.preferences != nullptr) {
        name = services_.preferences->GetAuthorName();
    }
    if (name.empty()) name = LevelManager::NEW_LEVEL_AUTHOR;
    if (services_.preferences != nullptr) services_.preferences->SetAuthorName(name);
    levelCreatorText = ToUpperCase(name);
    if (levelManager_ != nullptr) {
        levelManager_->levelAuthor = name;
        levelManager_->levelCreatedByPlayerBasicInfoWasModified = true;
    }
    Changed();
}

// Shows the level's title and author again, then raises the event even when there is no level
// manager, since the tutorial waits for it.
void LevelUIManager::CreatorNameChosen() {
    if (levelManager_ != nullptr) {
        UpdateLevelTitleAndAuthor(levelManager_->levelTitle, levelManager_->levelAuthor);
    }
    Raise(GameEvent::CreatorNameChosen);
}

// Takes the place of the name prompt for a known author: the stored name goes into the greeting
// before the event is raised, so the greeting is ready for whoever answers the event.
void LevelUIManager::GreetKnownCreator() {
    if (services_.localization != nullptr && services_.preferences != nullptr) {
        PutCreatorNameInGreeting(*services_.localization, services_.preferences->GetAuthorName());
    }
    CreatorNameChosen();
}

// The three counters store their text without calling Changed, so the view learns of it with the
// next state change.
void LevelUIManager::UpdateCubesNumberText(int number) {
    newCubeNumberText = std::to_string(number);
}

void LevelUIManager::UpdateFallingCubesNumberText(int number) {
    newFallingCubeNumberText = std::to_string(number);
}

void LevelUIManager::UpdateTeleportersNumberText(int number) {
    newTeleportNumberText = std::to_string(number);
}

// A sound other than LevelCreation plays as the title entrance, so a new EditorSound value needs a
// case of its own here.
void LevelUIManager::PlayEditorSound(EditorSound sound) {
    Sound(sound == EditorSound::LevelCreation ? LevelUiSound::LevelCreation
                                              : LevelUiSound::TitleEntrance);
}

}  // namespace vexlo
