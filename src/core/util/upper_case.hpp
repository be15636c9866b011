// Upper-casing of player-typed UTF-8 text (names, titles) without a locale library.
#pragma once

#include <string>
#include <string_view>

namespace vexlo {

// Upper-cases ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic and full-width Latin letters;
// everything else (ß, CJK, emoji, bytes that are not valid UTF-8) is kept as it is.
std::string ToUpperCase(std::string_view utf8);

}  // namespace vexlo
