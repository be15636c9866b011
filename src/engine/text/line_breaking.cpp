#include "engine/text/line_breaking.hpp"

#include <algorithm>
#include <string_view>

namespace vexlo {

namespace {

// Characters that must not start a line (Japanese line-breaking rules) ...
constexpr std::u32string_view NO_BREAK_BEFORE =
    U"、。，．・：；？！ー〜～」』）］｝〉》】〕ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ…‥!"
    U"?)]},.:;%";
// ... and characters that must not end one.
constexpr std::u32string_view NO_BREAK_AFTER = U"「『（［｛〈《【〔([{";

// Katakana letters and the long-vowel mark: a run of them is one loanword, kept whole on a line
// as a Latin word is (the middle dot between two such words stays a place to break).
bool IsKatakanaLetter(char32_t c) {
    return (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x30FC && c <= 0x30FF) ||
           (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

}  // namespace

bool IsWhitespace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF)        // radicals, CJK punctuation, kana, ideographs
           || (c >= 0xF900 && c <= 0xFAFF)     // compatibility ideographs
           || (c >= 0xFF00 && c <= 0xFFEF)     // full-width and half-width forms
           || (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

bool CanBreakBetween(char32_t before, char32_t after) {
    if (IsWhitespace(after)) return false;
    if (IsWhitespace(before)) return true;
    if (before == U'-' && !IsCjk(after)) return true;
    if (!IsCjk(before) && !IsCjk(after)) return false;
    if (IsKatakanaLetter(before) && IsKatakanaLetter(after)) return false;
    return NO_BREAK_BEFORE.find(after) == std::u32string_view::npos &&
           NO_BREAK_AFTER.find(before) == std::u32string_view::npos;
}

bool IsStrayTail(std::u32string_view rest) {
    while (!rest.empty() && IsWhitespace(rest.back())) rest.remove_suffix(1);
    if (rest.empty() || !IsCjk(rest.front())) return false;
    const std::u32string_view marks = rest.substr(1);
    return std::all_of(marks.begin(), marks.end(), [](char32_t c) {
        return NO_BREAK_BEFORE.find(c) != std::u32string_view::npos;
    });
}

}  // namespace vexlo
