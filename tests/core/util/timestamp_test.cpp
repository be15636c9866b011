/*
 * Checks CompactUtcTimestamp against known Unix times.
 */
#include "core/util/timestamp.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// Covers a time before 1970, where -1 must fall on the previous day, a leap day, and a value
// beyond signed 32 bits.
TEST(CompactUtcTimestamp, KnownInstants) {
    struct Case {
        std::int64_t seconds;
        const char* expected;
    };
    const Case cases[] = {
        {0, "19700101T000000Z"},         {1700000000, "20231114T221320Z"}, {-1, "19691231T235959Z"},
        {951782400, "20000229T000000Z"}, {4102444799, "20991231T235959Z"},
    };
    for (const Case& c : cases) EXPECT_EQ(CompactUtcTimestamp(c.seconds), c.expected) << c.seconds;
}

}  // namespace
}  // namespace vexlo
