/*
 * Starts SDL text input for a field's window rectangle, or stops it.
 */
#include "engine/ui/sdl_text_input.hpp"

#include <SDL.h>

#include <cmath>

namespace vexlo::ui {

void ApplySdlTextInput(bool active, const Rect& fieldRect) {
    if (!active) {
        SDL_StopTextInput();
        return;
    }
    SDL_Rect rect{static_cast<int>(std::lround(fieldRect.x)),
                  static_cast<int>(std::lround(fieldRect.y)),
                  static_cast<int>(std::lround(fieldRect.width)),
                  static_cast<int>(std::lround(fieldRect.height))};
    // Set before input starts, so an input method already knows the field's place when it opens.
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

}  // namespace vexlo::ui
