// The three screens of the main menu, side by side in the scenery, and where the camera looks at
// each. The current screen and camera position last for the whole run.
#pragma once

#include "core/util/vector3.hpp"

namespace vexlo {

enum class MainMenuScreen {
    Main = 0,
    Play = 1,
    Create = 2,
};

inline constexpr Vector3 cameraIntroOffset{-1, 3, -2};
inline constexpr Vector3 cameraMainScreenPosition{1.45f, 8.36f, -2.6f};
inline constexpr Vector3 cameraPlayScreenPosition{10.93f, 8.36f, 0.17f};
inline constexpr Vector3 cameraCreateScreenPosition{-8.14f, 8.21f, -5.61f};

constexpr Vector3 CameraPositionOf(MainMenuScreen screen) {
    switch (screen) {
        case MainMenuScreen::Main:
            return cameraMainScreenPosition;
        case MainMenuScreen::Play:
            return cameraPlayScreenPosition;
        case MainMenuScreen::Create:
            return cameraCreateScreenPosition;
    }
    return cameraMainScreenPosition;
}

struct MainMenuRunState {
    MainMenuScreen currentScreen = MainMenuScreen::Main;
    Vector3 cameraCurrentPosition{};  // (0, 0, 0) until the first main menu of the run
};

inline void SetCurrentScreen(MainMenuRunState& state, MainMenuScreen mainMenuScreen) {
    state.currentScreen = mainMenuScreen;
    state.cameraCurrentPosition = CameraPositionOf(mainMenuScreen);
}

}  // namespace vexlo
