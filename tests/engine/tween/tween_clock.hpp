// A fake frame clock for tween tests: advances an engine in frames of 1/64 s, landing exactly on
// the asked time.
#pragma once

#include <algorithm>

#include "engine/tween/tween_engine.hpp"

namespace vexlo::testing {

inline constexpr double TEST_FRAME = 1.0 / 64;

class TweenClock {
  public:
    explicit TweenClock(TweenEngine& engine) : engine_(engine) {}

    void RunUntil(double time) {
        while (now_ < time - 1e-9) {
            const double step = std::min(TEST_FRAME, time - now_);
            now_ += step;
            engine_.Update(static_cast<float>(step));
        }
    }
    void Frame(double dt) {
        now_ += dt;
        engine_.Update(static_cast<float>(dt));
    }
    double now() const { return now_; }

  private:
    TweenEngine& engine_;
    double now_ = 0;
};

}  // namespace vexlo::testing
