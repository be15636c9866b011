#include "engine/platform/frame_limiter.hpp"

#include <SDL.h>

#include <algorithm>

namespace vexlo {

void FrameSchedule::SetTargetFrameRate(int framesPerSecond) { frameRate_ = std::max(1, framesPerSecond); }

double FrameSchedule::WaitBeforeNextFrame(double now) const {
    return nextFrame_ < 0 ? 0.0 : std::max(0.0, nextFrame_ - now);
}

void FrameSchedule::MarkFrameStart(double now) {
    const double period = 1.0 / frameRate_;
    // A frame that ran late starts the schedule again rather than rushing to catch up.
    nextFrame_ = (nextFrame_ < 0 || now - nextFrame_ > period) ? now + period : nextFrame_ + period;
}

double FrameLimiter::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

double FrameLimiter::WaitForNextFrame() {
    double wait = schedule_.WaitBeforeNextFrame(Now());
    // Sleep most of the wait, then spin the last millisecond for an even pace.
    if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
    while (schedule_.WaitBeforeNextFrame(Now()) > 0) {
    }
    const double now = Now();
    schedule_.MarkFrameStart(now);
    const double elapsed = lastFrame_ < 0 ? 1.0 / schedule_.targetFrameRate() : now - lastFrame_;
    lastFrame_ = now;
    return elapsed;
}

}  // namespace vexlo
