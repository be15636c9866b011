/*
 * Checks how many writes the limiter lets through, handing it made-up times instead of waiting on
 * a clock, which makes the counts exact. One test replays lists of write times, each against a
 * fresh limiter; the other keeps a single limiter to show that users do not share a bucket.
 */
#include "cloud/api/rate_limiter.hpp"

#include <gtest/gtest.h>

namespace vexlo::cloud {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

TEST(RateLimiterTest, TwentyWritesASecondPerUser) {
    struct Case {
        const char* name;
        std::vector<int> atMillis;  // one write each
        int allowed;
    };
    auto burst = [](int count, int at) {
        return std::vector<int>(static_cast<std::size_t>(count), at);
    };
    auto evenly = [](int count, int stepMillis) {
        std::vector<int> times;
        for (int i = 0; i < count; ++i) times.push_back(i * stepMillis);
        return times;
    };
    auto join = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // In the case of forty a second, the writes run from 0 to 975 ms. A bucket of 20 regains one
    // write every 50 ms, which makes 19 by then, so 39 of the 40 pass.
    const std::vector<Case> cases = {
        {"a burst of twenty passes", burst(20, 0), 20},
        {"the twenty-first in the same instant does not", burst(21, 0), 20},
        {"twenty a second for three seconds", evenly(60, 50), 60},
        {"forty a second for one second", evenly(40, 25), 20 + 19},
        {"a full bucket again after a second", join(burst(25, 0), burst(25, 1000)), 40},
        {"half a second refills half", join(burst(20, 0), burst(20, 500)), 30},
    };
    for (const Case& test : cases) {
        RateLimiter limiter(20);
        const Clock::time_point start{};
        int allowed = 0;
        for (const int at : test.atMillis) {
            // The shift by 100 seconds is the same for all writes, so the gaps between them stay
            // as listed.
            allowed += limiter.Allow("u", start + milliseconds(at + 100000)) ? 1 : 0;
        }
        EXPECT_EQ(allowed, test.allowed) << test.name;
    }
}

TEST(RateLimiterTest, UsersHaveBucketsOfTheirOwn) {
    RateLimiter limiter(20);
    const Clock::time_point now = Clock::time_point{} + std::chrono::hours(1);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(limiter.Allow("a", now));
    EXPECT_FALSE(limiter.Allow("a", now));
    EXPECT_TRUE(limiter.Allow("b", now));
    // Forgetting idle users must not hand a busy one a fresh bucket.
    EXPECT_FALSE(limiter.Allow("a", now + milliseconds(10)));
    // Ten milliseconds gave back only a fifth of a write; eleven seconds are far more than the one
    // needed to refill the bucket.
    EXPECT_TRUE(limiter.Allow("a", now + std::chrono::seconds(11)));
}

}  // namespace
}  // namespace vexlo::cloud
