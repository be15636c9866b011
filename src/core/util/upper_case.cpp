/*
 * Upper-cases UTF-8 text one code point at a time: Decode checks and reads a sequence,
 * UpperCodePoint maps it by ranges, and Encode writes the result. Bytes that Decode refuses go to
 * the output unchanged, so malformed input survives the pass. Each mapping yields one code point
 * whose encoding is no longer than its source, so the output never outgrows the reserved size.
 */
#include "core/util/upper_case.hpp"

#include <cstdint>

namespace vexlo {

namespace {

char32_t UpperCodePoint(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0x80) return c;
    // Latin-1: à..þ except ÷; ÿ goes to Latin Extended-A.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131) return U'I';  // dotless i
        if (c == 0x17F) return U'S';  // long s
        // U+0149 is odd and outside the upper-odd ranges, so without this line it would turn into
        // U+0148.
        if (c == 0x130 || c == 0x138 || c == 0x149 || c == 0x178) return c;
        // Pairs are upper-even from Ā to ķ and from Ŋ to ŷ, upper-odd from Ĺ to ň and Ź to ž.
        const bool upperOdd = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool isLower = upperOdd ? (c % 2 == 0) : (c % 2 == 1);
        return isLower ? c - 1 : c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;  // Greek α..ω
    if (c == 0x3C2) return 0x3A3;                                 // final sigma
    if (c == 0x3AC) return 0x386;
    // The accented capitals do not sit at the usual distance of 0x20: U+03AD to U+03AF go to
    // U+0388 to U+038A.
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CA || c == 0x3CB) return c - 0x20;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;    // Cyrillic а..я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;    // ѐ..џ
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;  // full-width ａ..ｚ
    return c;
}

// Decodes one well-formed code point at `at`; returns its length, or 0 for a bad sequence.
std::size_t Decode(std::string_view s, std::size_t at, char32_t& out) {
    const auto b0 = static_cast<unsigned char>(s[at]);
    std::size_t length = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        out = b0;
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        c = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        c = b0 & 0x07;
    } else {
        return 0;
    }
    if (at + length > s.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(s[at + i]);
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    // The smallest value that needs this length refuses overlong forms: E0 80 80 decodes to 0,
    // below 0x800. The upper bound is still needed for four bytes, as F4 90 80 80 gives 0x110000.
    const char32_t minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    out = c;
    return length;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string ToUpperCase(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        char32_t c = 0;
        const std::size_t length = Decode(utf8, at, c);
        // Only one byte is passed over, so decoding resumes at the very next one: in E2 61 the E2
        // is kept and the 61 still becomes "A".
        if (length == 0) {
            out += utf8[at++];
            continue;
        }
        Encode(UpperCodePoint(c), out);
        at += length;
    }
    return out;
}

}  // namespace vexlo
