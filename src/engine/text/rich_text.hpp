// The markup of the game's texts: <color="#RRGGBB">…</color> (also #RRGGBBAA, quotes optional)
// and <size=N>…</size>, nested. A tag that is not one of these, or a closing tag with nothing to
// close, is shown as it is written.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo {

// A stretch of text in one style; unset fields take the widget's own colour and size.
struct RichTextRun {
    std::u32string text;
    std::optional<glm::vec4> color;
    std::optional<float> size;

    friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

// Runs in order; neighbouring runs always differ in style. Malformed UTF-8 shows as U+FFFD.
std::vector<RichTextRun> ParseRichText(std::string_view text);

// The text without its markup, as the player reads it.
std::string StripRichText(std::string_view text);

// "#RRGGBB" or "#RRGGBBAA" as a colour with channels in 0..1.
std::optional<glm::vec4> ParseHexColor(std::string_view text);

}  // namespace vexlo
