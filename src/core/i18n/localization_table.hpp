// The localization table: its text format and the table built into the game.
//
// The format: one block per key. A line "[key]" opens a block; each following line "code: text"
// gives the text in one language (codes en, fr, de, es, pt, it, ja, in any order). Every block
// has all seven texts, none empty. In a text, "\n" stands for a line break and "\\" for a
// backslash; spaces around a text are dropped. Blank lines and lines starting with '#' are
// skipped. Errors name the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/i18n/localized_text.hpp"
#include "core/util/result.hpp"

namespace vexlo {

struct LocalizationRow {
    std::string key;
    LocalizedText texts;
};

Result<std::vector<LocalizationRow>> ParseLocalizationTable(std::string_view text);

// The table shipped with the game, in file order (parsed once; empty, with the error in the
// developer log, should the shipped file ever fail to parse).
const std::vector<LocalizationRow>& BuiltInLocalizationTable();

}  // namespace vexlo
