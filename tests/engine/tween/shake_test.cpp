/*
 * Checks the shake motion at two levels. The first tests call ShakeOffsets directly and examine
 * the list of offsets for its length, per-axis bounds, direction changes and dependence on the
 * seed. The last one runs a shake through a TweenEngine on a fake clock and records the position
 * after each frame, so the same promises are checked on the value a caller sees.
 */
#include "engine/tween/shake.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/tween/tween_engine.hpp"
#include "tests/engine/tween/tween_clock.hpp"

namespace vexlo {
namespace {

TEST(ShakeOffsets, StayWithinTheStrengthOfEachAxisFadeAndEndAtRest) {
    const ShakeSettings cases[] = {
        {0.375f, {0.2f, 0, 0.2f}, 30, 90, true},  // an instruction image, flat on the board
        {0.4f, glm::vec3(0.35f), 100, 90, true},  // the camera
        {0.25f, {0, 20, 0}, 10, 90, true},        // a tile, up and down
        {1.0f, {3, 1, 0}, 12, 180, false},
    };
    for (const ShakeSettings& s : cases) {
        const std::vector<glm::vec3> offsets = ShakeOffsets(s, 42);
        // Halves round away from zero: 10 * 0.25 = 2.5 gives 3 offsets for the tile. The minimum
        // of 2 also keeps the division by count - 1 below from being by zero.
        const auto count =
            static_cast<std::size_t>(std::max(2L, std::lround(s.vibrato * s.duration)));
        ASSERT_EQ(offsets.size(), count);
        EXPECT_EQ(offsets.back(), glm::vec3(0.0f));
        float largest = 0;
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            // Falls evenly from 1 at the first offset to 0 at the last; the tile's three offsets
            // are limited to 20, 10 and 0.
            const float fade = s.fadeOut ? 1.0f - static_cast<float>(i) / (count - 1) : 1.0f;
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_LE(std::abs(offsets[i][axis]), s.strength[axis] * fade + 1e-6f)
                    << "offset " << i << " axis " << axis;
            }
            largest = std::max(largest, glm::length(offsets[i]));
        }
        // The limits above would also pass if nothing moved, so the largest offset must exceed
        // half the root mean square of the axis strengths.
        EXPECT_GT(largest, 0.5f * glm::length(s.strength) / std::sqrt(3.0f));
    }
}

TEST(ShakeOffsets, EachOffsetTurnsAwayFromTheLast) {
    // Along one axis a shake alternates sides; with no randomness it swings straight back.
    const std::vector<glm::vec3> updown = ShakeOffsets({1, {0, 5, 0}, 10, 90, false}, 7);
    // Stops before the last offset, which is the rest position and mirrors nothing.
    for (std::size_t i = 1; i + 1 < updown.size(); ++i) {
        EXPECT_FLOAT_EQ(updown[i].y, -updown[i - 1].y);
    }
    const std::vector<glm::vec3> straight = ShakeOffsets({1, glm::vec3(2), 8, 0, false}, 7);
    for (std::size_t i = 1; i + 1 < straight.size(); ++i) {
        EXPECT_NEAR(glm::length(straight[i] + straight[i - 1]), 0.0f, 1e-4f);
        // The strength is 2 on each axis, yet the whole offset has length 2, not 2 * sqrt(3).
        EXPECT_NEAR(glm::length(straight[i]), 2.0f, 1e-4f);
    }
}

TEST(ShakeOffsets, SameSeedSamePathAndOtherSeedsDiffer) {
    const ShakeSettings s{0.4f, glm::vec3(0.35f), 100, 90, true};
    EXPECT_EQ(ShakeOffsets(s, 3), ShakeOffsets(s, 3));
    EXPECT_NE(ShakeOffsets(s, 3), ShakeOffsets(s, 4));
}

// The positions a shake of the camera goes through, frame by frame.
std::vector<glm::vec3> CameraShakePath(std::uint64_t seed) {
    TweenEngine tweens(seed);
    testing::TweenClock clock(tweens);
    TweenTarget camera;
    glm::vec3 position{1, 8, -2};
    tweens.Shake(
        camera, [&] { return position; }, [&](glm::vec3 p) { position = p; },
        {0.4f, glm::vec3(0.35f), 100, 90, true});
    std::vector<glm::vec3> path;
    while (tweens.IsTweening(camera)) {
        clock.Frame(testing::TEST_FRAME);
        path.push_back(position);
    }
    return path;
}

TEST(ShakeTween, RepeatsWithTheEngineSeedAndReturnsToRest) {
    const std::vector<glm::vec3> path = CameraShakePath(9);
    EXPECT_EQ(path, CameraShakePath(9));
    EXPECT_NE(path, CameraShakePath(10));
    ASSERT_EQ(path.size(), 26u);  // 0.4 s in frames of 1/64 s
    EXPECT_EQ(path.back(), glm::vec3(1, 8, -2));
    for (const glm::vec3& p : path) {
        // The tolerance is wider than for bare offsets because adding them to 8 and subtracting
        // again loses float precision.
        EXPECT_LE(std::abs(p.x - 1), 0.35f + 1e-5f);
        EXPECT_LE(std::abs(p.y - 8), 0.35f + 1e-5f);
    }
}

}  // namespace
}  // namespace vexlo
