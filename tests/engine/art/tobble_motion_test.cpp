// The tobble's motion poses and the water effects, as functions of time.
#include <gtest/gtest.h>

#include "game/art/tobble_motion.hpp"

namespace vexlo::art {
namespace {

TEST(TobbleMotionTest, HopFollowsTheRunsCurveWithSquashAtContactAndStretchInFlight) {
    for (float peak : {SHORT_HOP_PEAK, LONG_HOP_PEAK}) {
        EXPECT_NEAR(HopPose(0.0f, peak, 0.0f).lift, 0.0f, 1e-6f);
        EXPECT_NEAR(HopPose(0.5f, peak, 0.0f).lift, peak, 1e-6f);
        EXPECT_NEAR(HopPose(1.0f, peak, 0.0f).lift, 0.0f, 1e-6f);
        EXPECT_LT(HopPose(0.0f, peak, 0.0f).squash, 0.9f);
        EXPECT_LT(HopPose(1.0f, peak, 0.0f).squash, 0.9f);
        EXPECT_GT(HopPose(0.25f, peak, 0.0f).squash, 1.05f);
        EXPECT_NEAR(HopPose(0.5f, peak, 0.0f).squash, 1.0f, 1e-6f);
        // The ears trail the motion: pushed out going up, lifted coming down.
        EXPECT_GT(HopPose(0.2f, peak, 0.0f).earFlopDegrees, 10.0f);
        EXPECT_LT(HopPose(0.8f, peak, 0.0f).earFlopDegrees, -10.0f);
    }
    // Outside 0..1 the hop is clamped to its ends rather than going under the platform.
    EXPECT_NEAR(HopPose(1.4f, LONG_HOP_PEAK, 0.0f).lift, 0.0f, 1e-6f);
}

TEST(TobbleMotionTest, BlinksComeEveryFewSecondsAndDifferBySeed) {
    auto blinks = [](int seed) {
        int count = 0;
        bool shut = false;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            const float open = EyeOpenness(static_cast<float>(frame) / 60.0f, seed);
            EXPECT_GE(open, 0.0f);
            EXPECT_LE(open, 1.0f);
            if (open < 0.5f && !shut) ++count;
            shut = open < 0.5f;
        }
        return count;
    };
    const int a = blinks(0);
    EXPECT_GE(a, 15);  // a minute of watching
    EXPECT_LE(a, 35);
    EXPECT_EQ(a, blinks(0));
    int together = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const float t = static_cast<float>(frame) / 60.0f;
        together += EyeOpenness(t, 0) < 0.5f && EyeOpenness(t, 1) < 0.5f ? 1 : 0;
    }
    EXPECT_LT(together, 20);  // two tobbles do not blink as one
    // Idle keeps the eyes and adds a breath.
    EXPECT_EQ(IdlePose(12.3f, 4).eyeOpen, EyeOpenness(12.3f, 4));
    EXPECT_NE(IdlePose(0.3f).squash, IdlePose(0.9f).squash);
}

TEST(TobbleMotionTest, TeleportShrinksAwayAndGrowsBack) {
    EXPECT_NEAR(TeleportPose(0.0f).scale, 1.0f, 1e-6f);
    EXPECT_NEAR(TeleportPose(TELEPORT_HALF_SECONDS - 1e-4f).scale, 0.0f, 0.01f);
    EXPECT_NEAR(TeleportPose(TELEPORT_HALF_SECONDS).scale, 0.0f, 0.01f);
    EXPECT_GT(TeleportPose(TELEPORT_HALF_SECONDS * 1.7f).scale, 0.9f);  // overshoots a little
    const TobblePose after = TeleportPose(2.0f * TELEPORT_HALF_SECONDS);
    EXPECT_EQ(after.scale, 1.0f);
    EXPECT_EQ(after.turnDegrees, 0.0f);
}

TEST(TobbleMotionTest, SaltoAndOnYourBackRiseAndComeDown) {
    EXPECT_NEAR(SaltoPose(0.25f).lift, 1.0f, 1e-5f);
    EXPECT_NEAR(SaltoPose(0.125f).pitchDegrees, -90.0f, 1e-3f);
    EXPECT_NEAR(SaltoPose(0.45f).lift, 0.36f, 1e-4f);  // easing in: falling fastest at the end
    // Done: upright at rest, the full turn being the same as none.
    EXPECT_EQ(SaltoPose(SALTO_SECONDS).pitchDegrees, 0.0f);
    EXPECT_EQ(SaltoPose(SALTO_SECONDS).lift, 0.0f);

    EXPECT_NEAR(OnYourBackPose(0.25f).lift, 1.0f, 1e-5f);
    const TobblePose down = OnYourBackPose(3.0f);
    EXPECT_NEAR(down.rollDegrees, 180.0f, 1e-4f);
    EXPECT_NEAR(down.pitchDegrees, -35.0f, 1e-4f);
    EXPECT_EQ(down.eyeOpen, 0.0f);
    EXPECT_GT(down.lift, 0.0f);
    EXPECT_LT(down.lift, 0.2f);
}

