#include "core/util/utf8.hpp"

#include <cstdint>

namespace vexlo {

namespace {

// Length of the well-formed sequence starting at bytes[k], or 0 when none starts there.
std::size_t SequenceLength(std::string_view bytes, std::size_t k) {
    auto at = [&](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
    const unsigned char b0 = at(k);
    if (b0 < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) low = 0xA0;   // no overlong forms
        if (b0 == 0xED) high = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (k + length > bytes.size()) return 0;
    const unsigned char b1 = at(k + 1);
    if (b1 < low || b1 > high) return 0;
    for (std::size_t m = 2; m < length; ++m) {
        if ((at(k + m) & 0xC0) != 0x80) return 0;
    }
    return length;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    std::size_t k = 0;
    while (k < bytes.size()) {
        if (static_cast<unsigned char>(bytes[k]) < 0x80) {
            ++k;
            continue;
        }
        const std::size_t length = SequenceLength(bytes, k);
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
        const std::size_t length = SequenceLength(bytes, k);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++k;
        } else {
            out.append(bytes.substr(k, length));
            k += length;
        }
    }
    return out;
}

}  // namespace vexlo
