/*
 * Makes animations, keeps them in one list and drives them from Update. Each factory passes its
 * animation to Add, which stores the duration and target and returns a handle. Killing only marks
 * an animation, and its entry stays until Update sweeps the list, so kills and queries filter with
 * IsRunningAtTop instead of relying on what the list holds.
 */
#include "engine/tween/tween_engine.hpp"

#include <algorithm>
#include <cmath>

namespace vexlo {

namespace {

using tween_detail::Animation;

// A moved-from target has a null id, as does an animation made without a target; the null check
// keeps the two from matching.
bool IsOwnedBy(const Animation& a, const TweenTarget& target) {
    return target.id() != nullptr && a.targetId == target.id();
}

bool IsRunningAtTop(const Animation& a) {
    return a.parent == nullptr && !a.killed() && !a.finished();
}

// The end may leave the 0 to 360 range: from 350 to 10 the delta is 20 and the result 370. Half
// turns always go upward, so 180 to 0 ends at 360.
float ShortestAngle(float from, float to) {
    const float delta = std::remainder(to - from, 360.0f);
    return from + (delta == -180.0f ? 180.0f : delta);
}

class ShakeTween final : public Animation {
  public:
    ShakeTween(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
               std::vector<glm::vec3> offsets)
        : get_(std::move(get)), set_(std::move(set)), offsets_(std::move(offsets)) {}

  protected:
    // Each step adds to this one captured position, so offsets do not pile up.
    void Begin() override { rest_ = get_(); }
    void Step(double, double to) override {
        const float p = duration > 0 ? EaseValue(ease, static_cast<float>(to / duration)) : 1.0f;
        set_(rest_ + ShakeOffsetAt(offsets_, p));
    }
    void ShowStart() override { set_(rest_); }

