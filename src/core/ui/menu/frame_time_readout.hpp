// The frame-time readout: the frame time smoothed over recent frames and its text,
// "16.7 ms (60 fps)".
#pragma once

#include <string>

namespace vexlo {

struct FrameTimeAverage {
    float deltaTime = 0;  // seconds
    void Add(float frameTime) { deltaTime += (frameTime - deltaTime) * 0.1f; }
};

// Milliseconds with one decimal and frames per second with none.
std::string FormatFrameTime(float deltaTime);

}  // namespace vexlo
