// Services of the device around the game: links, screen sleep, safe area, preferred languages.
#pragma once

#include <string>
#include <vector>

#include "core/util/result.hpp"

namespace vexlo {

class Window;

struct SafeArea {
    int x = 0;  // window pixels, origin at the top left
    int y = 0;
    int width = 0;
    int height = 0;
};

namespace DeviceServices {

// Hands a URI (mailto:, https:) to the desktop; fails when no handler takes it.
Result<Done> OpenUri(const std::string& uri);
void KeepScreenAwake(bool awake);
// The part of the window free of notches and rounded corners: the whole window on desktop.
SafeArea GetSafeArea(const Window& window);
// The user's preferred locales, most preferred first, as "en_US" or "fr" (language [_COUNTRY]).
std::vector<std::string> PreferredLocales();

}  // namespace DeviceServices

}  // namespace vexlo