  private:
    std::function<glm::vec3()> get_;
    std::function<void(glm::vec3)> set_;
    std::vector<glm::vec3> offsets_;
    glm::vec3 rest_{0.0f};
};

}  // namespace

TweenHandle TweenEngine::Add(std::shared_ptr<Animation> animation, const TweenTarget* target,
                             float duration) {
    animation->duration = std::max(0.0f, duration);
    // Without a target the animation stays unlinked, and no owner's death can drop it.
    if (target != nullptr) {
        animation->targetId = target->id();
        animation->life = target->life();
        animation->linked = true;
    }
    animations_.push_back(animation);
    return TweenHandle(animation);
}

TweenHandle TweenEngine::Rotate(TweenTarget& target, std::function<glm::vec3()> get,
                                std::function<void(glm::vec3)> set, glm::vec3 end, float duration,
                                RotateMode mode) {
    auto tween =
        std::make_shared<tween_detail::ValueTween<glm::vec3>>(std::move(get), std::move(set), end);
    if (mode == RotateMode::Shortest) {
        // A raw pointer is enough because the tween owns this closure; a shared one would form a
        // cycle and leak. `relative` is read when the tween begins, since SetRelative is called
        // after Rotate has returned.
        Animation* settings = tween.get();
        tween->adjustEnd = [settings](const glm::vec3& start, glm::vec3& to) {
            if (settings->relative) return;
            for (int axis = 0; axis < 3; ++axis) to[axis] = ShortestAngle(start[axis], to[axis]);
        };
    }
    return Add(std::move(tween), &target, duration);
}

TweenHandle TweenEngine::Fade(TweenTarget& target, std::function<glm::vec4()> get,
                              std::function<void(glm::vec4)> set, float endAlpha, float duration) {
    auto alpha = [get] { return get().a; };
    auto setAlpha = [get, set](float a) {
        // The colour is read afresh at every step, so changes made to red, green or blue during
        // the fade survive.
        glm::vec4 colour = get();
        colour.a = a;
        set(colour);
    };
    return To<float>(target, alpha, setAlpha, endAlpha, duration);
}

TweenHandle TweenEngine::Shake(TweenTarget& target, std::function<glm::vec3()> get,
                               std::function<void(glm::vec3)> set, const ShakeSettings& settings) {
    // Each shake advances `random_` once, so its path depends on the seed and on how many shakes
    // came before.
    auto tween = std::make_shared<ShakeTween>(std::move(get), std::move(set),
                                              ShakeOffsets(settings, NextRandom(random_)));
    // The default OutQuad would rush through the early offsets and drag out the last ones.
    tween->ease = Ease::Linear;
    return Add(std::move(tween), &target, settings.duration);
}

TweenHandle TweenEngine::Shake(TweenTarget& target, std::function<glm::vec2()> get,
                               std::function<void(glm::vec2)> set, const ShakeSettings& settings) {
    ShakeSettings flat = settings;
    // Zero strength keeps z out of the drawn directions, so no movement is lost when the offset is
    // cut to 2D.
    flat.strength.z = 0;
    return Shake(
        target, [get] { return glm::vec3(get(), 0.0f); }, [set](glm::vec3 v) { set(glm::vec2(v)); },
        flat);
}

TweenHandle TweenEngine::DelayedCall(float delay, std::function<void()> call, TweenTarget* owner) {
    auto wait = std::make_shared<tween_detail::EmptyAnimation>();
    wait->delay = std::max(0.0f, delay);
    // The call is the completion of an empty animation, so killing the handle with `complete` runs
    // it at once.
    wait->onComplete = std::move(call);
    return Add(std::move(wait), owner, 0);
}

SequenceHandle TweenEngine::Sequence(TweenTarget* owner) {
    auto sequence = std::make_shared<tween_detail::SequenceAnimation>();
    Add(sequence, owner, 0);
    return SequenceHandle(sequence);
}

void TweenEngine::Update(float dt) {
    if (updating_) return;
    updating_ = true;
    // Callbacks may add animations while this loop runs. The fixed count leaves those for the next
    // update, and indexing with a copied pointer survives the list reallocating.
    const std::size_t count = animations_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Animation> a = animations_[i];
        if (!IsRunningAtTop(*a)) continue;
        // Checked before advancing, so no getter, setter or callback runs for a dead target.
        if (!a->TargetsAlive()) {
            a->Kill();
            continue;
        }
        a->AdvanceTo(a->position() + std::max(0.0f, dt));
    }
    std::erase_if(animations_, [](const auto& a) { return !IsRunningAtTop(*a); });
    updating_ = false;
}

int TweenEngine::Kill(const TweenTarget& target, bool complete) {
    int killed = 0;
    // Completion callbacks may add to the list, which would invalidate its iterators. Animations
    // they add are not in the copy and survive this call.
    const auto snapshot = animations_;
    for (const auto& a : snapshot) {
        if (!IsRunningAtTop(*a) || !IsOwnedBy(*a, target)) continue;
        if (complete && a->TargetsAlive()) a->Complete();
        // Still needed after Complete, which leaves endless animations running.
        a->Kill();
        ++killed;
    }
    return killed;
}

void TweenEngine::KillAll(bool complete) {
    const auto snapshot = animations_;
    for (const auto& a : snapshot) {
        if (!IsRunningAtTop(*a)) continue;
        if (complete && a->TargetsAlive()) a->Complete();
        a->Kill();
    }
}

bool TweenEngine::IsTweening(const TweenTarget& target) const {
    return std::any_of(animations_.begin(), animations_.end(), [&](const auto& a) {
        // Also leaves out animations whose target has died but which Update has not yet swept.
        return IsRunningAtTop(*a) && IsOwnedBy(*a, target) && a->TargetsAlive();
    });
}

std::size_t TweenEngine::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(animations_.begin(), animations_.end(),
                      [](const auto& a) { return IsRunningAtTop(*a) && a->TargetsAlive(); }));
}

}  // namespace vexlo
