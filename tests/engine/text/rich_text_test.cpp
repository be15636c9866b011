// The markup of the game's texts: colour and size spans, nesting, and everything else shown as
// written.
#include <gtest/gtest.h>

#include "core/util/utf8.hpp"
#include "engine/text/rich_text.hpp"

namespace vexlo {
namespace {

// An expected run in plain strings and numbers, so that the cases below stay readable. The parsed
// run has optional fields, which the loop in the test turns into these "none" values.
struct Run {
    std::string text;
    std::string color;  // "" for none, else "#RRGGBB" / "#RRGGBBAA"
    float size = 0;     // 0 for none
};

struct Case {
    const char* name;
    std::string input;
    std::vector<Run> runs;
};

// Turns a colour back into the notation of the markup, in upper case, so "#ff000080" is compared
// as "#FF000080". Adding 0.5 before the cast rounds to the nearest step: 0x80 is stored as 128 /
// 255, and a plain cast could come out as 127.
std::string Hex(const glm::vec4& c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", static_cast<int>(c.r * 255 + 0.5f),
                  static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f));
    std::string text = buffer;
    // Alpha is written just for colours that are not opaque, so an expected "#EF6D7D" also checks
    // that alpha defaulted to 1.
    if (c.a < 1.0f) {
        std::snprintf(buffer, sizeof buffer, "%02X", static_cast<int>(c.a * 255 + 0.5f));
        text += buffer;
    }
    return text;
}

TEST(RichText, ParsesTheSpansOfTheGamesTexts) {
    // Spans nest like a stack: in "a<size=20>b</size>c" inside a red span, b has both red and size
    // 20, and c goes back to red alone. Rejected tags stay in the surrounding text without
    // splitting it, and neighbours of equal style form one run, which is why
    // "a<color=#FFFFFF></color>b" gives the single run "ab".
    const Case cases[] = {
        {"plain", "Let's go!", {{"Let's go!", "", 0}}},
        {"empty", "", {}},
        {"colour span",
         "Welcome to <color=\"#EF6D7D\">VEXLO!</color>",
         {{"Welcome to ", "", 0}, {"VEXLO!", "#EF6D7D", 0}}},
        {"two spans and a line break",
         "WELCOME TO THE <color=\"#FFD500\">PUZZLE EDITOR!</color>\nPLEASE CHOOSE A "
         "<color=\"#76EC00\">CREATOR NAME</color>",
         {{"WELCOME TO THE ", "", 0},
          {"PUZZLE EDITOR!", "#FFD500", 0},
          {"\nPLEASE CHOOSE A ", "", 0},
          {"CREATOR NAME", "#76EC00", 0}}},
        {"unquoted and lower-case hex, with alpha",
         "<color=#ff000080>a</color>",
         {{"a", "#FF000080", 0}}},
        {"size inside colour",
         "<color=\"#FF0000\">a<size=20>b</size>c</color>d",
         {{"a", "#FF0000", 0}, {"b", "#FF0000", 20}, {"c", "#FF0000", 0}, {"d", "", 0}}},
        {"colour inside colour restores the outer one",
         "<color=#FF0000>a<color=#00FF00>b</color>c</color>",
         {{"a", "#FF0000", 0}, {"b", "#00FF00", 0}, {"c", "#FF0000", 0}}},
        {"unclosed span runs to the end",
         "SEE <color=\"#FFD500\">HINTS?",
         {{"SEE ", "", 0}, {"HINTS?", "#FFD500", 0}}},
        {"unknown tags are text", "<b>bold</b>", {{"<b>bold</b>", "", 0}}},
        {"closing tag with nothing open is text", "x</color>y", {{"x</color>y", "", 0}}},
        {"bad colour is text, and so is its closing tag",
         "<color=\"#GG0000\">x</color>",
         {{"<color=\"#GG0000\">x</color>", "", 0}}},
        {"bad or huge size is text",
         "<size=0>x</size><size=big>y<size=inf>z<size=5000>w",
         {{"<size=0>x</size><size=big>y<size=inf>z<size=5000>w", "", 0}}},
        {"angle brackets in prose", "a < b > c", {{"a < b > c", "", 0}}},
        {"a bracket before a tag", "<<color=#FFFFFF>x", {{"<", "", 0}, {"x", "#FFFFFF", 0}}},
        {"unterminated tag", "ok <color=#FFFFFF", {{"ok <color=#FFFFFF", "", 0}}},
        {"empty span leaves no run", "a<color=#FFFFFF></color>b", {{"ab", "", 0}}},
        {"multi-byte text keeps its characters",
         "<color=#EF6D7D>ようこそ</color>！",
         {{"ようこそ", "#EF6D7D", 0}, {"！", "", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto runs = ParseRichText(c.input);
        // The loop below indexes both lists with the same number, so a difference in length must
        // end the test here.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(EncodeUtf8(runs[i].text), c.runs[i].text) << "run " << i;
            EXPECT_EQ(runs[i].color ? Hex(*runs[i].color) : "", c.runs[i].color) << "run " << i;
            // Zero can stand for "no size" because the parser rejects <size=0> and leaves it as
            // text, so a real span never has that size.
            EXPECT_EQ(runs[i].size.value_or(0.0f), c.runs[i].size) << "run " << i;
        }
    }
}

TEST(RichText, StripsMarkupForTheTextAsShown) {
    EXPECT_EQ(
        StripRichText(
            "PUZZLE SENT!\nIT MAY BE ADDED IN THE <color=\"#FFD500\">COMMUNITY</color> PUZZLES"),
        "PUZZLE SENT!\nIT MAY BE ADDED IN THE COMMUNITY PUZZLES");
    // Stripping follows the same rule as parsing: a tag that is not known markup is part of the
    // shown text and stays.
    EXPECT_EQ(StripRichText("<i>as written</i>"), "<i>as written</i>");
}

TEST(RichText, MalformedUtf8ShowsReplacementCharacters) {
    // 0xFF can never occur in UTF-8, and 0xC3 announces a second byte that does not come. The '<'
    // after each of them must still be read as the start of a tag: if the broken byte swallowed
    // it, the colour span would not open or close and the count of runs would change.
    const auto runs = ParseRichText("a\xFF<color=#FFFFFF>\xC3</color>");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, U"a\uFFFD");
    EXPECT_EQ(runs[1].text, U"\uFFFD");
}

}  // namespace
}  // namespace vexlo
