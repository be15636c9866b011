// Lays out rich text in a box from glyph metrics alone: lines, wrapping, alignment, line spacing
// and optional shrinking to fit. No window is needed; widgets and tests share this one path.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.hpp"
#include "engine/text/rich_text.hpp"

namespace vexlo {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextLayoutSettings {
    float fontSize = 40.0f;    // em size, in the caller's units
    float lineSpacing = 1.0f;  // multiplier of the font's line height
    // The box; a width or height of 0 is unbounded (nothing wraps, and alignment is about 0).
    float width = 0.0f;
    float height = 0.0f;
    bool wrap = true;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    // When the text does not fit the box at `fontSize`, the largest size down to `minFontSize`
    // that fits is used instead (size tags shrink in proportion).
    bool autoShrink = false;
    float minFontSize = 10.0f;
};

// Box space: x to the right from the box's left edge, y downwards from its top edge.
struct PlacedGlyph {
    char32_t codePoint = 0;
    ResolvedGlyph glyph;
    std::size_t source = 0;  // index of the character in TextLayout::text
    glm::vec2 pen{0.0f};     // the glyph's origin on the baseline
    float size = 0.0f;
    float advance = 0.0f;  // including the kerning before the next glyph
    std::optional<glm::vec4> color;
    bool visible = true;  // false for spaces
};

struct TextLine {
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
    std::size_t sourceBegin = 0;  // the line's characters, trailing spaces included
    std::size_t sourceEnd = 0;
    float x = 0.0f;      // left edge after alignment
    float width = 0.0f;  // without trailing spaces
    float baseline = 0.0f;
    float ascent = 0.0f;   // above the baseline
    float descent = 0.0f;  // below the baseline
};

// Where a text caret stands: a vertical bar from `top` to `bottom` at `x`, box space.
struct CaretPlace {
    float x = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

struct TextLayout {
    std::u32string text;  // the text as shown, without markup
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;  // at least one, even for an empty text
    float fontSize = 0.0f;        // the size used
    glm::vec2 origin{0.0f};       // top-left of the text's extent, box space
    glm::vec2 size{0.0f};         // widest line by top of the first line to bottom of the last
    bool fits = true;             // inside the box, no word cut in the middle

    // The caret before character `index` (index == text.size() is the end of the text).
    CaretPlace Caret(std::size_t index) const;
    // The character index nearest to a point, for placing the caret under a tap.
    std::size_t IndexAt(glm::vec2 point) const;
};

TextLayout LayoutText(const Font& font, std::span<const RichTextRun> runs,
                      const TextLayoutSettings& settings);
TextLayout LayoutText(const Font& font, std::string_view richText,
                      const TextLayoutSettings& settings);
// Text without markup (the contents of a text field).
TextLayout LayoutPlainText(const Font& font, std::u32string_view text,
                           const TextLayoutSettings& settings);

// The extent a text needs at a size, wrapped at `maxWidth` when that is above 0.
glm::vec2 MeasureText(const Font& font, std::string_view richText, float fontSize,
                      float lineSpacing = 1.0f, float maxWidth = 0.0f);
// The narrowest width, up to `maxWidth`, that wraps a text into no more lines than `maxWidth`
// does: its lines come out even, and a text that fits on one line keeps its own width.
float SnugWidth(const Font& font, std::string_view richText, float fontSize, float lineSpacing,
                float maxWidth);

}  // namespace vexlo
