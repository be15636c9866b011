// The markup of localized texts: plain text with colour spans, written
// <color="#EF6D7D">coloured words</color>. Spans do not nest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.hpp"

namespace vexlo {

struct RichTextRun {
    std::string text;
    std::string color;  // "#RRGGBB" as written, or empty for the widget's own colour

    bool operator==(const RichTextRun&) const = default;
};

// Splits a text into runs of one colour each: one run per span (even an empty one) and one per
// stretch of plain text between them. A '<' that starts neither an opening nor a closing colour
// tag is plain text; a malformed or unclosed colour tag, a nested span or a closing tag without
// its opening one is an error naming the byte offset.
Result<std::vector<RichTextRun>> ParseRichText(std::string_view text);

// The colours of the spans of a well-formed text, in order.
std::vector<std::string> SpanColors(const std::vector<RichTextRun>& runs);

// The text without its markup.
std::string PlainText(const std::vector<RichTextRun>& runs);

}  // namespace vexlo
