// The game in a window: the long-lived objects, the scenes, the main loop, the input script, the
// state dumps and the frame-time benchmark. Quitting (window closed, exit prompt, script) writes a
// pending player-data save first.
#pragma once

#include "game/app/options.hpp"

namespace vexlo {

// Runs the game until it quits; returns the process exit code (0, or 1 after an error, which has
// been printed to stderr as one line).
int RunGame(const GameOptions& options);

}  // namespace vexlo
