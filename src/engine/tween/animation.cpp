#include "engine/tween/animation.hpp"

#include <algorithm>
#include <cmath>

namespace vexlo::tween_detail {

double Animation::TotalLength() const {
    if (IsEndless()) return std::numeric_limits<double>::infinity();
    if (duration <= 0) return delay;
    return delay + duration * std::max(1, loops);
}

bool Animation::IsActive() const {
    const Animation* root = this;
    while (root->parent != nullptr) root = root->parent;
    return !root->killed_ && !root->finished_;
}

int Animation::LoopIndex(double t) const {
    if (t <= TIME_EPSILON) return 0;
    // A time on a loop boundary belongs to the loop that ends there.
    const double index = std::ceil((t - TIME_EPSILON) / duration) - 1;
    const double last = IsEndless() ? 1e9 : std::max(1, loops) - 1;
    return static_cast<int>(std::clamp(index, 0.0, last));
}

void Animation::AdvanceTo(double target) {
    if (killed_ || finished_ || advancing_) return;
    const bool ending = target + TIME_EPSILON >= TotalLength();
    if (ending) target = TotalLength();
    const double previous = position_;
    position_ = std::max(position_, target);
    if (target + TIME_EPSILON < delay) return;

    advancing_ = true;
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    const bool fromStart = fresh_;
    fresh_ = false;
    if (duration <= 0) {
        if (fromStart) Step(-1, 0);
    } else {
        const double a = fromStart ? -1 : std::max(0.0, previous - delay);
        const double b = std::max(0.0, target - delay);
        int first = LoopIndex(std::max(a, 0.0));
        const int last = LoopIndex(b);
        bool skipped = false;
        if (last - first > 2) {  // a long frame over many short loops shows only the last two
            first = last - 1;
            skipped = true;
        }
        for (int k = first; k <= last && IsActive() && !killed_; ++k) {
            const bool newLoop = k != first || skipped;
            const bool backward = loopType == LoopType::Yoyo && CanRunBackwards() && k % 2 == 1;
            double from = newLoop ? -1 : (a < 0 ? -1 : a - k * duration);
            double to = k == last ? b - k * duration : duration;
            to = std::clamp(to, 0.0, duration);
            if (backward) {
                from = from < 0 ? duration : duration - from;
                to = duration - to;
            } else if (loopType == LoopType::Yoyo && CanRunBackwards() && newLoop && k > 0) {
                from = 0;
            } else if (newLoop && k > 0) {
                ShowStart();
            }
            Step(from, to);
        }
    }
    advancing_ = false;
    if (ending && !killed_ && IsActive()) {
        finished_ = true;
        if (onComplete) {
            const std::function<void()> call = onComplete;
            call();
        }
    }
}

void Animation::KillOutermost() {
    Animation* root = this;
    while (root->parent != nullptr) root = root->parent;
    root->Kill();
}

void Animation::Complete() {
    if (!IsEndless()) AdvanceTo(TotalLength());
}

void Animation::Rewind() {
    position_ = 0;
    fresh_ = true;
    finished_ = false;
    if (begun_) ShowStart();
}

bool SequenceAnimation::Insert(double time, std::shared_ptr<Animation> child) {
    if (!child || child->parent != nullptr) return false;
    for (const Animation* a = this; a != nullptr; a = a->parent) {
        if (a == child.get()) return false;
    }
    child->parent = this;
    // An endless animation has no end to place the next item after; inside a sequence it
    // plays once.
    if (child->loops < 0) child->loops = 1;
    items_.push_back({std::max(0.0, time), 0, std::move(child), {}});
    lastInsertTime_ = std::max(0.0, time);
    Layout();
    return true;
}

void SequenceAnimation::InsertCallback(double time, std::function<void()> call) {
    items_.push_back({std::max(0.0, time), 0, nullptr, std::move(call)});
    lastInsertTime_ = std::max(0.0, time);
    Layout();
}

void SequenceAnimation::ExtendTo(double time) {
    extent_ = std::max(extent_, time);
    Layout();
}

void SequenceAnimation::Layout() {
    duration = extent_;
    for (Item& item : items_) {
        item.length = item.child ? item.child->TotalLength() : 0;
        duration = std::max(duration, item.at + item.length);
    }
}

bool SequenceAnimation::TargetsAlive() const {
    if (!Animation::TargetsAlive()) return false;
    return std::all_of(items_.begin(), items_.end(),
                       [](const Item& item) { return !item.child || item.child->TargetsAlive(); });
}

void SequenceAnimation::ShowStart() {
    // Backwards, so that of several items animating one value the earliest one's start wins.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->child) it->child->Rewind();
    }
}

void SequenceAnimation::Step(double from, double to) {
    // Stops at every start and end of an item and every callback, so that items run in time
    // order however long the frame, and in the order they were placed at the same moment.
    double current = from;
    for (;;) {
        double stop = to;
        for (const Item& item : items_) {
            for (const double t : {item.at, item.at + item.length}) {
                if (t > current + TIME_EPSILON && t < stop - TIME_EPSILON) stop = t;
            }
        }
        for (const Item& item : items_) {
            if (!IsActive()) return;
            if (item.child) {
                // Touched when the stretch up to `stop` reaches its start and it had not ended.
                if (stop + TIME_EPSILON >= item.at &&
                    current + TIME_EPSILON < item.at + item.length) {
                    // An earlier callback may have destroyed what this item animates.
                    if (!item.child->TargetsAlive()) {
                        KillOutermost();
                        return;
                    }
                    item.child->AdvanceTo(std::clamp(stop - item.at, 0.0, item.length));
                }
            } else if (current + TIME_EPSILON < item.at && item.at <= stop + TIME_EPSILON) {
                item.call();
            }
        }
        if (stop >= to - TIME_EPSILON) return;
        current = stop;
    }
}

}  // namespace vexlo::tween_detail
