/*
 * Checks, repairs and converts UTF-8, with SequenceAt as the single judge of what is well formed.
 * IsValidUtf8 stops at the first sequence it refuses, while ToValidUtf8 and DecodeUtf8 write
 * U+FFFD, move on by one byte and try again, so both give the same number of replacements. In the
 * other direction EncodeUtf8 hands each code point to AppendUtf8, which swaps in U+FFFD for values
 * that UTF-8 cannot carry.
 */
#include "core/util/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace vexlo {

namespace {

// Length of the well-formed sequence at `k` and its code point, or 0 when it is malformed.
std::size_t SequenceAt(std::string_view bytes, std::size_t k, char32_t& codePoint) {
    const std::size_t n = bytes.size();
    auto at = [&](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
    const unsigned char b0 = at(k);
    if (b0 < 0x80) {
        codePoint = b0;
        return 1;
    }
    std::size_t length;
    // Only the second byte's range depends on the lead byte, so narrowing it here rules out
    // overlong forms, surrogates and values past U+10FFFF without checking the finished code
    // point.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        codePoint = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        codePoint = b0 & 0x0F;
        if (b0 == 0xE0) low = 0xA0;   // no overlong forms
        if (b0 == 0xED) high = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        codePoint = b0 & 0x07;
        // F0 80 to F0 8F would encode values below U+10000, and F4 90 would start at U+110000.
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed; past this check the reads below stay
    // in range.
    if (k + length > n) return 0;
    const unsigned char b1 = at(k + 1);
    if (b1 < low || b1 > high) return 0;
    codePoint = (codePoint << 6) | (b1 & 0x3F);
    for (std::size_t m = 2; m < length; ++m) {
        const unsigned char b = at(k + m);
        if ((b & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (b & 0x3F);
    }
    return length;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ull;
    const std::size_t n = bytes.size();
    std::size_t k = 0;
    char32_t ignored = 0;
    while (k < n) {
        // Level strings and saved texts are mostly ASCII: pass over it eight bytes at a time.
        for (std::uint64_t word = 0; k + 8 <= n; k += 8) {
            std::memcpy(&word, bytes.data() + k, 8);
            // A set top bit means one of the eight bytes is not ASCII; k stays at the start of
            // this word and the byte loop below finds which one.
            if ((word & HIGH_BITS) != 0) break;
        }
        while (k < n && static_cast<unsigned char>(bytes[k]) < 0x80) ++k;
        // SequenceAt reads the byte at k without a bounds check, so k must be below n.
        if (k == n) break;
        const std::size_t length = SequenceAt(bytes, k, ignored);
        if (length == 0) return false;
        k += length;
    }
    return true;
}

std::string ToValidUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t k = 0;
    while (k < bytes.size()) {
        char32_t ignored = 0;
        const std::size_t length = SequenceAt(bytes, k, ignored);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // The broken E2 82 41 gives two U+FFFD and then "A".
            ++k;
        } else {
            out.append(bytes.substr(k, length));
            k += length;
        }
    }
    return out;
}

std::u32string DecodeUtf8(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    std::size_t k = 0;
    while (k < bytes.size()) {
        char32_t codePoint = 0;
        const std::size_t length = SequenceAt(bytes, k, codePoint);
        if (length == 0) {
            out.push_back(REPLACEMENT_CHARACTER);
            ++k;
        } else {
            out.push_back(codePoint);
            k += length;
        }
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = REPLACEMENT_CHARACTER;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) AppendUtf8(out, c);
    return out;
}

}  // namespace vexlo
