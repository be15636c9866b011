// The easing curves of the game's animations.
#pragma once

namespace vexlo {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    OutBounce,
};

// The curve a tween uses unless told otherwise.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// Progress of `ease` at time fraction `t`: exactly 0 at t <= 0 and exactly 1 at t >= 1.
float EaseValue(Ease ease, float t);

}  // namespace vexlo
