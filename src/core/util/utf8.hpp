// UTF-8 validation for text read from outside.
#pragma once

#include <string>
#include <string_view>

namespace vexlo {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The bytes with every ill-formed sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view bytes);

}  // namespace vexlo
