/*
 * Builds tween sequences that pop, pulse or flip a widget, or anything else whose scale a
 * ScaleAccess can reach. The widget overloads wrap the widget and pass on to the ScaleAccess
 * versions, which do the work. Widgets are reached through handles looked up at every step, so a
 * widget destroyed halfway is skipped. Tweens already running for the same target are left alone:
 * stopping them first is up to the caller.
 */
#include "game/ui/menu/motion_utils.hpp"

namespace vexlo {

namespace {

TweenHandle ScaleTo(TweenEngine& tweens, TweenTarget& target, const ScaleAccess& scale,
                    glm::vec3 end, float duration, Ease ease) {
    return tweens.To<glm::vec3>(target, scale.get, scale.set, end, duration).SetEase(ease);
}

// Shortest makes the second half of a flip, say from -90 to 0, a quarter turn. The zero angles for
// a lost widget only give the tween something to read.
TweenHandle RotateTo(TweenEngine& tweens, TweenTarget& target, ui::Widget& widget, glm::vec3 end,
                     float duration) {
    ui::WidgetHandle handle = widget.handle();
    return tweens.Rotate(
        target,
        [handle] {
            ui::Widget* w = handle.get();
            return w != nullptr ? w->rect.localEulerAngles : glm::vec3(0.0f);
        },
        [handle](glm::vec3 angles) {
            if (ui::Widget* w = handle.get()) w->rect.localEulerAngles = angles;
        },
        end, duration, RotateMode::Shortest);
}

}  // namespace

// Both functions hold the handle, not the widget. Once the widget is gone, reading gives scale 1
// and writing does nothing.
ScaleAccess ScaleAccess::Of(ui::Widget& widget) {
    ui::WidgetHandle handle = widget.handle();
    return {[handle] {
                ui::Widget* w = handle.get();
                return w != nullptr ? w->rect.localScale : glm::vec3(1.0f);
            },
            [handle](glm::vec3 scale) {
                if (ui::Widget* w = handle.get()) w->rect.localScale = scale;
            }};
}

SequenceHandle MotionUtils::AppearPop(TweenEngine& tweens, TweenTarget& target, ui::Widget& widget,
                                      float baseScale, float delay, float appearDuration,
                                      std::function<void()> onComplete) {
    return AppearPop(tweens, target, widget, glm::vec3(baseScale), delay, appearDuration,
                     std::move(onComplete));
}

SequenceHandle MotionUtils::AppearPop(TweenEngine& tweens, TweenTarget& target, ui::Widget& widget,
                                      glm::vec3 baseScale, float delay, float appearDuration,
                                      std::function<void()> onComplete) {
    return AppearPop(tweens, target, ScaleAccess::Of(widget), baseScale, delay, appearDuration,
                     std::move(onComplete));
}

SequenceHandle MotionUtils::AppearPop(TweenEngine& tweens, TweenTarget& target,
                                      const ScaleAccess& scale, glm::vec3 baseScale, float delay,
                                      float appearDuration, std::function<void()> onComplete) {
    // Set now rather than in the sequence, or the widget would stay visible at its old scale
    // during the delay.
    scale.set(glm::vec3(0.0f));
    SequenceHandle sequence = tweens.Sequence(&target);
    // With base scale 0.8, delay 1 and duration 0.5, the scale reaches 1.0 at 1.5 s and settles at
    // 0.8 at 1.6 s, so the whole takes the delay plus 1.2 times the duration.
    sequence.AppendInterval(delay)
        .Append(ScaleTo(tweens, target, scale, baseScale * POP_OVERSHOOT, appearDuration,
                        Ease::OutSine))
        .Append(ScaleTo(tweens, target, scale, baseScale, 0.2f * appearDuration, Ease::InSine));
    // Calling an empty std::function throws, so an absent callback is never appended.
    if (onComplete) sequence.AppendCallback(std::move(onComplete));
    return sequence;
}

SequenceHandle MotionUtils::TweenScaleAndBack(TweenEngine& tweens, TweenTarget& target,
                                              ui::Widget& widget, float baseScale, bool pop,
                                              std::function<void()> actionAtMiddle) {
    return TweenScaleAndBack(tweens, target, ScaleAccess::Of(widget), baseScale, pop,
                             std::move(actionAtMiddle));
}

SequenceHandle MotionUtils::TweenScaleAndBack(TweenEngine& tweens, TweenTarget& target,
                                              const ScaleAccess& scale, float baseScale, bool pop,
                                              std::function<void()> actionAtMiddle) {
    // A pop goes out fast and returns slowly, 0.0625 s and 0.1875 s; the shrink to nothing splits
    // the time evenly, 0.125 s each way.
    const float out = pop ? 0.0625f : 0.125f;
    const float back = PULSE_DURATION - out;
    const glm::vec3 turn = pop ? glm::vec3(baseScale * POP_OVERSHOOT) : glm::vec3(0.0f);
    SequenceHandle sequence = tweens.Sequence(&target);
    sequence.Append(ScaleTo(tweens, target, scale, turn, out, Ease::OutSine));
    if (actionAtMiddle) sequence.AppendCallback(std::move(actionAtMiddle));
    // Ends at the given base scale, not at the scale found at the start, so a pulse begun in the
    // middle of another does not leave the widget too big or small.
    sequence.Append(ScaleTo(tweens, target, scale, glm::vec3(baseScale), back, Ease::OutSine));
    return sequence;
}

SequenceHandle MotionUtils::Flip(TweenEngine& tweens, TweenTarget& target, ui::Widget& widget,
                                 float invisibleAngle, float duration,
                                 std::function<void()> actionAtMiddle,
                                 std::function<void()> onComplete, float delay) {
    // The same edge-on view, half a turn away: 90 gives -90, and -90 gives 90. The turn then runs
    // 0 to 90 and -90 to 0, both in the same direction, so the new content is not seen mirrored.
    const float otherSide = invisibleAngle > 0 ? invisibleAngle - 180.0f : invisibleAngle + 180.0f;
    ui::WidgetHandle handle = widget.handle();
    SequenceHandle sequence = tweens.Sequence(&target);
    sequence.AppendInterval(delay)
        .Append(RotateTo(tweens, target, widget, {0.0f, invisibleAngle, 0.0f}, duration * 0.5f))
        .AppendCallback([handle, otherSide, action = std::move(actionAtMiddle)] {
            // The content changes while the card is edge-on and cannot be seen. The action may
            // destroy the widget, so the handle is looked up after it.
            if (action) action();
            if (ui::Widget* w = handle.get()) w->rect.localEulerAngles = {0.0f, otherSide, 0.0f};
        })
        .Append(RotateTo(tweens, target, widget, glm::vec3(0.0f), duration * 0.5f));
    if (onComplete) sequence.AppendCallback(std::move(onComplete));
    return sequence;
}

}  // namespace vexlo
