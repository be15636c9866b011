// The timing shared by tweens, delayed calls and sequences: delay, loops, completion. Game code
// holds animations through TweenHandle and makes them with TweenEngine.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/tween/ease.hpp"

namespace vexlo {

enum class LoopType {
    Restart,  // every loop runs from the start again
    Yoyo,     // every second loop runs backwards
};

namespace tween_detail {

// Times closer than this count as equal, so frame times that add up to a boundary reach it.
inline constexpr double TIME_EPSILON = 1e-6;

class Animation {
  public:
    virtual ~Animation() = default;

    // Settings, made before the first update.
    double delay = 0;
    double duration = 0;  // of one loop
    int loops = 1;        // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = DEFAULT_EASE;
    bool relative = false;
    std::function<void()> onComplete;
    const void* targetId = nullptr;
    std::weak_ptr<const void> life;
    bool linked = false;          // whether `life` counts
    Animation* parent = nullptr;  // the sequence that owns this one

    bool IsEndless() const { return loops < 0 && duration > 0; }
    // Delay plus every loop; infinite when endless.
    double TotalLength() const;
    // Not killed and not finished, judged on the outermost sequence for a nested animation.
    bool IsActive() const;
    // False once the target (or any target of a nested animation) has been destroyed.
    virtual bool TargetsAlive() const { return !linked || !life.expired(); }

    // Moves forward to `position` seconds since the animation was made (delay included),
    // showing values and running callbacks on the way; completes at the end.
    void AdvanceTo(double position);
    double position() const { return position_; }
    // Runs to the end at once (values, callbacks, completion); endless animations stay put.
    void Complete();
    void Kill() { killed_ = true; }
    // Kills the sequence this one is part of, or itself at the top.
    void KillOutermost();
    bool killed() const { return killed_; }
    bool finished() const { return finished_; }

    // Back to the state before it ran, keeping the start values it captured; used when a
    // sequence restarts.
    virtual void Rewind();

  protected:
    // Captures start values; runs once, when the delay is over.
    virtual void Begin() {}
    // Shows the state at `to` seconds into one loop (`to` within [0, duration]), coming from
    // `from`, which is negative when the loop has just begun.
    virtual void Step(double from, double to) = 0;
    // Shows the start state again (after Begin has run).
    virtual void ShowStart() {}
    // Whether Yoyo loops may run this animation backwards; others restart instead.
    virtual bool CanRunBackwards() const { return true; }
    bool begun() const { return begun_; }

  private:
    int LoopIndex(double t) const;

    double position_ = 0;
    bool begun_ = false;
    bool fresh_ = true;
    bool advancing_ = false;
    bool killed_ = false;
    bool finished_ = false;
};

// A stretch of time with nothing to show: intervals and delayed calls.
class EmptyAnimation final : public Animation {
  protected:
    void Step(double, double) override {}
};

// Items placed on a timeline; plays them as one animation.
class SequenceAnimation final : public Animation {
  public:
    SequenceAnimation() { ease = Ease::Linear; }

    // Places `child` at `time` seconds; returns false when it cannot be nested here (it already
    // belongs to a sequence, or it holds this one).
    bool Insert(double time, std::shared_ptr<Animation> child);
    void InsertCallback(double time, std::function<void()> call);
    // Makes the sequence last at least until `time`.
    void ExtendTo(double time);
    // Where Join places an item: the time of the last one placed.
    double lastInsertTime() const { return lastInsertTime_; }

    bool TargetsAlive() const override;

  protected:
    void Begin() override { Layout(); }
    void Step(double from, double to) override;
    void ShowStart() override;
    bool CanRunBackwards() const override { return false; }

  private:
    struct Item {
        double at;
        double length;
        std::shared_ptr<Animation> child;  // null for a callback
        std::function<void()> call;
    };
    void Layout();

    std::vector<Item> items_;
    double extent_ = 0;
    double lastInsertTime_ = 0;
};

}  // namespace tween_detail
}  // namespace vexlo
