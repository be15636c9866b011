// Finding a level string in a text from outside, such as the clipboard: the string alone, or a
// message that holds one among other words.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vexlo {

// Longer texts are not searched: no message around one level comes near this.
inline constexpr std::size_t MAX_SEARCHED_TEXT = 1 << 20;

// The first word of `text` (words split at white space, quotes and brackets) that decodes as a
// level string; none when no word does.
std::optional<std::string> FindLevelString(std::string_view text);

}  // namespace vexlo
