/*
 * Performs each step kind's visible action on the manager's screen and then calls the base
 * StartStep. The base call comes last because it may complete the step at once, letting the
 * tutorial move on before this method returns. Without a manager or a screen the action is skipped
 * but the base call still runs, so progress does not depend on a display.
 */
#include "core/tutorial/tutorial_step_kinds.hpp"

#include "core/tutorial/tutorial_manager.hpp"

namespace vexlo {

namespace {

// The screen the step acts on, or none.
TutorialScreen* ScreenOf(TutorialManager* manager) {
    return manager != nullptr ? manager->Screen() : nullptr;
}

}  // namespace

// The first matching entry wins, so a later duplicate for the same language has no effect. With
// dialogWidth 400 and one entry giving English 520, English gets 520 and every other language 400.
int ShowDialogTutorialStep::WidthFor(Language language) const {
    for (const DialogWidthForLanguage& entry : dialogWidthForLanguageOverride) {
        if (entry.systemLanguage == language) return entry.dialogWidthOverride;
    }
    return dialogWidth;
}

void ShowDialogTutorialStep::StartStep() {
    if (TutorialScreen* screen = ScreenOf(manager())) {
        // The language is read when the step starts, so a change made earlier in the session is
        // respected.
        screen->ShowDialog(dialogKey, blocking, tobblePositionOffset,
                           WidthFor(screen->CurrentLanguage()));
    }
    TutorialStep::StartStep();
}

void HideDialogTutorialStep::StartStep() {
    if (TutorialScreen* screen = ScreenOf(manager())) screen->HideDialog();
    TutorialStep::StartStep();
}

void ShowClickOnCubeTutorialStep::StartStep() {
    if (TutorialScreen* screen = ScreenOf(manager())) {
        screen->ShowClickOnCube(positionX, positionZ);
    }
    TutorialStep::StartStep();
}

void HideClickOnCubeTutorialStep::StartStep() {
    if (TutorialScreen* screen = ScreenOf(manager())) screen->HideClickOnCube();
    TutorialStep::StartStep();
}

void ShowButtonHighlightTutorialStep::StartStep() {
    if (TutorialScreen* screen = ScreenOf(manager())) screen->ShowButtonHighlight(highlight);
    TutorialStep::StartStep();
}

void HideButtonHighlightTutorialStep::StartStep() {
    if (TutorialScreen* screen = ScreenOf(manager())) {
        // The two flags are independent: buttons can come back while board input stays off.
        screen->HideButtonHighlight(reEnableButtons, reEnableInputs);
    }
    TutorialStep::StartStep();
}

void ShowInstructionHighlightTutorialStep::StartStep() {
    if (TutorialScreen* screen = ScreenOf(manager())) screen->ShowInstructionHighlight(instruction);
    TutorialStep::StartStep();
}

void HideInstructionHighlightTutorialStep::StartStep() {
    if (TutorialScreen* screen = ScreenOf(manager())) screen->HideInstructionHighlight();
    TutorialStep::StartStep();
}

void ShowDragTrailTutorialStep::StartStep() {
    if (TutorialScreen* screen = ScreenOf(manager())) screen->ShowDragTrail(trail);
    TutorialStep::StartStep();
}

void HideDragTrailTutorialStep::StartStep() {
    if (TutorialScreen* screen = ScreenOf(manager())) screen->HideDragTrail();
    TutorialStep::StartStep();
}

void ToggleButtonsTutorialStep::StartStep() {
    // Sets an absolute state, so repeating the step with the same buttonsOn asks for the same
    // result again.
    if (TutorialScreen* screen = ScreenOf(manager())) screen->EnableButtons(buttonsOn);
    TutorialStep::StartStep();
}

}  // namespace vexlo
