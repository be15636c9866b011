// Handles to running animations. A handle never keeps an animation alive: once the animation is
// finished or killed every call on it does nothing. Settings are made before the first update.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/animation.hpp"

namespace vexlo {

template <class Self>
class BasicTweenHandle {
  public:
    // True from creation (delay included) until the animation finishes or is killed; for one
    // placed in a sequence, while its sequence is.
    bool IsActive() const {
        const auto a = animation_.lock();
        return a && a->IsActive();
    }
    // Stops the animation where it is, or with `complete` first runs it to its end (values,
    // callbacks, completion). An endless one just stops. Does nothing on an animation inside a
    // sequence: the sequence owns it.
    void Kill(bool complete = false) {
        const auto a = animation_.lock();
        if (!a || a->parent != nullptr) return;
        if (complete && a->TargetsAlive()) a->Complete();
        a->Kill();
    }

    Self& SetEase(Ease ease) {
        return Set([&](tween_detail::Animation& a) { a.ease = ease; });
    }
    Self& SetDelay(float seconds) {
        return Set([&](tween_detail::Animation& a) { a.delay = std::max(0.0f, seconds); });
    }
    // `count` -1 loops forever.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Set([&](tween_detail::Animation& a) {
            a.loops = count;
            a.loopType = type;
        });
    }
    // The end value becomes an offset from the value at the start.
    Self& SetRelative(bool relative = true) {
        return Set([&](tween_detail::Animation& a) { a.relative = relative; });
    }
    Self& OnComplete(std::function<void()> call) {
        return Set([&](tween_detail::Animation& a) { a.onComplete = std::move(call); });
    }

    // Seconds of one loop, without the delay.
    float Duration() const {
        const auto a = animation_.lock();
        return a ? static_cast<float>(a->duration) : 0.0f;
    }

    std::shared_ptr<tween_detail::Animation> animation() const { return animation_.lock(); }

  protected:
    BasicTweenHandle() = default;
    explicit BasicTweenHandle(std::weak_ptr<tween_detail::Animation> animation)
        : animation_(std::move(animation)) {}

  private:
    template <class F>
    Self& Set(F&& change) {
        if (const auto a = animation_.lock()) change(*a);
        return static_cast<Self&>(*this);
    }

    std::weak_ptr<tween_detail::Animation> animation_;
};

class TweenHandle final : public BasicTweenHandle<TweenHandle> {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<tween_detail::Animation> animation)
        : BasicTweenHandle(std::move(animation)) {}
    template <class Other>
    TweenHandle(const BasicTweenHandle<Other>& other)  // NOLINT: any handle is a tween handle
        : BasicTweenHandle(other.animation()) {}
};

// A timeline of tweens, intervals and callbacks that plays as one animation. Tweens placed in it
// leave the engine's own list: the sequence plays, kills and queries them. Its loops always
// restart (Yoyo counts as Restart) and it runs at a constant pace.
class SequenceHandle final : public BasicTweenHandle<SequenceHandle> {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<tween_detail::SequenceAnimation> sequence)
        : BasicTweenHandle(sequence), sequence_(std::move(sequence)) {}

    // After everything placed so far.
    SequenceHandle& Append(const TweenHandle& tween) { return Place(End(), tween); }
    // At the same time as the item placed last.
    SequenceHandle& Join(const TweenHandle& tween) {
        const auto s = sequence_.lock();
        return Place(s ? s->lastInsertTime() : 0, tween);
    }
    SequenceHandle& Insert(float time, const TweenHandle& tween) { return Place(time, tween); }
    SequenceHandle& AppendInterval(float seconds) {
        if (const auto s = sequence_.lock()) s->ExtendTo(s->duration + std::max(0.0f, seconds));
        return *this;
    }
    SequenceHandle& AppendCallback(std::function<void()> call) {
        return InsertCallback(static_cast<float>(End()), std::move(call));
    }
    SequenceHandle& InsertCallback(float time, std::function<void()> call) {
        if (const auto s = sequence_.lock()) s->InsertCallback(time, std::move(call));
        return *this;
    }

  private:
    double End() const {
        const auto s = sequence_.lock();
        return s ? s->duration : 0;
    }
    SequenceHandle& Place(double time, const TweenHandle& tween) {
        if (const auto s = sequence_.lock()) s->Insert(time, tween.animation());
        return *this;
    }

    std::weak_ptr<tween_detail::SequenceAnimation> sequence_;
};

// Owns a running animation and kills it when dropped or replaced: for an object's "current pulse"
// or "current shake".
class ScopedTween final {
  public:
    ScopedTween() = default;
    ScopedTween(TweenHandle tween) : tween_(std::move(tween)) {}  // NOLINT: adopts the handle
    ScopedTween(const ScopedTween&) = delete;
    ScopedTween& operator=(const ScopedTween&) = delete;
    ScopedTween(ScopedTween&& other) noexcept : tween_(std::exchange(other.tween_, {})) {}
    ScopedTween& operator=(ScopedTween&& other) noexcept {
        if (this != &other) {
            tween_.Kill();
            tween_ = std::exchange(other.tween_, {});
        }
        return *this;
    }
    ScopedTween& operator=(TweenHandle tween) {
        tween_.Kill();
        tween_ = std::move(tween);
        return *this;
    }
    ~ScopedTween() { tween_.Kill(); }

    void Kill(bool complete = false) { tween_.Kill(complete); }
    bool IsActive() const { return tween_.IsActive(); }
    const TweenHandle& handle() const { return tween_; }

  private:
    TweenHandle tween_;
};

}  // namespace vexlo
