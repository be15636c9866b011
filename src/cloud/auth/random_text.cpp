/*
 * Draws random bytes from OpenSSL, maps them to characters of a given alphabet, and writes bytes
 * as lowercase hex.
 */
#include "cloud/auth/random_text.hpp"

#include <openssl/rand.h>

#include <stdexcept>

namespace vexlo::cloud {

std::string RandomBytes(std::size_t length) {
    std::string bytes(length, '\0');
    if (length > 0 &&
        RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(length)) != 1) {
        throw std::runtime_error("the system's random source failed");
    }
    return bytes;
}

// The alphabet must not be empty, since its size is used as a divisor. One round of `length` bytes
// is often too few once some are rejected, so the outer loop draws further rounds.
std::string RandomText(std::size_t length, std::string_view alphabet) {
    std::string text;
    text.reserve(length);
    // Bytes past the largest multiple of the alphabet's size are drawn again, so every
    // character is equally likely.
    const unsigned limit = 256u - 256u % static_cast<unsigned>(alphabet.size());
    while (text.size() < length) {
        for (const char byte : RandomBytes(length)) {
            const auto value = static_cast<unsigned char>(byte);
            if (value >= limit) continue;
            text += alphabet[value % alphabet.size()];
            if (text.size() == length) break;
        }
    }
    return text;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        // The cast matters where char is signed: a negative byte would give a negative index.
        hex += DIGITS[static_cast<unsigned char>(byte) >> 4];
        hex += DIGITS[static_cast<unsigned char>(byte) & 15];
    }
    return hex;
}

}  // namespace vexlo::cloud
