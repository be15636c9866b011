// The shared animations of buttons and signs: pop-in, pulse and card flip. Each animates a
// widget's transform (or any scale reached through a ScaleAccess, such as a 3D sign's) with
// tweens made for `target`, which the owner keeps as long as the animated thing, so the
// animations die with it.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/tween/tween_engine.hpp"
#include "engine/ui/widget.hpp"

namespace vexlo {

// A scale read and written through a getter and a setter.
struct ScaleAccess {
    std::function<glm::vec3()> get;
    std::function<void(glm::vec3)> set;

    // A widget's local scale, for as long as the widget lives.
    static ScaleAccess Of(ui::Widget& widget);
};

class MotionUtils final {
  public:
    MotionUtils() = delete;

    static constexpr float POP_OVERSHOOT = 1.25f;
    static constexpr float PULSE_DURATION = 0.25f;

    // Scale 0 at once; after `delay`, up to 1.25 x `baseScale` over `appearDuration` (out sine),
    // then down to `baseScale` over a fifth of that (in sine), then `onComplete`.
    static SequenceHandle AppearPop(TweenEngine& tweens, TweenTarget& target, ui::Widget& widget,
                                    float baseScale, float delay, float appearDuration,
                                    std::function<void()> onComplete = {});
    static SequenceHandle AppearPop(TweenEngine& tweens, TweenTarget& target, ui::Widget& widget,
                                    glm::vec3 baseScale, float delay, float appearDuration,
                                    std::function<void()> onComplete = {});
    static SequenceHandle AppearPop(TweenEngine& tweens, TweenTarget& target,
                                    const ScaleAccess& scale, glm::vec3 baseScale, float delay,
                                    float appearDuration, std::function<void()> onComplete = {});

    // A 0.25 s pulse: with `pop` out to 1.25 x `baseScale` and back, else in to 0 and back;
    // `actionAtMiddle` runs at the turn.
    static SequenceHandle TweenScaleAndBack(TweenEngine& tweens, TweenTarget& target,
                                            ui::Widget& widget, float baseScale, bool pop,
                                            std::function<void()> actionAtMiddle = {});
    static SequenceHandle TweenScaleAndBack(TweenEngine& tweens, TweenTarget& target,
                                            const ScaleAccess& scale, float baseScale, bool pop,
                                            std::function<void()> actionAtMiddle = {});

    // A card turn about the vertical axis: after `delay`, edge-on at `invisibleAngle` in half of
    // `duration`, `actionAtMiddle` (the caller swaps the content), a jump to the same edge seen
    // from the other side, facing the player again in the other half, then `onComplete`.
    static SequenceHandle Flip(TweenEngine& tweens, TweenTarget& target, ui::Widget& widget,
                               float invisibleAngle, float duration,
                               std::function<void()> actionAtMiddle = {},
                               std::function<void()> onComplete = {}, float delay = 0);
};

}  // namespace vexlo
