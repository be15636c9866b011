/*
 * Copies text to and from the system clipboard through SDL.
 */
#include "engine/platform/clipboard.hpp"

#include <SDL.h>

namespace vexlo {

Result<Done> Clipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) return Error{SDL_GetError()};
    return Done{};
}

std::string Clipboard::GetText() {
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return {};
    // SDL owns the buffer's allocation, so it is copied and given back with SDL_free.
    std::string copy(text);
    SDL_free(text);
    return copy;
}

}  // namespace vexlo
