// Tweens of one value reached through a getter and a setter: numbers, vectors, colours, angles.
#pragma once

#include <functional>
#include <utility>

#include "engine/tween/animation.hpp"

namespace vexlo::tween_detail {

template <class T>
class ValueTween final : public Animation {
  public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), endSetting_(end) {}

    // Lets a rotation pick the end angles once the start is known.
    std::function<void(const T& start, T& end)> adjustEnd;

  protected:
    void Begin() override {
        start_ = get_();
        end_ = relative ? start_ + endSetting_ : endSetting_;
        if (adjustEnd) adjustEnd(start_, end_);
    }
    void Step(double, double to) override {
        const float p = duration > 0 ? EaseValue(ease, static_cast<float>(to / duration)) : 1.0f;
        if (p == 1.0f) {
            set_(end_);
        } else if (p == 0.0f) {
            set_(start_);
        } else {
            set_(start_ + (end_ - start_) * p);
        }
    }
    void ShowStart() override { set_(start_); }

  private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T endSetting_;
    T start_{};
    T end_{};
};

}  // namespace vexlo::tween_detail
