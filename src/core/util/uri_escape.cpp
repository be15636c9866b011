/*
 * Escapes text byte by byte, so a character of several UTF-8 bytes yields several escapes: C3 A9
 * becomes "%C3%A9".
 */
#include "core/util/uri_escape.hpp"

namespace vexlo {

std::string EscapeUriComponent(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Where char is signed, a byte above 0x7F would otherwise give a negative index into HEX.
        const auto b = static_cast<unsigned char>(ch);
        const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                                (b >= '0' && b <= '9') || b == '-' || b == '.' || b == '_' ||
                                b == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += HEX[b >> 4];
            out += HEX[b & 0x0F];
        }
    }
    return out;
}

}  // namespace vexlo
