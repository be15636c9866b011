/*
 * Turns styled runs into positioned glyphs by flattening them to one entry per character, breaking
 * lines greedily, and then shifting every line into the box. LayoutAtScale does all of this for
 * one scale, and the public functions are built on it: auto-shrink bisects the scale, and the snug
 * width bisects the box width. Character indices are shared by the flattened text, the glyphs'
 * `source` and the lines' source ranges, which is how the caret functions map between text and
 * positions.
 */
#include "engine/text/text_layout.hpp"

#include <algorithm>
#include <cmath>

#include "core/util/utf8.hpp"
#include "engine/text/line_breaking.hpp"

namespace vexlo {

namespace {

// Absorbs float rounding, so that text laid out again at its own measured width still fits, as
// SnugWidth needs.
constexpr float FIT_EPSILON = 1e-3f;
// Auto-shrink stops refining the size once the step is this small.
constexpr float SHRINK_RESOLUTION = 0.25f;
// How close SnugWidth comes to the narrowest width, in text units.
constexpr float SNUG_RESOLUTION = 0.5f;

struct StyledChar {
    char32_t c;
    float size;
    std::optional<glm::vec4> color;
};

// A '\r' becomes a space instead of being dropped, so there is one entry for each character of the
// runs. The scale applies to tagged sizes too: at 0.5, a base of 40 gives 20 and a size tag of 60
// gives 30.
std::vector<StyledChar> Flatten(std::span<const RichTextRun> runs, float baseSize,
                                float sizeScale) {
    std::vector<StyledChar> chars;
    for (const RichTextRun& run : runs) {
        const float size = run.size.value_or(baseSize) * sizeScale;
        for (char32_t c : run.text) chars.push_back({c == U'\r' ? U' ' : c, size, run.color});
    }
    return chars;
}

TextLayout LayoutAtScale(const Font& font, std::span<const RichTextRun> runs,
                         const TextLayoutSettings& settings, float sizeScale) {
    const std::vector<StyledChar> chars = Flatten(runs, settings.fontSize, sizeScale);
    const FaceLineMetrics metrics = font.lineMetrics();
    const bool wrapping = settings.wrap && settings.width > 0.0f;
    const float limit = settings.width + FIT_EPSILON;

    TextLayout layout;
    layout.fontSize = settings.fontSize * sizeScale;
    layout.text.reserve(chars.size());
    for (const StyledChar& sc : chars) layout.text.push_back(sc.c);

    // Looked up once for the whole text, because the loop below passes over characters again when
    // a word moves to the next line.
    std::vector<ResolvedGlyph> resolved(chars.size());
    std::vector<float> advances(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        resolved[i] = font.Resolve(chars[i].c);
        advances[i] = font.face(resolved[i].face).Advance(resolved[i].glyph) * chars[i].size;
    }
    // Pairs are kerned only within one face at one size; anything else gets 0, as a pair value
    // belongs to a single face and scales with a single size.
    auto kerning = [&](std::size_t left, std::size_t right) {
        if (resolved[left].face != resolved[right].face || chars[left].size != chars[right].size)
            return 0.0f;
        return font.face(resolved[left].face).Kerning(resolved[left].glyph, resolved[right].glyph) *
               chars[right].size;
    };

    // The text from `from` to the end of its paragraph.
    auto paragraphFrom = [&](std::size_t from) {
        std::u32string_view rest(layout.text);
        rest.remove_prefix(from);
        return rest.substr(0, rest.find(U'\n'));
    };

    // Set when a line had to end where no break was allowed; it makes the layout count as not
    // fitting.
    bool cutWord = false;
    std::size_t start = 0;
    while (true) {
        // Find where this line ends and where the next one starts.
        std::size_t end = start;
        float pen = 0.0f;
        std::size_t lastBreak = 0;
        std::size_t previousBreak = 0;
        bool hardBreak = false;
        // Pen positions relative to the line start. Breaking back to an earlier place leaves
        // surplus entries at the end, which the glyph loop doesn't read.
        std::vector<float> pens;
        for (; end < chars.size(); ++end) {
            const char32_t c = chars[end].c;
            if (c == U'\n') {
                hardBreak = true;
                break;
            }
            const float kern = end > start ? kerning(end - 1, end) : 0.0f;
            const float x = pen + kern;
            // Whitespace may run past the limit, so spaces at a line's end never force a wrap.
            // Requiring end > start gives each wrapped line at least one character, without which
            // a box narrower than one glyph would loop forever.
            if (wrapping && !IsWhitespace(c) && end > start && x + advances[end] > limit) {
                // With a break allowed after the space, "ab cd" at 10 per character in a width of
                // 45 overflows at 'd' (40 + 10). The line then ends at index 3, and "cd" is
                // measured afresh on the next.
                if (lastBreak > start) {
                    end = lastBreak;
                    // When the rest of the paragraph would be a stray tail, the line gives up one
                    // more piece so that the tail has company. This needs an earlier break on the
                    // same line.
                    if (previousBreak > start && IsStrayTail(paragraphFrom(end))) {
                        end = previousBreak;
                    }
                } else {
                    cutWord = true;
                }
                break;
            }
            pens.push_back(x);
            pen = x + advances[end];
            // Recorded only once `c` is placed, so the text up to a remembered break is known to
            // fit, apart from trailing whitespace.
            if (end + 1 < chars.size() && CanBreakBetween(c, chars[end + 1].c)) {
                previousBreak = lastBreak;
                lastBreak = end + 1;
            }
        }

        TextLine line;
        line.firstGlyph = layout.glyphs.size();
        line.sourceBegin = start;
        line.sourceEnd = end;
        float maxSize = 0.0f;
        for (std::size_t i = start; i < end; ++i) {
            const bool visible = !IsWhitespace(chars[i].c);
            layout.glyphs.push_back({chars[i].c,
                                     resolved[i],
                                     i,
                                     {pens[i - start], 0.0f},
                                     chars[i].size,
                                     advances[i],
                                     chars[i].color,
                                     visible});
            maxSize = std::max(maxSize, chars[i].size);
            // Overwritten by each visible glyph, so trailing spaces drop out while leading and
            // inner ones count.
            if (visible) line.width = pens[i - start] + advances[i];
        }
        line.glyphCount = layout.glyphs.size() - line.firstGlyph;
        // The distance between pens includes the kerning. The last glyph has no successor on its
        // line and keeps its own advance.
        for (std::size_t g = line.firstGlyph; g + 1 < layout.glyphs.size(); ++g) {
            layout.glyphs[g].advance = layout.glyphs[g + 1].pen.x - layout.glyphs[g].pen.x;
        }
        // For a line without characters, `end` is its '\n', or one past the text after a final
        // '\n', hence the clamp to the last character.
        if (maxSize == 0.0f) {
            // An empty line takes the size of the style it sits in.
            const std::size_t at = std::min(end, chars.size() - (chars.empty() ? 0 : 1));
            maxSize = chars.empty() ? settings.fontSize * sizeScale : chars[at].size;
        }
        line.ascent = metrics.ascender * maxSize;
        line.descent = -metrics.descender * maxSize;
        if (layout.lines.empty()) {
            line.baseline = line.ascent;
        } else {
            // The step down uses this line's own largest size: a line height of 1.2 at size 40 and
            // spacing 1 gives 48.
            line.baseline =
                layout.lines.back().baseline + metrics.lineHeight * maxSize * settings.lineSpacing;
        }
        layout.lines.push_back(line);

        // The '\n' is skipped and gets no glyph. After a final '\n' the loop runs once more and
        // adds an empty line, where a caret can stand.
        if (hardBreak) {
            start = end + 1;
            continue;
        }
        if (end >= chars.size()) break;
        start = end;
    }

    // Must be taken before the baselines are shifted by `top` below.
    const float textHeight = layout.lines.back().baseline + layout.lines.back().descent;
    float widest = 0.0f;
    for (const TextLine& line : layout.lines) widest = std::max(widest, line.width);
    float top = 0.0f;
    // A text 40 high in a box of 100 starts at 30. If it is taller than the box, `top` turns
    // negative and it sticks out equally at both ends.
    if (settings.vertical == VerticalAlignment::Middle) top = (settings.height - textHeight) * 0.5f;
    if (settings.vertical == VerticalAlignment::Bottom) top = settings.height - textHeight;
    float left = settings.width;
    for (TextLine& line : layout.lines) {
        if (settings.horizontal == HorizontalAlignment::Center)
            line.x = (settings.width - line.width) * 0.5f;
        if (settings.horizontal == HorizontalAlignment::Right) line.x = settings.width - line.width;
        line.baseline += top;
        left = std::min(left, line.x);
        for (std::size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            // Until here pens were relative to their line's start and baseline; this moves them
            // into box space.
            layout.glyphs[g].pen += glm::vec2(line.x, line.baseline);
        }
    }
    layout.origin = {left, top};
    layout.size = {widest, textHeight};
    layout.fits = !cutWord && (settings.width <= 0.0f || widest <= limit) &&
                  (settings.height <= 0.0f || textHeight <= settings.height + FIT_EPSILON);
    return layout;
}

}  // namespace

// The last line beginning at or before `index` wins, so at a soft wrap the caret stands at the
// start of the next line. With no glyph at or after `index`, it stands behind the line's last one.
// There must be at least one line.
CaretPlace TextLayout::Caret(std::size_t index) const {
    index = std::min(index, text.size());
    const TextLine* line = &lines.front();
    for (const TextLine& candidate : lines) {
        if (candidate.sourceBegin <= index) line = &candidate;
    }
    float x = line->x;
    for (std::size_t g = line->firstGlyph; g < line->firstGlyph + line->glyphCount; ++g) {
        const PlacedGlyph& glyph = glyphs[g];
        if (glyph.source >= index) {
            x = glyph.pen.x;
            break;
        }
        x = glyph.pen.x + glyph.advance;
    }
    return {x, line->baseline - line->ascent, line->baseline + line->descent};
}

// Points above the text take the first line, points below it the last, and a gap between lines
// belongs to the upper one.
std::size_t TextLayout::IndexAt(glm::vec2 point) const {
    const TextLine* line = &lines.front();
    for (const TextLine& candidate : lines) {
        if (point.y >= candidate.baseline - candidate.ascent) line = &candidate;
    }
    for (std::size_t g = line->firstGlyph; g < line->firstGlyph + line->glyphCount; ++g) {
        const PlacedGlyph& glyph = glyphs[g];
        // Left of a glyph's middle means before it: a glyph at 20 with advance 10 is chosen for x
        // below 25.
        if (point.x < glyph.pen.x + glyph.advance * 0.5f) return glyph.source;
    }
    return line->sourceEnd;
}

TextLayout LayoutText(const Font& font, std::span<const RichTextRun> runs,
                      const TextLayoutSettings& settings) {
    TextLayout layout = LayoutAtScale(font, runs, settings, 1.0f);
    if (!settings.autoShrink || layout.fits || settings.fontSize <= settings.minFontSize)
        return layout;
    // Fitting only gets easier as the size drops, so bisect between the smallest and the asked
    // size.
    float low = settings.minFontSize;
    float high = settings.fontSize;
    // If even the smallest size fails, that layout is returned with `fits` false. Otherwise `best`
    // holds the layout at `low`, which is known to fit. From 10 to 40 the loop halves the range
    // seven times, with a full layout each time.
    TextLayout best = LayoutAtScale(font, runs, settings, low / settings.fontSize);
    if (!best.fits) return best;
    while (high - low > SHRINK_RESOLUTION) {
        const float middle = (low + high) * 0.5f;
        TextLayout candidate = LayoutAtScale(font, runs, settings, middle / settings.fontSize);
        if (candidate.fits) {
            low = middle;
            best = std::move(candidate);
        } else {
            high = middle;
        }
    }
    return best;
}

TextLayout LayoutText(const Font& font, std::string_view richText,
                      const TextLayoutSettings& settings) {
    const std::vector<RichTextRun> runs = ParseRichText(richText);
    return LayoutText(font, runs, settings);
}

TextLayout LayoutPlainText(const Font& font, std::u32string_view text,
                           const TextLayoutSettings& settings) {
    const RichTextRun run{std::u32string(text), std::nullopt, std::nullopt};
    return LayoutText(font, std::span<const RichTextRun>(&run, 1), settings);
}

glm::vec2 MeasureText(const Font& font, std::string_view richText, float fontSize,
                      float lineSpacing, float maxWidth) {
    TextLayoutSettings settings;
    settings.fontSize = fontSize;
    settings.lineSpacing = lineSpacing;
    settings.width = maxWidth;
    return LayoutText(font, richText, settings).size;
}

float SnugWidth(const Font& font, std::string_view richText, float fontSize, float lineSpacing,
                float maxWidth) {
    const std::vector<RichTextRun> runs = ParseRichText(richText);
    TextLayoutSettings settings;
    settings.fontSize = fontSize;
    settings.lineSpacing = lineSpacing;
    settings.width = maxWidth;
    const TextLayout widest = LayoutText(font, runs, settings);
    // Changes the captured settings, so the width must be set again after the search. Comparing
    // `fits` as well rejects widths that keep the line count only by cutting a word.
    const auto asGood = [&](float width) {
        settings.width = width;
        const TextLayout layout = LayoutText(font, runs, settings);
        return layout.lines.size() <= widest.lines.size() && layout.fits == widest.fits;
    };
    // The line count only grows as the width shrinks, so bisect down from the widest line.
    float high = widest.size.x;
    float low = 0.0f;
    while (high - low > SNUG_RESOLUTION) {
        const float middle = (low + high) * 0.5f;
        if (asGood(middle)) {
            high = middle;
        } else {
            low = middle;
        }
    }
    // `high` is the narrowest width known to be good, but the lines may not fill it, so the
    // measured extent is returned.
    settings.width = high;
    return LayoutText(font, runs, settings).size.x;
}

}  // namespace vexlo
