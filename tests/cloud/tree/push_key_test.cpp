/*
 * Checks that generated keys sort as text in the order they were made, whatever the clock does,
 * and that their time can be read back.
 */
#include "cloud/tree/push_key.hpp"

#include <gtest/gtest.h>

#include <set>

namespace vexlo::cloud {
namespace {

TEST(PushKeyTest, KeysSortInTheOrderTheyWereMade) {
    PushKeyGenerator generator;
    std::vector<std::string> keys;
    // Several in one millisecond, a clock that goes back, then later times.
    for (const std::int64_t millis : std::vector<std::int64_t>{
             1000, 1000, 1000, 999, 1001, 64LL * 64 * 64 * 64 * 64, 1LL << 40}) {
        keys.push_back(generator.Next(millis));
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        EXPECT_LT(keys[i - 1], keys[i]) << i;
    }
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    for (const std::string& key : keys) {
        EXPECT_EQ(key.size(), 20u);
        EXPECT_EQ(key.find_first_not_of(PUSH_KEY_ALPHABET), std::string::npos);
    }
    EXPECT_EQ(PushKeyMillis(keys[0]), 1000);
    // The fourth key was asked for at 999, after three at 1000; it carries 1000, or it would sort
    // before them.
    EXPECT_EQ(PushKeyMillis(keys[3]), 1000) << "a clock going back keeps the last time";
    EXPECT_EQ(PushKeyMillis(keys[6]), 1LL << 40);
    EXPECT_FALSE(PushKeyMillis("short"));
    // This text has the right length of 20, so the refusal must come from its characters.
    EXPECT_FALSE(PushKeyMillis("!!!!!!!!!!!!!!!!!!!!"));
}

}  // namespace
}  // namespace vexlo::cloud
