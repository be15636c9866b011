/*
 * Turns a time fraction into eased progress by running the matching tweeny curve from 0 to 1.
 */
#include "engine/tween/ease.hpp"

#include <tweeny/easing.h>

namespace vexlo {

float EaseValue(Ease ease, float t) {
    // Both ends return before a curve runs, so rounding cannot blur them: ValueTween compares the
    // result with 0 and 1 to set its stored start and end.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    using tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return easing::linear.run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return easing::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return easing::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return easing::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return easing::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return easing::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return easing::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return easing::bounceOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a value outside the enum, which then moves linearly.
    return t;
}

}  // namespace vexlo
