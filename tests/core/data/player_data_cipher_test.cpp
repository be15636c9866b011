/*
 * Pins the player data cipher to fixed results, so that a change in key derivation, mode or
 * padding shows up as a failed comparison. A key derived from a known password and salt feeds
 * encryption, the bytes are compared as hex, and the same key then decrypts them. The remaining
 * tests cover refused input and the calls that pass no key and so use the class's own one.
 */
#include "core/data/player_data_cipher.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vexlo {
namespace {

std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    // Unsigned bytes keep the index in range: 0xCE gives 12 and 14, while a negative char would
    // shift to a negative index.
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

template <std::size_t N>
std::string Hex(const std::array<unsigned char, N>& bytes) {
    return Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), N));
}

// PBKDF2-HMAC-SHA1("password", "salt", 1000 iterations), bytes 0-31 and 32-47.
PlayerDataCipher::Key TestKey() {
    // The view has size 4, which keeps the literal's closing zero byte out of the salt.
    const std::string_view salt = "salt";
    return PlayerDataCipher::DeriveKey(
        "password", std::span(reinterpret_cast<const unsigned char*>(salt.data()), salt.size()));
}

TEST(PlayerDataCipher, DerivesKeyThenIvFromOneStream) {
    const PlayerDataCipher::Key key = TestKey();
    EXPECT_EQ(Hex(key.key), "6e88be8bad7eae9d9e10aa061224034fed48d03fcbad968b56006784539d5214");
    EXPECT_EQ(Hex(key.iv), "ce970d912ec2049b04231d47c2eb8850");
}

TEST(PlayerDataCipher, MatchesAes256CbcWithPkcs7Padding) {
    struct Case {
        const char* plain;
        const char* cipherHex;
    };
    const Case cases[] = {
        {"hello", "1155683791705f8964b3995d60d9779a"},
        // A whole block of text gains a whole block of padding.
        {"0123456789abcdef", "cf351808799f8b1fdd893de6d8640ef7b1dff4e341cb530dbd68610597df78c1"},
    };
    for (const Case& c : cases) {
        Result<std::string> cipher = PlayerDataCipher::Encrypt(c.plain, TestKey());
        ASSERT_TRUE(cipher.ok()) << cipher.error();
        EXPECT_EQ(Hex(cipher.value()), c.cipherHex);
        Result<std::string> plain = PlayerDataCipher::Decrypt(cipher.value(), TestKey());
        ASSERT_TRUE(plain.ok()) << plain.error();
        EXPECT_EQ(plain.value(), c.plain);
    }
}

TEST(PlayerDataCipher, RefusesEmptyPlainText) {
    Result<std::string> cipher = PlayerDataCipher::Encrypt("");
    ASSERT_FALSE(cipher.ok());
    EXPECT_EQ(cipher.error(), "plainText");
}

TEST(PlayerDataCipher, BadCipherTextIsAnError) {
    const std::string good = PlayerDataCipher::Encrypt("some player data text", TestKey()).value();
    std::string flippedLastBlock = good;
    // In CBC a changed cipher byte garbles its whole plain block, here the last one, which holds
    // the padding. The 21 characters of text fill two blocks, 32 bytes, so the case above is cut
    // to 29.
    flippedLastBlock.back() = static_cast<char>(flippedLastBlock.back() ^ 0x5A);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not whole blocks", good.substr(0, good.size() - 3)},
        {"damaged padding", flippedLastBlock},
    };
    for (const auto& c : cases) {
        Result<std::string> plain = PlayerDataCipher::Decrypt(c.bytes, TestKey());
        EXPECT_FALSE(plain.ok()) << c.name;
        // EXPECT_FALSE does not end the test, so this check keeps error() from being called on a
        // success.
        if (!plain.ok()) {
            EXPECT_FALSE(plain.error().empty()) << c.name;
        }
    }
}

TEST(PlayerDataCipher, BuildKeyRoundTrips) {
    Result<std::string> cipher = PlayerDataCipher::Encrypt("{\"levelsCleared\":[]}");
    ASSERT_TRUE(cipher.ok()) << cipher.error();
    EXPECT_NE(cipher.value(),
              PlayerDataCipher::Encrypt("{\"levelsCleared\":[]}", TestKey()).value());
    EXPECT_EQ(PlayerDataCipher::Decrypt(cipher.value()).value(), "{\"levelsCleared\":[]}");
}

}  // namespace
}  // namespace vexlo
