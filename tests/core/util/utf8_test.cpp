// UTF-8 to code points and back, with malformed input replaced rather than trusted.
#include <gtest/gtest.h>

#include "core/util/utf8.hpp"

namespace vexlo {
namespace {

TEST(Utf8, DecodesAndEncodesEveryLength) {
    const std::string text = "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x90\xB8";  // a é あ 🐸
    EXPECT_EQ(DecodeUtf8(text), U"a\u00E9\u3042\U0001F438");
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
    EXPECT_TRUE(IsValidUtf8(text));
    for (std::size_t before = 0; before < 17; ++before) {
        EXPECT_TRUE(IsValidUtf8(std::string(before, 'x') + text + std::string(before, 'y') + text))
            << before;
    }
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string decoded;
    };
    const Case cases[] = {
        {"stray continuation", "\x80z", U"\uFFFDz"},
        {"truncated at the end", "a\xE3\x81", U"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"interrupted sequence", "\xE3\x41", U"\uFFFDA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded);
        EXPECT_FALSE(IsValidUtf8(c.bytes));
        // Found wherever it sits in a long run of ASCII, inside or across eight-byte words.
        for (std::size_t before = 0; before < 17; ++before) {
            EXPECT_FALSE(IsValidUtf8(std::string(before, 'x') + c.bytes + std::string(9, 'y')))
                << before;
        }
    }
    EXPECT_EQ(EncodeUtf8(U"\xD800"), "\xEF\xBF\xBD");
    EXPECT_EQ(EncodeUtf8(std::u32string(1, static_cast<char32_t>(0x110000))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace vexlo
