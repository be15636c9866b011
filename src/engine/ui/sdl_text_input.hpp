// SDL's text input switched on and off as text fields gain and lose focus; set it as the
// UiSystem's onTextInputChanged.
#pragma once

#include "engine/ui/rect_transform.hpp"

namespace vexlo::ui {

// Starts text input (telling the IME where the field is, in window pixels) or stops it.
void ApplySdlTextInput(bool active, const Rect& fieldRect);

}  // namespace vexlo::ui
