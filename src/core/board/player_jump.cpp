/*
 * Derives the height from the clock alone, so the curve is the same however often Update is
 * called.
 */
#include "core/board/player_jump.hpp"

namespace vexlo {

void PlayerJump::Jump(double now, double speed, bool shortJump) {
    jump = true;
    jumpStartTime = now;
    jumpMidTime = now + (shortJump ? 0.5 : 1.0) / speed;
}

float PlayerJump::HeightAt(double now) const {
    if (!jump) return 0;
    const double start = jumpStartTime - jumpMidTime;
    const double t = now - jumpMidTime;
    // At speed 2 a long hop begun at 0 peaks at 0.5 with 4 * 2.25 * 0.25 = 2.25.
    const double height = jumpAmplitude * 2.25 * (start * start - t * t);
    if (now > jumpMidTime && height <= 0) return 0;
    return static_cast<float>(height);
}

void PlayerJump::Update(double now) {
    if (jump && now > jumpMidTime && HeightAt(now) <= 0) jump = false;
}

}  // namespace vexlo
