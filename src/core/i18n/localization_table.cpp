/*
 * Turns the text form of the table into rows in one forward pass that stops at the first error.
 * The parser cuts off a line, checks and trims it, then takes it as a key line or a text line,
 * while the open block carries the state from line to line. A block is checked for completeness
 * only when the next key line or the end of the input closes it, and only then does its row join
 * the result. The built-in table runs the embedded text through the same parser.
 */
#include "core/i18n/localization_table.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "core/platform/logs.hpp"
#include "core/util/utf8.hpp"
#include "data/embedded.hpp"

namespace vexlo {

namespace {

struct TableCode {
    std::string_view code;
    Language language;
};

// A language's index here is also its index in OpenBlock::seen. The order decides which gap
// CloseBlock reports first: a block lacking both fr and ja is reported for French.
constexpr std::array<TableCode, 7> TABLE_CODES = {{
    {"en", Language::English},
    {"fr", Language::French},
    {"de", Language::German},
    {"es", Language::Spanish},
    {"pt", Language::Portuguese},
    {"it", Language::Italian},
    {"ja", Language::Japanese},
}};

// Strips spaces and tabs and returns a view into the argument, so the argument's characters must
// outlive the result. Blank input returns early because substr would throw for a start at npos.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

Error LineError(std::size_t line, std::string_view message) {
    return Error{"line " + std::to_string(line) + ": " + std::string(message)};
}

Result<std::string> Unescape(std::string_view text, std::size_t line) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\') {
            out += text[at];
            continue;
        }
        // A backslash at the very end has no partner; the '\0' put in its place matches no escape
        // and so ends in the error below.
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        if (next == 'n') {
            out += '\n';
        } else if (next == '\\') {
            out += '\\';
        } else {
            return LineError(line, "unknown escape (only \\n and \\\\ are allowed)");
        }
        // Steps over the escape's second character, which would otherwise be read again: the
        // second of two backslashes would start an escape of its own.
        ++at;
    }
    return out;
}

// Tracks the block being read so that a missing language can be reported at its key line.
struct OpenBlock {
    LocalizationRow row;
    std::size_t line = 0;
    std::array<bool, TABLE_CODES.size()> seen{};
};

Result<Done> CloseBlock(const OpenBlock& block) {
    for (std::size_t i = 0; i < TABLE_CODES.size(); ++i) {
        if (!block.seen[i]) {
            return LineError(block.line, "key \"" + block.row.key + "\" has no " +
                                             std::string(LanguageName(TABLE_CODES[i].language)) +
                                             " text (" + std::string(TABLE_CODES[i].code) + ")");
        }
    }
    return Done{};
}

}  // namespace

Result<std::vector<LocalizationRow>> ParseLocalizationTable(std::string_view text) {
    // Drops a UTF-8 byte order mark, which would otherwise hide the '[' of a key on the first
    // line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<LocalizationRow> rows;
    std::map<std::string, std::size_t, std::less<>> keyLines;
    std::optional<OpenBlock> block;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // A last line without a newline ends at the text's size. For "a\nb" the starts are 0 and
        // 2, then 4, which is past the size of 3 and ends the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Trim leaves '\r' alone, so with CRLF line ends a key line would fail the ']' test and
        // texts would keep the character.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!IsValidUtf8(line)) return LineError(lineNumber, "not valid UTF-8");
        const std::string_view content = Trim(line);
        if (content.empty() || content.front() == '#') continue;

        if (content.front() == '[') {
            // A lone "[" fails here too, so the content has at least two characters when the
            // brackets are cut off.
            if (content.back() != ']') return LineError(lineNumber, "a key line must end with ']'");
            const std::string_view key = content.substr(1, content.size() - 2);
            if (key.empty()) return LineError(lineNumber, "empty key");
            if (Trim(key) != key) return LineError(lineNumber, "spaces around the key");
            if (auto earlier = keyLines.find(key); earlier != keyLines.end()) {
                return LineError(lineNumber, "key \"" + std::string(key) +
                                                 "\" already given on line " +
                                                 std::to_string(earlier->second));
            }
            if (block) {
                if (auto closed = CloseBlock(*block); !closed) return Error{closed.error()};
                rows.push_back(std::move(block->row));
            }
            keyLines.emplace(std::string(key), lineNumber);
            block.emplace();
            block->row.key = std::string(key);
            block->line = lineNumber;
            continue;
        }

        // Only the first colon separates, so "en: Score: 5" gives the code "en" and the text
        // "Score: 5".
        const std::size_t colon = content.find(':');
        if (colon == std::string_view::npos) {
            return LineError(lineNumber, "expected \"[key]\" or \"code: text\"");
        }
        if (!block) return LineError(lineNumber, "text before the first key");
        const std::string_view code = Trim(content.substr(0, colon));
        std::size_t index = 0;
        while (index < TABLE_CODES.size() && TABLE_CODES[index].code != code) ++index;
        if (index == TABLE_CODES.size()) {
            return LineError(lineNumber, "unknown language code \"" + std::string(code) + "\"");
        }
        const Language language = TABLE_CODES[index].language;
        if (block->seen[index]) {
            return LineError(lineNumber, std::string(LanguageName(language)) +
                                             " text given twice for key \"" + block->row.key +
                                             "\"");
        }
        auto unescaped = Unescape(Trim(content.substr(colon + 1)), lineNumber);
        if (!unescaped) return Error{unescaped.error()};
        // Tested after unescaping, so a text made of just the escape for a line break counts as
        // not empty.
        if (unescaped.value().empty()) {
            return LineError(lineNumber, "empty " + std::string(LanguageName(language)) +
                                             " text for key \"" + block->row.key + "\"");
        }
        block->row.texts.TextFor(language) = std::move(unescaped).value();
        block->seen[index] = true;
    }
    // No key line follows the last block, so it is checked and stored here.
    if (block) {
        if (auto closed = CloseBlock(*block); !closed) return Error{closed.error()};
        rows.push_back(std::move(block->row));
    }
    return rows;
}

const std::vector<LocalizationRow>& BuiltInLocalizationTable() {
    // The initializer runs on the first call only; a failed parse is not retried, and the empty
    // table then stays.
    static const std::vector<LocalizationRow> table = [] {
        auto parsed = ParseLocalizationTable(embedded::localization_table);
        if (parsed) return std::move(parsed).value();
        DeveloperLog::LogError("Localization table: " + parsed.error());
        return std::vector<LocalizationRow>();
    }();
    return table;
}

}  // namespace vexlo
