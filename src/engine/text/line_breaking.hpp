// Where a line may end: after spaces, after a hyphen, and between two characters of Chinese or
// Japanese script, except before closing marks and small kana, after opening brackets and inside a
// katakana word.
#pragma once

namespace vexlo {

bool IsWhitespace(char32_t c);
// Ideographs, kana and full-width forms: text that has no spaces between its words.
bool IsCjk(char32_t c);
// True when a line may end between `before` and `after`.
bool CanBreakBetween(char32_t before, char32_t after);

}  // namespace vexlo
