// The scenes of the game by build index.
#pragma once

#include "game/app/game_context.hpp"

namespace vexlo {

// Registers the boot scene, the main menu, the game scene, the level catalogue, the appearance
// screen and the transition cover with the context's scene manager.
void RegisterGameScenes(GameContext& context);

}  // namespace vexlo
