/*
 * Checks three device helpers apart from any screen: the frame time text with its running average,
 * the anchors that fit the interface into the safe area, and the battery mode. The first two are
 * plain calculations compared with worked numbers. The battery manager is given recorders for the
 * frame rate and the scenery looks, so the tests can see what it sends, in what order, and when a
 * registration stops receiving it.
 */
#include <gtest/gtest.h>

#include "core/ui/menu/battery_mode_manager.hpp"
#include "core/ui/menu/frame_time_readout.hpp"
#include "core/ui/menu/safe_area.hpp"

namespace vexlo {
namespace {

// The rate is the rounded inverse of the frame time: 1 / 0.1234 is 8.1 and reads 8. A frame time
// of zero gives 0 fps instead of a division by zero.
TEST(FrameTimeReadout, FormatsMillisecondsAndFramesPerSecond) {
    const std::pair<float, const char*> cases[] = {
        {0.0167f, "16.7 ms (60 fps)"},
        {0.025f, "25.0 ms (40 fps)"},
        {0.1234f, "123.4 ms (8 fps)"},
        {0.0f, "0.0 ms (0 fps)"},
    };
    for (const auto& [deltaTime, text] : cases) EXPECT_EQ(FormatFrameTime(deltaTime), text);
}

// The average starts at zero, so one frame of 0.1 s moves it to 0.01. Each frame leaves nine
// tenths of the gap, which after 200 frames is far below the tolerance.
TEST(FrameTimeReadout, AverageMovesATenthOfTheWayEachFrame) {
    FrameTimeAverage average;
    average.Add(0.1f);
    EXPECT_FLOAT_EQ(average.deltaTime, 0.01f);
    for (int i = 0; i < 200; ++i) average.Add(0.02f);
    EXPECT_NEAR(average.deltaTime, 0.02f, 1e-6f);
}

TEST(SafeArea, NotchAtTheTopLowersTheMaximumAnchor) {
    EXPECT_EQ(AnchorsForSafeArea(0, 0, 1080, 2310, 1080, 2400),
              (SafeAreaAnchors{0, 0, 1, 2310.0f / 2400.0f}));
    // Position plus size gives the far edge: 40 + 1000 = 1040 of 1080 across and 60 + 1800 = 1860
    // of 1920 up.
    EXPECT_EQ(AnchorsForSafeArea(40, 60, 1000, 1800, 1080, 1920),
              (SafeAreaAnchors{40.0f / 1080, 60.0f / 1920, 1040.0f / 1080, 1860.0f / 1920}));
    // A screen without size yields the default anchors, as there is nothing to divide by.
    EXPECT_EQ(AnchorsForSafeArea(0, 0, 0, 0, 0, 0), SafeAreaAnchors{});
}

class RecordingFrameRate final : public FrameRateTarget {
  public:
    void SetTargetFrameRate(int framesPerSecond) override { targets.push_back(framesPerSecond); }
    std::vector<int> targets;
};

class RecordingLooks final : public BatterySavingLooks {
  public:
    void SetCubesBatterySavingMode(bool on) override {
        calls.push_back(on ? "cubes on" : "cubes off");
    }
    void SetEnvironmentBatterySavingMode(bool on) override {
        calls.push_back(on ? "environment on" : "environment off");
    }
    // Both setters write to one list, so the order, cubes before environment, is checked too.
    std::vector<std::string> calls;
};

class BatteryModeTest : public ::testing::Test {
  protected:
    // The order of these members matters: preferences refers to the store, and the manager to
    // preferences and the frame rate, so those must be built first and destroyed last.
    MemoryPreferenceStore store;
    PlayerPreferences preferences{store, ""};
    RecordingFrameRate frameRate;
    BatteryModeManager manager{preferences, frameRate};
};

using Calls = std::vector<std::string>;

TEST_F(BatteryModeTest, SwitchChangesFrameRateAndEveryRegisteredScenery) {
    RecordingLooks menu, board;
    BatteryModeManager::Registration menuRegistration = manager.Register(menu);
    BatteryModeManager::Registration boardRegistration = manager.Register(board);
    // Registering applies the current mode at once, without waiting for a switch.
    EXPECT_EQ(menu.calls, (Calls{"cubes off", "environment off"}));
    menu.calls.clear();
    board.calls.clear();

    manager.SetBatterySavingMode(true);
    EXPECT_EQ(frameRate.targets, std::vector<int>{40});
    EXPECT_EQ(menu.calls, (Calls{"cubes on", "environment on"}));
    EXPECT_EQ(board.calls, (Calls{"cubes on", "environment on"}));

    // After the reset the board keeps its two calls from the first switch and gets none from the
    // second.
    boardRegistration.Reset();
    manager.SetBatterySavingMode(false);
    EXPECT_EQ(frameRate.targets, (std::vector<int>{40, 60}));
    EXPECT_EQ(board.calls.size(), 2u);
}

TEST_F(BatteryModeTest, NewSceneryAndNewScenesFollowTheStoredSetting) {
    // Goes past the manager and straight to the stored setting, which the manager then has to read
    // for itself.
    preferences.SetBatterySavingMode(true);
    manager.ApplyFrameRateTarget();
    EXPECT_EQ(frameRate.targets, std::vector<int>{40});
    RecordingLooks looks;
    {
        BatteryModeManager::Registration registration = manager.Register(looks);
        EXPECT_EQ(looks.calls, (Calls{"cubes on", "environment on"}));
        // Moving hands the registration on without ending it, so the looks still get the next
        // call.
        BatteryModeManager::Registration moved = std::move(registration);
        manager.SetEnvironmentBatterySavingMode(false);
        EXPECT_EQ(looks.calls.back(), "environment off");
    }
    manager.SetBatterySavingMode(true);
    // Two calls from registering and one from the environment switch. The registration ended with
    // the block, so the last switch adds nothing.
    EXPECT_EQ(looks.calls.size(), 3u);
}

}  // namespace
}  // namespace vexlo
