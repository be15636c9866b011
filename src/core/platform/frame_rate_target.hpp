// The frame rate the main loop paces itself to.
#pragma once

namespace vexlo {

inline constexpr int NORMAL_FRAME_RATE_TARGET = 60;
inline constexpr int BATTERY_SAVING_FRAME_RATE_TARGET = 40;

class FrameRateTarget {
  public:
    virtual ~FrameRateTarget() = default;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
};

}  // namespace vexlo
