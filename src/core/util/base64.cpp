/*
 * Converts bytes to padded Base64 text and back, three bytes to four characters at a time. Both
 * directions share one alphabet, from which the decoding table is derived, so they cannot drift
 * apart. Decoding is strict: bad length, foreign characters or misplaced padding give no result,
 * while empty text gives an empty string.
 */
#include "core/util/base64.hpp"

#include <array>
#include <cstdint>

namespace vexlo {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> DecodeTable() {
    std::array<std::int8_t, 256> table{};
    // -1 marks characters outside the alphabet; 0 would not do, as it is the value of 'A'.
    for (auto& entry : table) entry = -1;
    for (int k = 0; k < 64; ++k) table[static_cast<unsigned char>(ALPHABET[k])] = static_cast<std::int8_t>(k);
    return table;
}

constexpr auto DECODE = DecodeTable();

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t k = 0;
    for (; k + 3 <= bytes.size(); k += 3) {
        // Going through unsigned char keeps bytes above 127 from sign-extending over their
        // neighbours' bits.
        const std::uint32_t v = (static_cast<unsigned char>(bytes[k]) << 16) |
                                (static_cast<unsigned char>(bytes[k + 1]) << 8) |
                                static_cast<unsigned char>(bytes[k + 2]);
        out += ALPHABET[(v >> 18) & 63];
        out += ALPHABET[(v >> 12) & 63];
        out += ALPHABET[(v >> 6) & 63];
        out += ALPHABET[v & 63];
    }
    const std::size_t rest = bytes.size() - k;
    // One byte left gives two characters and "==", two give three and "=": "M" becomes "TQ==" and
    // "Ma" becomes "TWE=".
    if (rest > 0) {
        std::uint32_t v = static_cast<unsigned char>(bytes[k]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[k + 1]) << 8;
        out += ALPHABET[(v >> 18) & 63];
        out += ALPHABET[(v >> 12) & 63];
        out += rest == 2 ? ALPHABET[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    std::size_t written = 0;
    for (std::size_t k = 0; k < text.size(); k += 4) {
        const bool last = k + 4 == text.size();
        int values[4];
        int padding = 0;
        for (int n = 0; n < 4; ++n) {
            const char ch = text[k + n];
            // Padding counts only in the last two places of the final group. Elsewhere '=' is
            // looked up like other characters and refused as -1.
            if (ch == '=' && last && n >= 2) {
                values[n] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) return std::nullopt;  // a data character after padding
            values[n] = DECODE[static_cast<unsigned char>(ch)];
            if (values[n] < 0) return std::nullopt;
        }
        const std::uint32_t v = (values[0] << 18) | (values[1] << 12) | (values[2] << 6) | values[3];
        out[written++] = static_cast<char>((v >> 16) & 0xFF);
        // Each padding character drops one byte: "TQ==" writes only "M".
        if (padding < 2) out[written++] = static_cast<char>((v >> 8) & 0xFF);
        if (padding < 1) out[written++] = static_cast<char>(v & 0xFF);
    }
    // The string was sized for no padding, so the unused end is cut off.
    out.resize(written);
    return out;
}

}  // namespace vexlo
