/*
 * Hashes a text with two running values, one fed by the units at even positions and one by those
 * at odd positions, and mixes them into one number at the end. ASCII text is read directly from
 * its bytes, while other text is first converted to UTF-16 by CodeUnits. Both paths stop at the
 * first zero unit.
 */
#include "core/level/level_hash.hpp"

#include <vector>

namespace vexlo {

namespace {

// UTF-16 code units of a UTF-8 text; a byte that does not start a valid sequence stands for itself.
std::vector<std::uint16_t> CodeUnits(std::string_view text) {
    std::vector<std::uint16_t> units;
    units.reserve(text.size());
    std::size_t k = 0;
    while (k < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[k]);
        std::uint32_t code = b0;
        std::size_t length = 1;
        auto continuation = [&](std::size_t at) {
            return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
        };
        auto byte = [&](std::size_t at) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(text[at]) & 0x3F);
        };
        // Lead bytes C0 and C1 are left out because they could only encode values below 0x80. C3
        // A9 gives (3 << 6) | 0x29 = 0xE9.
        if (b0 >= 0xC2 && b0 <= 0xDF && continuation(k + 1)) {
            code = ((b0 & 0x1Fu) << 6) | byte(k + 1);
            length = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF && continuation(k + 1) && continuation(k + 2)) {
            code = ((b0 & 0x0Fu) << 12) | (byte(k + 1) << 6) | byte(k + 2);
            // A value that would fit a shorter form is refused by setting the length back to 1.
            length = code >= 0x800 ? 3 : 1;
        } else if (b0 >= 0xF0 && b0 <= 0xF4 && continuation(k + 1) && continuation(k + 2) &&
                   continuation(k + 3)) {
            code = ((b0 & 0x07u) << 18) | (byte(k + 1) << 12) | (byte(k + 2) << 6) | byte(k + 3);
            length = code >= 0x10000 && code <= 0x10FFFF ? 4 : 1;
        }
        // Restores the lead byte after a refused sequence; the bytes behind it are then examined
        // on their own.
        if (length == 1) code = b0;
        if (code >= 0x10000) {
            // Splits the value into a surrogate pair: 0x1F600 leaves 0xF600, which gives D83D and
            // DE00.
            code -= 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(code));
        }
        k += length;
    }
    return units;
}

}  // namespace

std::int32_t LevelHashCode(std::string_view text) {
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    auto step = [](std::uint32_t h, std::uint16_t unit) { return (h * 33u) ^ unit; };

    // An ASCII byte equals its UTF-16 unit, so both branches would give the same hash; this one
    // needs no vector.
    bool ascii = true;
    for (char ch : text) ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
    if (ascii) {
        for (std::size_t k = 0; k < text.size(); k += 2) {
            if (text[k] == '\0') break;
            h1 = step(h1, static_cast<std::uint16_t>(text[k]));
            if (k + 1 >= text.size() || text[k + 1] == '\0') break;
            h2 = step(h2, static_cast<std::uint16_t>(text[k + 1]));
        }
    } else {
        const std::vector<std::uint16_t> units = CodeUnits(text);
        for (std::size_t k = 0; k < units.size(); k += 2) {
            if (units[k] == 0) break;
            h1 = step(h1, units[k]);
            if (k + 1 >= units.size() || units[k + 1] == 0) break;
            h2 = step(h2, units[k + 1]);
        }
    }
    // The unsigned arithmetic wraps modulo 2^32, and sums from 2^31 up come out negative.
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

}  // namespace vexlo
