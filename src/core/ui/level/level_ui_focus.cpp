// A tutorial highlights one control of the level screen: it alone stays pressable while it pulses
// and a pointer points at it.
#include "core/ui/level/level_ui_manager.hpp"

namespace vexlo {

void LevelUIManager::FocusOn(HighlightButton button, const FocusStyle& style) {
    EnableButtons(false);
    const LevelUiElement element = ElementOf(button);
    buttonToFocusOn = element;
    focus = style;
    SetPressable(element, true);
    Play({UiAnimationKind::FocusOn, element, 0, AppearFrom::Left, 0, 0.5, UiEase::OutSine,
          !style.noAnimation});
    Changed();
}

void LevelUIManager::StopFocusOn(bool reEnableButtons) {
    if (buttonToFocusOn) {
        Play({UiAnimationKind::StopFocusOn, *buttonToFocusOn, 0, AppearFrom::Left, 0, 0,
              UiEase::OutSine});
    }
    buttonToFocusOn.reset();
    // The highlighted control goes back to what the other buttons are.
    EnableButtons(reEnableButtons || buttonsEnabled_);
}

bool LevelUIManager::IsFocusedButtonObject(LevelUiElement element) const {
    return buttonToFocusOn.has_value() && *buttonToFocusOn == element;
}

}  // namespace vexlo
