/*
 * Guards both the content of the embedded localization table and the parser that reads it. The
 * shipped-table tests parse the embedded data afresh, compare its English with a separate fixture,
 * then use that English as the model for the markup, line breaks and capitals of each translation.
 * The format tests feed small handwritten tables to the same parser and check the decoded texts or
 * the reported line. Adding or rewording a key therefore means changing the fixture as well.
 */
#include "core/i18n/localization_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/i18n/rich_text.hpp"
#include "core/util/upper_case.hpp"
#include "data/embedded.hpp"

namespace vexlo {
namespace {

// English is left out because it is the reference the others are compared with.
constexpr std::array<Language, 6> TRANSLATIONS = {Language::French,  Language::German,
                                                  Language::Spanish, Language::Portuguese,
                                                  Language::Italian, Language::Japanese};

// The expected English of every key, written down apart from the table so that an edit of the
// table cannot change both.
std::vector<std::pair<std::string, std::string>> ExpectedEnglish() {
    std::ifstream file(std::string(VEXLO_TEST_DATA_DIR) + "/i18n/english_texts.tsv");
    // ASSERT_TRUE cannot be used in a function that returns a value. With the file missing the
    // result is empty, and the key comparison fails as well.
    EXPECT_TRUE(file) << "missing fixture i18n/english_texts.tsv";
    std::vector<std::pair<std::string, std::string>> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#') continue;
        // The key ends at the first tab, so a text may contain further tabs. On a line without
        // one, npos + 1 wraps to 0 and the whole line serves as both key and text.
        const std::size_t tab = line.find('\t');
        std::string text = line.substr(tab + 1);
        // The fixture writes a line break as a backslash and an n. Each pair shrinks to one
        // character, so searching again from the same position skips nothing.
        for (std::size_t at = text.find("\\n"); at != std::string::npos;
             at = text.find("\\n", at)) {
            text.replace(at, 2, "\n");
        }
        rows.emplace_back(line.substr(0, tab), text);
    }
    return rows;
}

std::vector<LocalizationRow> ShippedTable() {
    auto table = ParseLocalizationTable(embedded::localization_table);
    EXPECT_TRUE(table.ok()) << table.error();
    // After a parse failure the callers get an empty table, so value() is not called on an error.
    return table.ok() ? table.value() : std::vector<LocalizationRow>();
}

std::size_t LineBreaks(const std::string& text) {
    return std::ranges::count(text, '\n');
}

// Sorted because word order differs between languages, so a translation may place its coloured
// spans in another order. A parse error takes the place of the colours and so appears in the
// failure message.
std::vector<std::string> SortedSpanColors(const std::string& text) {
    auto runs = ParseRichText(text);
    if (!runs) return {"malformed: " + runs.error()};
    auto colors = SpanColors(runs.value());
    std::ranges::sort(colors);
    return colors;
}

// The tags are removed first, since the lower-case "color" in them would make any coloured text
// fail.
bool IsInCapitals(const std::string& text) {
    auto runs = ParseRichText(text);
    const std::string plain = runs ? PlainText(runs.value()) : text;
    return ToUpperCase(plain) == plain;
}

// A text without letters equals its own upper case and would pass as capitals, so this is asked
// first. ASCII is enough because it is applied to the English text.
bool HasLetters(const std::string& text) {
    return std::ranges::any_of(
        text, [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

TEST(ShippedLocalizationTable, HasTheExpectedKeysInOrderWithTheirEnglishText) {
    const auto table = ShippedTable();
    const auto expected = ExpectedEnglish();
    std::vector<std::string> keys;
    for (const auto& row : table) keys.push_back(row.key);
    std::vector<std::string> expectedKeys;
    for (const auto& [key, text] : expected) expectedKeys.push_back(key);
    // Must stop the test on a mismatch: equal key lists also guarantee equal sizes, which the
    // shared index below relies on.
    ASSERT_EQ(keys, expectedKeys);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].texts.text_EN, expected[i].second) << "key " << table[i].key;
    }
}

TEST(ShippedLocalizationTable, EveryTranslationKeepsTheMarkupOfTheEnglishText) {
    for (const auto& row : ShippedTable()) {
        const std::string& english = row.texts.text_EN;
        const auto englishColors = SortedSpanColors(english);
        for (const Language language : TRANSLATIONS) {
            SCOPED_TRACE("key \"" + row.key + "\", " + std::string(LanguageName(language)));
            const std::string& text = row.texts.TextFor(language);
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(SortedSpanColors(text), englishColors) << text;
            if (language == Language::Japanese) {
                // Japanese may need extra line breaks but may not drop any; the other languages
                // must match the English count exactly.
                EXPECT_GE(LineBreaks(text), LineBreaks(english)) << text;
            } else {
                EXPECT_EQ(LineBreaks(text), LineBreaks(english)) << text;
                if (HasLetters(english) && IsInCapitals(english)) {
                    EXPECT_TRUE(IsInCapitals(text)) << text;
                }
            }
            const bool greeting = row.key == "Editor - 1";
            // The placeholder has to appear in every translation of the greeting and in no other
            // row, where it would be shown to the player unreplaced.
            EXPECT_EQ(text.find("LEVEL_CREATOR") != std::string::npos, greeting) << text;
        }
    }
}

TEST(ShippedLocalizationTable, FrenchKeepsItsPunctuationOnTheWordBeforeIt) {
    for (const auto& row : ShippedTable()) {
        const std::string& text = row.texts.text_FR;
        // An ordinary space would let the line wrap just before the mark. The no-break space
        // U+00A0 passes, because its UTF-8 bytes C2 A0 contain no plain space.
        EXPECT_EQ(text.find(" !"), std::string::npos) << row.key << ": " << text;
        EXPECT_EQ(text.find(" ?"), std::string::npos) << row.key << ": " << text;
    }
}

TEST(ShippedLocalizationTable, IsWhatTheGameLoads) {
    const auto& builtIn = BuiltInLocalizationTable();
    const auto parsed = ShippedTable();
    ASSERT_EQ(builtIn.size(), parsed.size());
    EXPECT_EQ(builtIn.front().texts.text_JA, parsed.front().texts.text_JA);
}

// A complete block of key `key` whose texts are the language codes.
std::string Block(const std::string& key) {
    return "[" + key + "]\nen: en\nfr: fr\nde: de\nes: es\npt: pt\nit: it\nja: ja\n";
}

TEST(LocalizationTableFormat, ReadsEscapesCommentsAndAnyLanguageOrder) {
    // Mixes a byte order mark, CRLF and LF endings, a blank line, padding around a value and
    // Japanese ahead of English. The C++ literal "\\\\" is two backslashes in the table and one in
    // the parsed text.
    const std::string text =
        "\xEF\xBB\xBF# comment\r\n"
        "\r\n"
        "[Two lines]\r\n"
        "  ja:   一\\n二  \r\n"
        "en: one\\ntwo: \\\\ <color=\"#FFD500\">x</color>\r\n"
        "fr: un\xC2\xA0!\nde: eins\nes: uno\npt: um\nit: uno\n" +
        Block("Second");
    auto table = ParseLocalizationTable(text);
    ASSERT_TRUE(table.ok()) << table.error();
    ASSERT_EQ(table.value().size(), 2u);
    const LocalizedText& row = table.value()[0].texts;
    EXPECT_EQ(table.value()[0].key, "Two lines");
    EXPECT_EQ(row.text_EN, "one\ntwo: \\ <color=\"#FFD500\">x</color>");
    EXPECT_EQ(row.text_JA, "一\n二");
    EXPECT_EQ(row.text_FR, "un\xC2\xA0!");
    EXPECT_EQ(row.text_GE, "eins");
    EXPECT_EQ(table.value()[1].texts.text_PO, "pt");
}

TEST(LocalizationTableFormat, ReportsMalformedFilesWithTheLine) {
    const std::string block = Block("A");  // lines 1 to 8
    const struct {
        std::string name;
        std::string text;
        std::string error;
    } cases[] = {
        {"text before any key", "# notes\nen: hello\n", "line 2: text before the first key"},
        {"line that is neither", block + "hello\n", "line 9: expected"},
        {"unclosed key", "[A\n", "line 1: a key line must end with ']'"},
        {"empty key", "[]\n", "line 1: empty key"},
        {"spaces around key", "[ A]\n", "line 1: spaces around the key"},
        {"unknown language", "[A]\nen: a\nnl: a\n", "line 3: unknown language code \"nl\""},
        {"language twice", "[A]\nen: a\nfr: b\nen: c\n", "line 4: English text given twice"},
        {"empty text", "[A]\nen: a\nfr:   \n", "line 3: empty French text for key \"A\""},
        {"unknown escape", "[A]\nen: a\\tb\n", "line 2: unknown escape"},
        {"backslash at the end", "[A]\nen: a\\\n", "line 2: unknown escape"},
        {"missing language", "[A]\nen: a\nfr: a\nde: a\nes: a\npt: a\nit: a\n" + Block("B"),
         "line 1: key \"A\" has no Japanese text (ja)"},
        {"missing language in the last block", block + "[B]\nen: b\n",
         "line 9: key \"B\" has no French"},
        {"duplicate key", block + "\n" + block, "line 10: key \"A\" already given on line 1"},
        {"invalid UTF-8", block + "[B]\nen: caf\xC3\n", "line 10: not valid UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = ParseLocalizationTable(c.text);
        ASSERT_FALSE(table.ok());
        EXPECT_TRUE(table.error().starts_with(c.error)) << table.error();
    }
}

}  // namespace
}  // namespace vexlo
