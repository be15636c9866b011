/*
 * Tests the pose in which the tobble is drawn while it arrives, runs, somersaults and sinks. Each
 * test advances a ViewedLevel to a chosen moment and compares Pose() with the place the run has
 * reached by then, at three cells per second. A standing tobble has y 0.03, and heights during
 * hops and saltos are added to that.
 */
#include "game/ui/level/tobble_run_view.hpp"

#include <gtest/gtest.h>

#include "tests/engine/level/viewed_level.hpp"

namespace vexlo::test {
namespace {

TEST(TobbleRunView, DropsOntoTheStartPlatformTurningThreeTimes) {
    ViewedLevel level(LevelOne());
    level.tobble.PlayArrival();
    // The arrival has two parts, a wait at ARRIVAL_HEIGHT and then the drop. This samples the
    // middle of the wait, the next step the middle of the drop.
    level.Advance(art::ARRIVAL_DELAY / 2);
    EXPECT_NEAR(level.tobble.Pose().position.y, art::ARRIVAL_HEIGHT, 0.05f);
    level.Advance(art::ARRIVAL_DELAY / 2 + art::ARRIVAL_DROP_SECONDS / 2);
    const art::TobbleView falling = level.tobble.Pose();
    EXPECT_GT(falling.position.y, 1.0f);
    EXPECT_LT(falling.position.y, art::ARRIVAL_HEIGHT);
    EXPECT_TRUE(level.tobble.IsArriving());
    // The extra frame carries the arrival past its end, so that rounding in the summed frame times
    // cannot leave it unfinished.
    level.Advance(art::ARRIVAL_DROP_SECONDS / 2 + VIEW_FRAME);
    const art::TobbleView landed = level.tobble.Pose();
    EXPECT_FALSE(level.tobble.IsArriving());
    EXPECT_NEAR(landed.position.y, 0.03f, 1e-4f);
    EXPECT_FLOAT_EQ(landed.pitchDegrees, 0.0f);
}

TEST(TobbleRunView, FollowsTheRunAndSomersaultsAtTheEnd) {
    ViewedLevel level(LevelOne());
    level.manager->StartLevel();
    // Halfway through the first hop: between the cells, at the hop's peak, facing Up.
    level.Advance(1.0 / 6);
    art::TobbleView pose = level.tobble.Pose();
    // A sixth of a second at three cells per second is half a cell, and the hop adds 0.25 at its
    // peak.
    EXPECT_NEAR(pose.position.z, 0.5f, 0.02f);
    EXPECT_NEAR(pose.position.y, 0.03f + 0.25f, 0.02f);
    EXPECT_FLOAT_EQ(pose.headingDegrees, 0.0f);
    // After the turn on (0, 2) the drawn heading comes round to Right within a few frames.
    level.Advance(2.0 / 3 + 0.1);
    EXPECT_FLOAT_EQ(level.tobble.Pose().headingDegrees, 90.0f);
    // The end is reached after four cells; a quarter second later the salto is at its top.
    level.Advance(4.0 / 3 - (1.0 / 6 + 2.0 / 3 + 0.1) + art::SALTO_SECONDS / 2);
    pose = level.tobble.Pose();
    EXPECT_NEAR(pose.position.x, 2.0f, 1e-4f);
    EXPECT_NEAR(pose.position.z, 2.0f, 1e-4f);
    EXPECT_NEAR(pose.position.y, 0.03f + 1.0f, 0.02f);
    // Half of a full turn. The tolerance is there because the end can fall inside a frame, leaving
    // the salto slightly off its middle.
    EXPECT_NEAR(pose.pitchDegrees, -180.0f, 8.0f);
    level.Advance(art::SALTO_SECONDS / 2 + VIEW_FRAME);
    pose = level.tobble.Pose();
    EXPECT_NEAR(pose.position.y, 0.03f, 1e-3f);
    // Once the salto is over the pitch is 0 again, not -360.
    EXPECT_FLOAT_EQ(pose.pitchDegrees, 0.0f);
}

TEST(TobbleRunView, SinksIntoTheWaterAndStandsAgainOnRetry) {
    ViewedLevel level(MapLevel({
        " E",
        ". ",
        "S ",
    }));
    level.manager->StartLevel();
    // Two cells up: (0, 2) is water.
    level.Advance(2.0 / 3 + 0.5);
    const art::TobbleView sinking = level.tobble.Pose();
    EXPECT_NEAR(sinking.position.y, -1.5f, 0.05f);
    EXPECT_NEAR(sinking.position.z, 2.0f, 1e-4f);
    level.Advance(1.0);
    // The sinking stops at a depth: 1.5 units in the first half second would make 4.5 after one
    // and a half seconds, but y is -3.
    EXPECT_NEAR(level.tobble.Pose().position.y, -3.0f, 0.05f);

    level.manager->RetryLevel();
    // The pose is read one frame after the retry, once the view has been updated.
    level.Advance(VIEW_FRAME);
    const art::TobbleView standing = level.tobble.Pose();
    EXPECT_NEAR(standing.position.y, 0.03f, 1e-4f);
    EXPECT_FLOAT_EQ(standing.position.z, 0.0f);
    EXPECT_FLOAT_EQ(standing.pitchDegrees, 0.0f);
}

TEST(TobbleRunView, WearsTheChosenColourAndHat) {
    ViewedLevel level(LevelOne());
    TobbleAppearance appearance;
    appearance.color = Color{0.2f, 0.4f, 0.6f, 1.0f};
    appearance.hatMesh = "crown";
    level.tobble.SetAppearance(appearance);
    EXPECT_EQ(level.tobble.Pose().bodyColor, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(level.tobble.Pose().hat, art::HatKind::Crown);
    appearance.hatMesh = "no such hat";
    level.tobble.SetAppearance(appearance);
    // An unknown mesh name must also take off the crown set before, not keep it.
    EXPECT_EQ(level.tobble.Pose().hat, art::HatKind::None);
}

}  // namespace
}  // namespace vexlo::test
