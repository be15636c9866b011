/*
 * Feeds a swipe detector presses and held positions, and checks which direction it reports, if
 * any. Times and the screen width are passed in, so no test waits on a clock.
 */
#include "core/input/screen_swipe_detector.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

TEST(ScreenSwipeDetectorTest, FiresOnceForAQuickPressThatTravelsAQuarterOfTheScreen) {
    struct Case {
        const char* name;
        float x;
        double time;
        std::optional<SwipeDirection> expected;
    };
    // Press at x = 400, t = 1 on a 1000-wide screen.
    const Case cases[] = {
        {"left", 149, 1.2, SwipeDirection::Left},
        {"right", 651, 1.49, SwipeDirection::Right},
        {"exactly a quarter", 150, 1.1, std::nullopt},
        {"half a second late", 0, 1.5, std::nullopt},
    };
    for (const Case& c : cases) {
        ScreenSwipeDetector detector;
        detector.PointerDown(400, 1);
        EXPECT_EQ(detector.PointerHeld(c.x, c.time, 1000), c.expected) << c.name;
    }
}

TEST(ScreenSwipeDetectorTest, NeedsAPressAndFiresOncePerPress) {
    ScreenSwipeDetector detector;
    EXPECT_EQ(detector.PointerHeld(900, 0.1, 1000), std::nullopt);
    detector.PointerDown(0, 0);
    EXPECT_EQ(detector.PointerHeld(300, 0.1, 1000), SwipeDirection::Right);
    // Still far and early enough for a swipe, so only the one already reported holds it back.
    EXPECT_EQ(detector.PointerHeld(600, 0.2, 1000), std::nullopt);
    detector.PointerDown(600, 0.3);
    detector.Disarm();
    EXPECT_EQ(detector.PointerHeld(0, 0.35, 1000), std::nullopt);
}

}  // namespace
}  // namespace vexlo
