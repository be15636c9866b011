#include "core/level/level_hash.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

TEST(LevelHashCode, KnownVectors) {
    struct Case {
        const char* text;
        std::int32_t hash;
    };
    for (const Case& c : {Case{"abc", 1099313834}, Case{"", 371857150}}) {
        EXPECT_EQ(LevelHashCode(c.text), c.hash) << '"' << c.text << '"';
    }
}

TEST(LevelHashCode, StopsAtTheFirstNulCharacter) {
    using namespace std::string_view_literals;
    EXPECT_EQ(LevelHashCode("abc\0def"sv), LevelHashCode("abc"));
    EXPECT_EQ(LevelHashCode("ab\0cdef"sv), LevelHashCode("ab"));
}

TEST(LevelHashCode, WalksNonAsciiTextAsUtf16CodeUnits) {
    // "é" is one UTF-16 code unit (0xE9), so it hashes like that single unit, not its two bytes.
    const std::string e_acute = "\xC3\xA9";
    std::uint32_t h1 = (5381u * 33u) ^ 0xE9u;
    EXPECT_EQ(LevelHashCode(e_acute), static_cast<std::int32_t>(h1 + 5381u * 1566083941u));
}

}  // namespace
}  // namespace vexlo
