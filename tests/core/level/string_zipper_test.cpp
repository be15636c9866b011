/*
 * Exercises the packing of text as Base64 over a four-byte length followed by a bzip2 stream, and
 * the unpacking that has to check both. Damaged inputs are made by taking a good packed text apart
 * and joining it again with one part changed. The unpacking buffer is shared by the whole process,
 * so the test of its size measures it first and does not assume a fresh one.
 */
#include "core/level/string_zipper.hpp"

#include <gtest/gtest.h>

#include "core/util/base64.hpp"

namespace vexlo {
namespace {

// Lowest byte first: 5 becomes 05 00 00 00. The shift works on the unsigned value, so -1 gives
// four FF bytes and can stand for a negative length.
std::string LengthPrefix(std::int32_t n) {
    std::string prefix(4, '\0');
    const auto u = static_cast<std::uint32_t>(n);
    for (int k = 0; k < 4; ++k) prefix[k] = static_cast<char>((u >> (8 * k)) & 0xFF);
    return prefix;
}

// The bzip2 part of a zipped text, with the length prefix taken off.
std::string BzipOf(std::string_view text) {
    return Base64Decode(StringZipper::ZipString(text)).value().substr(4);
}

TEST(StringZipper, RoundTripsTextsOfAnySize) {
    for (const std::string& text : {std::string(), std::string("{\"i\":1}"), std::string(30000, 'x'),
                                    std::string("caf\xC3\xA9 \xE3\x81\x82")}) {
        const std::string zipped = StringZipper::ZipString(text);
        Result<std::string> back = StringZipper::UnzipString(zipped);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(back.value(), text);
    }
}

TEST(StringZipper, WritesLengthPrefixThenABlockSize9Stream) {
    const std::string raw = Base64Decode(StringZipper::ZipString("hello")).value();
    EXPECT_EQ(raw.substr(0, 4), LengthPrefix(5));
    EXPECT_EQ(raw.substr(4, 4), "BZh9");
}

TEST(StringZipper, RejectsBadInput) {
    const std::string good = Base64Decode(StringZipper::ZipString("hello world")).value();
    struct Case {
        const char* name;
        std::string text;
    };
    // The good text is 11 bytes long, so a prefix of 12 announces one byte too many, and (1 << 20)
    // + 1 is one byte over the limit. A zero length is no shortcut: the stream behind it must
    // still be present and valid, which is why the last three cases fail.
    const Case cases[] = {
        {"not base64", "this is not base64!"},
        {"too short for a length", Base64Encode("ab")},
        {"negative length", Base64Encode(LengthPrefix(-1) + good.substr(4))},
        {"length above 1 MiB", Base64Encode(LengthPrefix((1 << 20) + 1) + good.substr(4))},
        {"fewer bytes than announced", Base64Encode(LengthPrefix(12) + good.substr(4))},
        {"damaged stream", Base64Encode(good.substr(0, 10) + std::string(20, 'Z'))},
        {"truncated stream", Base64Encode(good.substr(0, good.size() - 6))},
        {"not UTF-8", Base64Encode(LengthPrefix(2) + BzipOf("\xFF\xFE"))},
        {"zero length and no stream", Base64Encode(LengthPrefix(0))},
        {"zero length and no bzip2 data", Base64Encode(LengthPrefix(0) + "not bzip2 at all")},
        {"zero length and a truncated stream", Base64Encode(LengthPrefix(0) + good.substr(4, 8))},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(StringZipper::UnzipString(c.text).ok()) << c.name;
    }
}

TEST(StringZipper, TakesTheFirstNBytesOfALongerStream) {
    // The prefix may announce less than the stream holds: 3 yields "abc" from "abcdef", and 0
    // yields an empty text because the stream itself is intact.
    for (const std::string& expected : {std::string("abc"), std::string()}) {
        const auto n = static_cast<std::int32_t>(expected.size());
        Result<std::string> back = StringZipper::UnzipString(Base64Encode(LengthPrefix(n) + BzipOf("abcdef")));
        ASSERT_TRUE(back.ok()) << n << ": " << back.error();
        EXPECT_EQ(back.value(), expected);
    }
}

// Runs in its own process order-independently: each case only ever grows the buffer.
TEST(StringZipper, SharedBufferGrowsByTheRuleAndNeverShrinks) {
    const std::size_t before = StringZipper::bytesUncompressed().size();
    ASSERT_GE(before, StringZipper::INITIAL_BUFFER_SIZE);
    // The exact size can be checked only while the buffer is untouched. 12000 bytes then take it
    // to 15000, not just to the size needed; after an earlier test has grown it, this step is
    // skipped.
    if (before == StringZipper::INITIAL_BUFFER_SIZE) {
        ASSERT_TRUE(StringZipper::UnzipString(StringZipper::ZipString(std::string(12000, 'a'))).ok());
        EXPECT_EQ(StringZipper::bytesUncompressed().size(), 15000u);
    }
    // Other tests in the same process may have grown the buffer already, past the level-string
    // limit; the larger limit keeps this step independent of them.
    const std::size_t size = StringZipper::bytesUncompressed().size();
    // Twice the current size forces growth whatever the start, for example from 15000 to 30000,
    // and here the buffer must end at exactly the size needed. The short text afterwards must
    // leave it that large.
    const std::size_t needed = size * 2;
    const auto limit = static_cast<std::int64_t>(needed);
    ASSERT_TRUE(StringZipper::UnzipString(StringZipper::ZipString(std::string(needed, 'b')), limit).ok());
    EXPECT_EQ(StringZipper::bytesUncompressed().size(), needed);
    ASSERT_TRUE(StringZipper::UnzipString(StringZipper::ZipString("small")).ok());
    EXPECT_EQ(StringZipper::bytesUncompressed().size(), needed);
}

}  // namespace
}  // namespace vexlo
