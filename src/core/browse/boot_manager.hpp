// The first scene's decision: a player who has cleared a level goes to the main menu; a first-time
// player goes straight into the first campaign level, and the main menu will open on its Play
// screen when they come back to it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/browse/game_manager.hpp"
#include "core/browse/level_info.hpp"
#include "core/ui/menu/main_menu_screen.hpp"

namespace vexlo {

class BootManager final {
  public:
    BootManager() = delete;

    // Runs when the first scene has started. `firstLevel` counts from 1: the campaign level a
    // first-time player starts on (scripted runs that show a later level).
    static void Start(GameManager& gameManager, std::int32_t levelsClearedNumber,
                      const std::vector<LevelInfo>& campaign, MainMenuRunState& mainMenu,
                      std::size_t firstLevel = 1);
};

}  // namespace vexlo
