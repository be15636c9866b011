// UTF-8 validation for text read from outside, and conversion to and from code points.
#pragma once

#include <string>
#include <string_view>

namespace vexlo {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The bytes with every ill-formed sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view bytes);

inline constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';

// The code points of the bytes; each byte of a malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view bytes);

// The UTF-8 bytes of the code points; surrogates and values past U+10FFFF become U+FFFD.
std::string EncodeUtf8(std::u32string_view codePoints);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace vexlo
