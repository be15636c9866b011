/*
 * Turns a secret into a self-describing text of scheme, iteration count, salt and hash, and checks
 * a secret against such a text. Checking splits the text at its dollar signs, derives a hash again
 * with the stored salt and count, and compares the two.
 */
#include "cloud/auth/secret_hash.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <charconv>
#include <vector>

#include "cloud/auth/random_text.hpp"

namespace vexlo::cloud {

namespace {

constexpr std::string_view SCHEME = "pbkdf2-sha256";
// Used for new hashes. SecretMatches takes the count from the stored text, so hashes made with
// another count still match after a change here.
constexpr int ITERATIONS = 10000;
constexpr std::size_t SALT_BYTES = 16;
constexpr std::size_t HASH_BYTES = 32;

std::string Derive(std::string_view secret, std::string_view salt, int iterations) {
    std::string hash(HASH_BYTES, '\0');
    PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                      reinterpret_cast<const unsigned char*>(salt.data()),
                      static_cast<int>(salt.size()), iterations, EVP_sha256(),
                      static_cast<int>(hash.size()), reinterpret_cast<unsigned char*>(hash.data()));
    return hash;
}

// The views point into the caller's text and must not outlive it. Empty fields are kept: a$$b
// gives three fields, and an empty text gives one.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::size_t dollar; (dollar = text.find('$')) != std::string_view::npos;) {
        fields.push_back(text.substr(0, dollar));
        text.remove_prefix(dollar + 1);
    }
    fields.push_back(text);
    return fields;
}

bool FromHex(std::string_view hex, std::string& bytes) {
    if (hex.size() % 2 != 0) return false;
    bytes.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // The check of the end refuses a pair such as 1g, where from_chars succeeds after a single
        // digit.
        if (error != std::errc() || end != hex.data() + i + 2) return false;
        bytes += static_cast<char>(value);
    }
    return true;
}

}  // namespace

std::string HashSecret(std::string_view secret) {
    const std::string salt = RandomBytes(SALT_BYTES);
    return std::string(SCHEME) + "$" + std::to_string(ITERATIONS) + "$" + ToHex(salt) + "$" +
           ToHex(Derive(secret, salt, ITERATIONS));
}

bool SecretMatches(std::string_view secret, std::string_view stored) {
    const std::vector<std::string_view> fields = Fields(stored);
    if (fields.size() != 4 || fields[0] != SCHEME) return false;
    int iterations = 0;
    const auto [end, error] =
        std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), iterations);
    // The upper bound limits how long a stored text can make one check run.
    if (error != std::errc() || iterations < 1 || iterations > 10000000) return false;
    std::string salt;
    std::string expected;
    if (!FromHex(fields[2], salt) || !FromHex(fields[3], expected) ||
        expected.size() != HASH_BYTES) {
        return false;
    }
    const std::string actual = Derive(secret, salt, iterations);
    return CRYPTO_memcmp(actual.data(), expected.data(), HASH_BYTES) == 0;
}

}  // namespace vexlo::cloud
