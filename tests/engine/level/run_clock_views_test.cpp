// The platforms' and the tobble's animations keep the run's time: four times as fast at 4x, and
// standing still while the run is paused in steps.
#include <gtest/gtest.h>

#include "tests/engine/level/viewed_level.hpp"

namespace vexlo::test {
namespace {

TEST(RunClockViews, AtFourTimesWoodSinksAndTheRewindClicksInAQuarterOfTheTime) {
    // The run goes on past the whole sinking.
    ViewedLevel wood(MapLevel({
        "E",
        ".",
        ".",
        "w",
        "S",
    }));
    wood.manager->GetPlayerMove().SetTimeScale(4.0);
    wood.manager->StartLevel();
    wood.Advance((1.0 / 3 + LevelBoardView::SINK_DURATION / 2) / 4);
    EXPECT_LT(wood.View(0, 1).modelOffsetY, 0.0f);
    EXPECT_GT(wood.View(0, 1).modelOffsetY, LevelBoardView::SINK_DEPTH);
    wood.Advance(LevelBoardView::SINK_DURATION / 4);
    EXPECT_FLOAT_EQ(wood.View(0, 1).modelOffsetY, LevelBoardView::SINK_DEPTH);

    ViewedLevel rewind(MapLevel({
        "R",
        ".",
        ".",
        "S",
    }));
    rewind.manager->GetPlayerMove().SetTimeScale(4.0);
    rewind.manager->StartLevel();
    rewind.Advance((1.0 + LevelBoardView::REWIND_STEP / 2) / 4);
    for (const float click : {180.0f, 90.0f, 0.0f}) {
        rewind.Advance(LevelBoardView::REWIND_STEP / 4);
        EXPECT_FLOAT_EQ(rewind.View(0, 3).imageTurnDegrees, click);
        // The tobble steps back with the clicks.
        EXPECT_EQ(rewind.manager->GetPlayerMove().Phase(), RunPhase::Rewinding);
    }
}

TEST(RunClockViews, APausedRunHoldsThePlatformsAndTheTobbleStill) {
    ViewedLevel level(MapLevel({
        "E",
        ".",
        "w",
        "S",
    }));
    PlayerMove& run = level.manager->GetPlayerMove();
    level.manager->StartLevel();
    run.SetStepping(true);
    level.Advance(1.0);
    ASSERT_TRUE(run.IsPaused());
    const art::TobbleView pose = level.tobble.Pose();
    const float sunk = level.View(0, 1).modelOffsetY;
    EXPECT_GT(sunk, LevelBoardView::SINK_DEPTH / 10) << "the wood has hardly begun to sink";
    level.Advance(2.0);
    EXPECT_EQ(level.View(0, 1).modelOffsetY, sunk) << "and waits";
    EXPECT_EQ(level.tobble.Pose().position, pose.position);
    EXPECT_EQ(level.tobble.Pose().squash, pose.squash);

    run.SetStepping(false);
    level.Advance(LevelBoardView::SINK_DURATION);
    EXPECT_FLOAT_EQ(level.View(0, 1).modelOffsetY, LevelBoardView::SINK_DEPTH);
}

}  // namespace
}  // namespace vexlo::test
