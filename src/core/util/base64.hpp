// Base64 with the standard alphabet ("+", "/") and "=" padding, no line breaks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexlo {

std::string Base64Encode(std::string_view bytes);

// None when the text holds a character outside the alphabet, misplaced padding or a length that
// no encoder produces.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace vexlo
