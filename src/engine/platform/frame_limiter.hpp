// Paces the main loop to a frame-rate target (60, or 40 with battery saving) on top of vsync.
#pragma once

namespace vexlo {

inline constexpr int NORMAL_FRAME_RATE = 60;
inline constexpr int BATTERY_SAVING_FRAME_RATE = 40;

// The schedule alone, in seconds, so it can be checked without a clock.
class FrameSchedule final {
public:
    void SetTargetFrameRate(int framesPerSecond);
    int targetFrameRate() const { return frameRate_; }
    // Given the present time, how long to wait before the next frame may start (0 when late).
    // Call MarkFrameStart with the time the frame actually starts.
    double WaitBeforeNextFrame(double now) const;
    void MarkFrameStart(double now);

private:
    int frameRate_ = NORMAL_FRAME_RATE;
    double nextFrame_ = -1.0;
};

// FrameSchedule on SDL's performance counter.
class FrameLimiter final {
public:
    void SetTargetFrameRate(int framesPerSecond) { schedule_.SetTargetFrameRate(framesPerSecond); }
    int targetFrameRate() const { return schedule_.targetFrameRate(); }
    // Sleeps until the next frame is due and returns the seconds since the previous call.
    double WaitForNextFrame();
    static double Now();

private:
    FrameSchedule schedule_;
    double lastFrame_ = -1.0;
};

}  // namespace vexlo
