// Background work that must not slow the frames down.
#pragma once

namespace vexlo {

// The calling thread yields to the game's own threads (the renderer's among them) whenever they
// want the processor; elsewhere than Linux it stays as it is.
void LowerCurrentThreadPriority();

}  // namespace vexlo