TEST(TobbleMotionTest, ArrivalDropsFromHighWhileTurningThreeTimes) {
    EXPECT_EQ(ArrivalPose(0.0f, 0.0f).lift, ARRIVAL_HEIGHT);
    EXPECT_EQ(ArrivalPose(ARRIVAL_DELAY, 0.0f).lift, ARRIVAL_HEIGHT);
    float previous = ARRIVAL_HEIGHT;
    for (float t = ARRIVAL_DELAY + 0.05f; t < ARRIVAL_DELAY + ARRIVAL_DROP_SECONDS; t += 0.05f) {
        const float lift = ArrivalPose(t, 0.0f).lift;
        EXPECT_LT(lift, previous);
        previous = lift;
    }
    // A quarter of a turn after an eighth of a second: 0.5 s per turn.
    EXPECT_NEAR(ArrivalPose(ARRIVAL_DELAY + 0.125f, 0.0f).pitchDegrees, -90.0f, 1e-3f);
    const TobblePose landed = ArrivalPose(ARRIVAL_DELAY + ARRIVAL_DROP_SECONDS, 0.0f);
    EXPECT_EQ(landed.lift, 0.0f);
    EXPECT_EQ(landed.pitchDegrees, 0.0f);
    EXPECT_LT(landed.squash, 0.9f);  // the landing squash
    EXPECT_NEAR(ArrivalPose(10.0f, 10.0f).squash, IdlePose(10.0f).squash, 1e-3f);
}

TEST(TobbleMotionTest, FallTumblesWithShutEyes) {
    EXPECT_EQ(FallPose(0.0f).pitchDegrees, 0.0f);
    EXPECT_GT(FallPose(0.5f).pitchDegrees, FallPose(0.2f).pitchDegrees);
    EXPECT_EQ(FallPose(0.3f).eyeOpen, 0.0f);
}

TEST(WaterEffectsTest, SplashIsTheSameEveryTimeAndEnds) {
    const SplashState early = SplashAt(0.1f);
    ASSERT_FALSE(early.drops.empty());
    const SplashState again = SplashAt(0.1f);
    ASSERT_EQ(again.drops.size(), early.drops.size());
    for (std::size_t i = 0; i < early.drops.size(); ++i)
        EXPECT_EQ(again.drops[i].offset, early.drops[i].offset);
    for (float t = 0.0f; t < SPLASH_SECONDS; t += 0.05f) {
        const SplashState s = SplashAt(t);
        for (const SplashParticle& drop : s.drops) {
            EXPECT_GE(drop.offset.y, -0.05f);  // drops that fell back under the surface are gone
            EXPECT_GE(drop.alpha, 0.0f);
            EXPECT_LE(drop.alpha, 1.0f);
        }
    }
    EXPECT_GT(SplashAt(0.6f).ringScale, SplashAt(0.1f).ringScale);
    EXPECT_LT(SplashAt(0.6f).ringAlpha, SplashAt(0.1f).ringAlpha);
    EXPECT_TRUE(SplashAt(SPLASH_SECONDS).drops.empty());
    EXPECT_EQ(SplashAt(-0.1f).ringAlpha, 0.0f);
    EXPECT_EQ(SplashAt(SPLASH_SECONDS).ringAlpha, 0.0f);
}

TEST(WaterEffectsTest, RipplesSpreadAndPlatformsSettle) {
    EXPECT_GT(RippleAt(0.8f).scale, RippleAt(0.1f).scale);
    EXPECT_LT(RippleAt(0.8f).alpha, RippleAt(0.1f).alpha);
    EXPECT_EQ(RippleAt(RIPPLE_SECONDS).alpha, 0.0f);
    EXPECT_LT(PlatformBobAt(0.1f).modelOffsetY, 0.0f);  // pushed down by the landing
    EXPECT_NEAR(PlatformBobAt(3.0f).modelOffsetY, 0.0f, 1e-4f);
    EXPECT_NEAR(PlatformBobAt(3.0f).foamScale, 1.0f, 1e-4f);
    EXPECT_EQ(PlatformBobAt(-1.0f).modelOffsetY, 0.0f);
}

}  // namespace
}  // namespace vexlo::art
