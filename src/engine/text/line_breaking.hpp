// Where a line may end: after spaces, after a hyphen, and between two characters of Chinese or
// Japanese script, except before closing marks and small kana, after opening brackets and inside a
// katakana word; and never so that a paragraph ends on one stray character.
#pragma once

#include <string_view>

namespace vexlo {

bool IsWhitespace(char32_t c);
// Ideographs, kana and full-width forms: text that has no spaces between its words.
bool IsCjk(char32_t c);
// True when a line may end between `before` and `after`.
bool CanBreakBetween(char32_t before, char32_t after);
// True when `rest`, the text a line break would carry down to the end of its paragraph, is a
// stray tail: one Chinese or Japanese character with nothing after it but closing marks, as "そ！"
// split off "ようこそ！". Such a break moves back to the one before it.
bool IsStrayTail(std::u32string_view rest);

}  // namespace vexlo
