/*
 * Remembers the one image that Begin hid, so that End restores just that one and a repeated End
 * shows nothing.
 */
#include "core/board/player_rewind.hpp"

#include "core/board/cube.hpp"

namespace vexlo {

void PlayerRewind::Begin(Cube* landing) {
    currentlyRewinding = true;
    hidden_ = nullptr;
    // A null landing or a platform without an image to hide leaves hidden_ null.
    if (landing != nullptr && (landing->instruction.IsTeleport() ||
                               landing->instruction.instruction != CubeInstruction::None)) {
        landing->instruction.ShowInstruction(false);
        hidden_ = landing;
    }
}

void PlayerRewind::End() {
    if (hidden_ != nullptr) hidden_->instruction.ShowInstruction(true);
    Stop();
}

void PlayerRewind::Stop() {
    currentlyRewinding = false;
    hidden_ = nullptr;
}

}  // namespace vexlo
