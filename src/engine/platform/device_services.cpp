/*
 * Passes each request to SDL or the window and turns the answer into engine types, keeping no
 * state of its own.
 */
#include "engine/platform/device_services.hpp"

#include <SDL.h>

#include "engine/platform/window.hpp"

namespace vexlo::DeviceServices {

Result<Done> OpenUri(const std::string& uri) {
    if (SDL_OpenURL(uri.c_str()) != 0) return Error{std::string("Cannot open the link: ") + SDL_GetError()};
    return Done{};
}

void KeepScreenAwake(bool awake) {
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

SafeArea GetSafeArea(const Window& window) {
    const PixelSize size = window.windowSize();
    return {0, 0, size.width, size.height};
}

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> result;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return result;
    // SDL ends the array with an entry whose language is null. Language "en" with country "US"
    // becomes "en_US"; without a country it stays "en".
    for (const SDL_Locale* locale = locales; locale->language != nullptr; ++locale) {
        std::string name = locale->language;
        if (locale->country != nullptr) name += std::string("_") + locale->country;
        result.push_back(std::move(name));
    }
    // One call frees the array and its strings, which result has copied by now.
    SDL_free(locales);
    return result;
}

}  // namespace vexlo::DeviceServices
