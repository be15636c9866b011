/*
 * Checks the easing function at known points of its curves, then at and beyond both ends of each
 * curve.
 */
#include "engine/tween/ease.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseValue, CurvesAtKeyPoints) {
    // The expected values follow from the formulas: InOutQuad at 0.25 is 2 x 0.25 x 0.25 = 0.125.
    // OutBounce first touches 1 at 1 / 2.75, long before its end, then falls back to 0.765625 at
    // 0.5.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.292893f},     {Ease::OutSine, 0.5f, 0.707107f},
        {Ease::InOutSine, 0.25f, 0.146447f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.75f, 0.853553f}, {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::OutBounce, 1 / 2.75f, 1.0f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutBounce, 0.9f, 0.988125f},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(EaseValue, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (const Ease ease : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine,
                            Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutBounce}) {
        // The ends are compared exactly, because a tween has to finish on its end value and not
        // close to it. Times outside 0 to 1 are held at the ends.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
        EXPECT_GT(EaseValue(ease, 0.6f), 0.0f);
        EXPECT_LT(EaseValue(ease, 0.4f), 1.0f);
    }
}

}  // namespace
}  // namespace vexlo
