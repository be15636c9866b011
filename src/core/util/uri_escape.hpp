// Percent-encoding of text placed inside a URI.
#pragma once

#include <string>
#include <string_view>

namespace vexlo {

// Every byte but the unreserved characters (letters, digits, "-", ".", "_", "~") becomes %XX, so
// spaces read "%20" and any "&", "?" or "#" in the text cannot change the URI's structure.
std::string EscapeUriComponent(std::string_view text);

}  // namespace vexlo
