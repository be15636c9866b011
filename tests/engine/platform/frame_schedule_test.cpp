// The frame pacing schedule: even frames at the target rate, no rush to catch up after a stall.
#include "engine/platform/frame_limiter.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

TEST(FrameScheduleTest, PacesFramesAtTheTarget) {
    struct Case {
        int rate;
        double period;
    };
    for (const Case c : {Case{NORMAL_FRAME_RATE, 1.0 / 60.0}, Case{BATTERY_SAVING_FRAME_RATE, 1.0 / 40.0}}) {
        FrameSchedule schedule;
        schedule.SetTargetFrameRate(c.rate);
        EXPECT_EQ(schedule.WaitBeforeNextFrame(5.0), 0.0);  // the first frame starts at once
        schedule.MarkFrameStart(5.0);
        EXPECT_NEAR(schedule.WaitBeforeNextFrame(5.004), c.period - 0.004, 1e-9);
        // A frame started a little late keeps the grid: the next one is due a period after the first.
        schedule.MarkFrameStart(5.0 + c.period + 0.002);
        EXPECT_NEAR(schedule.WaitBeforeNextFrame(5.0 + c.period + 0.002), c.period - 0.002, 1e-9);
    }
}

TEST(FrameScheduleTest, StallRestartsTheScheduleInsteadOfRushing) {
    FrameSchedule schedule;
    schedule.MarkFrameStart(0.0);
    schedule.MarkFrameStart(1.0);  // a one-second stall
    EXPECT_NEAR(schedule.WaitBeforeNextFrame(1.0), 1.0 / 60.0, 1e-9);
    schedule.SetTargetFrameRate(0);  // nonsense rates fall back to one frame per second at worst
    EXPECT_EQ(schedule.targetFrameRate(), 1);
}

}  // namespace
}  // namespace vexlo
