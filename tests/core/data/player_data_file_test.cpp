/*
 * Follows a player record through the layers of its file: JSON, then a length prefix and bzip2
 * data as base64 text, then the cipher. One test peels the layers off one at a time, and others
 * feed Decode files that break at a chosen layer and check the error's prefix and detail. The rest
 * cover base64 with line breaks and a record larger than the limit for level strings.
 */
#include "core/data/player_data_file.hpp"

#include <gtest/gtest.h>

#include "core/data/player_data_cipher.hpp"
#include "core/level/string_zipper.hpp"
#include "core/util/base64.hpp"

namespace vexlo {
namespace {

// Writes the length with its lowest byte first, so 10 becomes 0A 00 00 00 and 0x7FFFFFFF becomes
// FF FF FF 7F.
std::string LengthPrefix(std::uint32_t n) {
    std::string prefix(4, '\0');
    for (int k = 0; k < 4; ++k) prefix[k] = static_cast<char>((n >> (8 * k)) & 0xFF);
    return prefix;
}

TEST(PlayerDataFile, EncodesJsonThenCompressedTextThenCipher) {
    PlayerData data;
    data.levelsCleared = {-287724193};
    data.playerSolutions.dictionary[-287724193] = {{{0, 2, 3}}};
    Result<std::string> file = PlayerDataFile::Encode(data);
    ASSERT_TRUE(file.ok()) << file.error();

    Result<std::string> zipped = PlayerDataCipher::Decrypt(file.value());
    ASSERT_TRUE(zipped.ok()) << zipped.error();
    EXPECT_EQ(zipped.value().find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos)
        << "the plain text is base64";
    Result<std::string> json = StringZipper::UnzipString(zipped.value());
    ASSERT_TRUE(json.ok()) << json.error();
    EXPECT_EQ(json.value(), PlayerDataToJson(data));

    Result<PlayerData> back = PlayerDataFile::Decode(file.value());
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(PlayerDataToJson(back.value()), PlayerDataToJson(data));
}

TEST(PlayerDataFile, ReadsBase64BrokenIntoLines) {
    PlayerData data;
    data.levelsScanned = {std::string(300, 'Q')};
    std::string zipped = StringZipper::ZipString(PlayerDataToJson(data));
    ASSERT_GT(zipped.size(), 76u);
    // The step is 78 because each break adds two characters: the first goes in at 76, the next
    // line starts at 78, and its 76 characters end at 154. The size is read again on each pass, as
    // the string grows.
    for (std::size_t at = 76; at < zipped.size(); at += 78) zipped.insert(at, "\r\n");
    zipped += "\n";
    Result<PlayerData> back = PlayerDataFile::Decode(PlayerDataCipher::Encrypt(zipped).value());
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().levelsScanned, data.levelsScanned);
}

TEST(PlayerDataFile, NamesTheLayerThatFailed) {
    const std::string validJson = PlayerDataToJson(PlayerData{});
    // Dropping the first four bytes removes the length prefix and leaves the bare bzip2 data,
    // which the cases below join to prefixes that do not match it.
    const std::string bzip = Base64Decode(StringZipper::ZipString(validJson)).value().substr(4);
    auto encrypted = [](std::string_view plain) {
        return PlayerDataCipher::Encrypt(plain).value();
    };
    struct Case {
        const char* name;
        std::string file;
        std::string_view prefix;
        const char* detail;
    };
    // The cases go from the outer layer inwards, and each is valid up to the layer it breaks. The
    // first file has 15 bytes, which is not a whole number of 16-byte blocks. The length nine
    // above the real one must fail because the data unpacks to fewer bytes than promised. An empty
    // detail is found in any string, so the other-key case checks just the prefix.
    const Case cases[] = {
        {"not cipher blocks", "plain text file", PlayerDataFile::DECRYPTION_ERROR, "whole number"},
        {"other key",
         PlayerDataCipher::Encrypt("QUJD", PlayerDataCipher::DeriveKey("other", {})).value(),
         PlayerDataFile::DECRYPTION_ERROR, ""},
        {"not base64", encrypted("not base64 at all!"), PlayerDataFile::DECODING_ERROR, "base64"},
        {"damaged bzip2", encrypted(Base64Encode(LengthPrefix(10) + "BZh9garbage-garbage")),
         PlayerDataFile::DECODING_ERROR, "bzip2"},
        {"length beyond the limit", encrypted(Base64Encode(LengthPrefix(0x7FFFFFFF) + bzip)),
         PlayerDataFile::DECODING_ERROR, "length"},
        {"length above the data",
         encrypted(Base64Encode(LengthPrefix(validJson.size() + 9) + bzip)),
         PlayerDataFile::DECODING_ERROR, "fewer"},
        {"not JSON", encrypted(StringZipper::ZipString("{oops")), PlayerDataFile::DECODING_ERROR,
         "JSON"},
        {"wrong type", encrypted(StringZipper::ZipString(R"({"levelsCleared":{}})")),
         PlayerDataFile::DECODING_ERROR, "levelsCleared is not a list"},
    };
    for (const Case& c : cases) {
        Result<PlayerData> decoded = PlayerDataFile::Decode(c.file);
        ASSERT_FALSE(decoded.ok()) << c.name;
        EXPECT_TRUE(decoded.error().starts_with(c.prefix)) << c.name << ": " << decoded.error();
        EXPECT_NE(decoded.error().find(c.detail), std::string::npos)
            << c.name << ": " << decoded.error();
    }
}

TEST(PlayerDataFile, RecordsLargerThanLevelStringsRoundTrip) {
    PlayerData data;
    // 4000 strings of at least 401 characters make more than 1.6 million characters of JSON. The
    // number at the end makes each string different.
    for (int k = 0; k < 4000; ++k)
        data.levelsCreated.push_back(std::string(400, static_cast<char>('A' + k % 26)) +
                                     std::to_string(k));
    ASSERT_GT(PlayerDataToJson(data).size(),
              static_cast<std::size_t>(StringZipper::MAX_TEXT_BYTES));
    Result<std::string> file = PlayerDataFile::Encode(data);
    ASSERT_TRUE(file.ok()) << file.error();
    Result<PlayerData> back = PlayerDataFile::Decode(file.value());
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().levelsCreated, data.levelsCreated);
}

}  // namespace
}  // namespace vexlo
