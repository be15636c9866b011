// Upper-casing of display texts (titles and author names shown on level tiles).
#pragma once

#include <string>
#include <string_view>

namespace vexlo {

// Upper case of a UTF-8 text for the Latin letters of the game's languages (ASCII, Latin-1 and
// Latin Extended-A); other characters, and bytes that are not valid UTF-8, are kept as they are.
std::string ToUpperText(std::string_view text);

}  // namespace vexlo
