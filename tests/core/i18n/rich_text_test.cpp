/*
 * Checks the parser that cuts a text with colour tags into runs, and the helpers that take the
 * colours or the bare text back out of them. Malformed colour tags are errors with a byte offset,
 * while other angle brackets are ordinary text.
 */
#include "core/i18n/rich_text.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

TEST(RichText, SplitsTextIntoColourRuns) {
    auto runs = ParseRichText(
        "WELCOME TO THE <color=\"#FFD500\">PUZZLE EDITOR!</color>\nPLEASE "
        "<color=\"#76ec00\">NAME</color>");
    ASSERT_TRUE(runs.ok()) << runs.error();
    // An empty colour marks text outside a span. The line break stays in its run, and a colour
    // keeps the case it was written in.
    const std::vector<RichTextRun> expected = {{"WELCOME TO THE ", ""},
                                               {"PUZZLE EDITOR!", "#FFD500"},
                                               {"\nPLEASE ", ""},
                                               {"NAME", "#76ec00"}};
    EXPECT_EQ(runs.value(), expected);
    EXPECT_EQ(SpanColors(runs.value()), (std::vector<std::string>{"#FFD500", "#76ec00"}));
    EXPECT_EQ(PlainText(runs.value()), "WELCOME TO THE PUZZLE EDITOR!\nPLEASE NAME");
}

TEST(RichText, KeepsStrayAnglesAndEmptySpans) {
    auto runs = ParseRichText("a < b <b> <color=\"#EF6D7D80\"></color>:)");
    ASSERT_TRUE(runs.ok()) << runs.error();
    // "<b>" stays literal, eight hex digits are accepted, and a span with no text still yields a
    // run.
    const std::vector<RichTextRun> expected = {{"a < b <b> ", ""}, {"", "#EF6D7D80"}, {":)", ""}};
    EXPECT_EQ(runs.value(), expected);
}

TEST(RichText, RejectsMalformedSpans) {
    // Offsets point at the tag at fault: the opening tag takes 17 bytes and "x" one, so the broken
    // closing tag is at 18.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"<color=#EF6D7D>x</color>", "at byte 0: malformed colour tag"},
        {"<color=\"#EF6D7\">x</color>", "at byte 0: malformed colour tag"},
        {"<color=\"#EF6D7G\">x</color>", "at byte 0: malformed colour tag"},
        {"<color=\"#EF6D7D\"x</color>", "at byte 0: malformed colour tag"},
        {"ab <color=\"#EF6D7D\">x", "at byte 3: colour span never closed"},
        {"x</color>", "at byte 1: closing colour tag without an opening one"},
        {"<color=\"#EF6D7D\">x</color", "at byte 18: malformed closing colour tag"},
        {"<color=\"#EF6D7D\">a<color=\"#FFD500\">b</color></color>",
         "at byte 18: colour span inside"},
    };
    for (const auto& c : cases) {
        auto runs = ParseRichText(c.text);
        ASSERT_FALSE(runs.ok()) << c.text;
        EXPECT_TRUE(runs.error().starts_with(c.error)) << c.text << " -> " << runs.error();
    }
}

}  // namespace
}  // namespace vexlo
