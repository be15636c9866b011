/*
 * Encrypts and decrypts the player data with AES-256 in CBC mode through OpenSSL. The build's
 * password and hex salt are turned into a key and an initialization vector, derived once and then
 * shared. Encrypt and Decrypt check their input and hand it to one common routine, which differs
 * only in a direction flag. Failures come back as an Error carrying OpenSSL's reason or a fallback
 * text.
 */
#include "core/data/player_data_cipher.hpp"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

#include "core/build_settings.hpp"

namespace vexlo {

namespace {

// Gives 0 to 15, so 'b' and 'B' are both 11, or -1 for any other character, which the salt check
// relies on.
constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr bool IsSaltHex(std::string_view hex) {
    if (hex.size() != 32) return false;
    for (char c : hex) {
        if (HexDigit(c) < 0) return false;
    }
    return true;
}

static_assert(IsSaltHex(build_settings::PLAYER_DATA_SALT_HEX),
              "VEXLO_PLAYER_DATA_SALT_HEX must be 16 bytes written as 32 hex digits");

// Joins two digits per byte, high digit first: "a3" gives 10 * 16 + 3 = 163. The text must have
// passed IsSaltHex, as neither length nor digits are checked here.
constexpr std::array<unsigned char, 16> SaltBytes(std::string_view hex) {
    std::array<unsigned char, 16> bytes{};
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        bytes[k] = static_cast<unsigned char>(HexDigit(hex[2 * k]) * 16 + HexDigit(hex[2 * k + 1]));
    }
    return bytes;
}

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// The reason of OpenSSL's last error, which is then cleared so it cannot leak into a later call.
std::string OpenSslReason(std::string_view fallback) {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    // Code 0 means that no error was queued, and a known code may still have no text; both cases
    // use the fallback.
    const char* reason = code != 0 ? ERR_reason_error_string(code) : nullptr;
    return reason != nullptr ? std::string(reason) : std::string(fallback);
}

Result<std::string> Run(std::string_view input, const PlayerDataCipher::Key& key, bool encrypt) {
    std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.key.data(),
                                      key.iv.data(), encrypt ? 1 : 0) != 1) {
        return Error{OpenSslReason("cannot set up the cipher")};
    }
    // Padding adds 1 to 16 bytes, so one extra block is enough room: 20 bytes become 32 and 16
    // bytes also become 32.
    std::string output(input.size() + 16, '\0');
    int written = 0;
    if (EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1) {
        return Error{OpenSslReason("the cipher failed")};
    }
    // Writes the last block behind what the update produced. When decrypting, the padding is
    // checked and removed here, so damaged data or a wrong key usually fails at this step.
    int finalWritten = 0;
    if (EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(output.data()) + written,
                           &finalWritten) != 1) {
        return Error{OpenSslReason("bad padding")};
    }
    // Cuts the buffer to the bytes really written, dropping the spare zeros.
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

}  // namespace

PlayerDataCipher::Key PlayerDataCipher::DeriveKey(std::string_view password,
                                                  std::span<const unsigned char> salt) {
    // One derivation yields 48 bytes: the first 32 are the AES-256 key, the other 16 the
    // initialization vector. Changing the split, the iteration count or the hash makes existing
    // files unreadable.
    std::array<unsigned char, 48> derived{};
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                      static_cast<int>(salt.size()), ITERATIONS, EVP_sha1(),
                      static_cast<int>(derived.size()), derived.data());
    Key key;
    std::copy(derived.begin(), derived.begin() + 32, key.key.begin());
    std::copy(derived.begin() + 32, derived.end(), key.iv.begin());
    return key;
}

const PlayerDataCipher::Key& PlayerDataCipher::BuildKey() {
    // Derived on the first call only, as the many iterations are slow; initialization of a local
    // static is thread-safe.
    static const Key key = [] {
        constexpr std::array<unsigned char, 16> salt =
            SaltBytes(build_settings::PLAYER_DATA_SALT_HEX);
        return DeriveKey(build_settings::PLAYER_DATA_PASSWORD, salt);
    }();
    return key;
}

Result<std::string> PlayerDataCipher::Encrypt(std::string_view plainText, const Key& key) {
    if (plainText.empty()) return Error{"plainText"};
    return Run(plainText, key, true);
}

Result<std::string> PlayerDataCipher::Decrypt(std::string_view cipherText, const Key& key) {
    // Padded output is never empty and always fills whole 16-byte blocks, so a length of 0 or 20
    // cannot come from Encrypt.
    if (cipherText.empty() || cipherText.size() % 16 != 0) {
        return Error{"the data is not a whole number of cipher blocks"};
    }
    return Run(cipherText, key, false);
}

}  // namespace vexlo
