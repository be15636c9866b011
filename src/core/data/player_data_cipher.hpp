// The outer layer of the player-data file: AES-256 in CBC mode with PKCS7 padding. Key and IV come
// from PBKDF2 with HMAC-SHA1 and 1000 iterations over the password and salt of the build: the first
// 32 derived bytes are the key, the next 16 the IV.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/util/result.hpp"

namespace vexlo {

class PlayerDataCipher final {
public:
    static constexpr int ITERATIONS = 1000;

    struct Key {
        std::array<unsigned char, 32> key{};
        std::array<unsigned char, 16> iv{};
    };

    PlayerDataCipher() = delete;

    static Key DeriveKey(std::string_view password, std::span<const unsigned char> salt);
    // Derived once from the build settings; the only place that reads them.
    static const Key& BuildKey();

    // Refuses empty text with the error "plainText".
    static Result<std::string> Encrypt(std::string_view plainText, const Key& key = BuildKey());
    // Fails on data that is not whole blocks or whose padding is wrong.
    static Result<std::string> Decrypt(std::string_view cipherText, const Key& key = BuildKey());
};

}  // namespace vexlo
