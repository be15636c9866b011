// Build indexes of the game's scenes.
#pragma once

namespace vexlo::scenes {

inline constexpr int BOOT_SCENE = 0;
inline constexpr int MAIN_MENU_SCENE = 1;
inline constexpr int GAME_SCENE = 2;
inline constexpr int LEVELS_SELECTION_SCENE = 3;
inline constexpr int SHOP_SCENE = 4;  // the appearance screen
inline constexpr int TRANSITION_SCENE = 5;

}  // namespace vexlo::scenes
