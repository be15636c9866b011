/*
 * Lays out a text widget's string and turns the placed glyphs into quads of a draw list.
 * Text::Draw takes its layout from layout(), which builds a new one only when the key of its
 * inputs differs from the stored key, and passes it to DrawTextLayout. That free function needs no
 * widget, just a layout, a font and a paint. Outline widths and shadow softness come in canvas
 * units and are turned into distance-field units for each glyph's own size.
 */
#include "engine/ui/text.hpp"

#include <algorithm>

#include "core/util/utf8.hpp"
#include "engine/text/glyph_atlas.hpp"
#include "engine/ui/draw_list.hpp"

namespace vexlo::ui {

namespace {

// Distance-field value units per atlas pixel (the field spans 127 steps of 255 over the spread).
constexpr float FIELD_PER_ATLAS_PIXEL = 127.0f / (255.0f * static_cast<float>(SDF_SPREAD_PIXELS));
// The field reaches only this far outside the outline.
constexpr float MAX_FIELD_REACH = 0.45f;

// Goes by way of atlas pixels: a glyph drawn at SDF_EM_PIXELS canvas units has one atlas pixel per
// unit, and at twice that size the same width covers half as many. The floor of 1e-3 keeps a zero
// size from dividing by zero.
float FieldUnits(float canvasUnits, float glyphSize) {
    const float atlasPixels =
        canvasUnits * static_cast<float>(SDF_EM_PIXELS) / std::max(glyphSize, 1e-3f);
    return std::min(atlasPixels * FIELD_PER_ATLAS_PIXEL, MAX_FIELD_REACH);
}

}  // namespace

// Positional, so the order must stay that of LayoutKey's fields. A new setting that layout() reads
// has to join both, or changing it would leave the stale layout in place.
Text::LayoutKey Text::CurrentKey() const {
    return {text,       font,     fontSize, lineSpacing, minFontSize, size(),
            horizontal, vertical, wrap,     autoShrink,  richText};
}

const TextLayout& Text::layout() const {
    LayoutKey key = CurrentKey();
    if (!cachedKey_ || !(*cachedKey_ == key)) {
        if (font != nullptr) {
            TextLayoutSettings settings;
            settings.fontSize = fontSize;
            settings.lineSpacing = lineSpacing;
            settings.width = size().x;
            settings.height = size().y;
            settings.wrap = wrap;
            settings.horizontal = horizontal;
            settings.vertical = vertical;
            settings.autoShrink = autoShrink;
            settings.minFontSize = minFontSize;
            cached_ = richText ? LayoutText(*font, text, settings)
                               : LayoutPlainText(*font, DecodeUtf8(text), settings);
        } else {
            cached_ = TextLayout{};
        }
        // Stored after the layout is built, so an exception on the way leaves the old key with the
        // old layout.
        cachedKey_ = std::move(key);
    }
    return cached_;
}

// Measures afresh on each call, since the cached layout was made for the widget's own width.
// autoShrink is not passed on, so the plain-text result is for the full fontSize.
glm::vec2 Text::PreferredSize(float maxWidth) const {
    if (font == nullptr) return glm::vec2(0.0f);
    if (richText) return MeasureText(*font, text, fontSize, lineSpacing, maxWidth);
    TextLayoutSettings settings;
    settings.fontSize = fontSize;
    settings.lineSpacing = lineSpacing;
    settings.width = maxWidth;
    return LayoutPlainText(*font, DecodeUtf8(text), settings).size;
}

std::string Text::shownText() const {
    return richText ? StripRichText(text) : text;
}

void Text::Draw(DrawContext& context) const {
    if (font == nullptr || text.empty()) return;
    DrawTextLayout(context, worldMatrix(), *font, layout(), {localMin().x, localMax().y},
                   {color, outline, shadow});
}

void DrawTextLayout(DrawContext& context, const glm::mat4& world, const Font& font,
                    const TextLayout& layout, glm::vec2 boxTopLeft, const TextPaint& paint) {
    auto pass = [&](bool shadowPass) {
        for (const PlacedGlyph& glyph : layout.glyphs) {
            if (!glyph.visible) continue;
            const AtlasGlyph& picture =
                context.atlas.Get(font.face(glyph.glyph.face), glyph.glyph.glyph);
            if (picture.width == 0) continue;
            // Atlas pictures are made at SDF_EM_PIXELS per em, so a glyph of twice that size
            // doubles them: 10 pixels become 20 units.
            const float scale = glyph.size / static_cast<float>(SDF_EM_PIXELS);
            const float left = glyph.pen.x + static_cast<float>(picture.left) * scale;
            // Layout y grows downward from the box's top, local y upward. With pen.y 50,
            // picture.top 30, height 40 and scale 1, the glyph spans 20 to 60 below the top; for a
            // box top at 100 that is 40 to 80.
            const float top = glyph.pen.y - static_cast<float>(picture.top) * scale;
            glm::vec2 min{boxTopLeft.x + left,
                          boxTopLeft.y - (top + static_cast<float>(picture.height) * scale)};
            glm::vec2 max{boxTopLeft.x + left + static_cast<float>(picture.width) * scale,
                          boxTopLeft.y - top};
            const glm::vec2 atlasMin{static_cast<float>(picture.x), static_cast<float>(picture.y)};
            const glm::vec2 atlasMax = atlasMin + glm::vec2(static_cast<float>(picture.width),
                                                            static_cast<float>(picture.height));

            glm::vec4 colour = paint.color;
            // A span's colour replaces the text's, but the alphas multiply, so fading the text
            // fades its coloured words too.
            if (glyph.color)
                colour = glm::vec4(glm::vec3(*glyph.color), glyph.color->a * paint.color.a);
            GlyphStyle style;
            if (shadowPass) {
                min += paint.shadow->offset;
                max += paint.shadow->offset;
                style.color = paint.shadow->color * glm::vec4(1, 1, 1, colour.a);
                style.softness = FieldUnits(paint.shadow->softness, glyph.size);
                // The shadow is widened by the outline to match the outlined glyph, and both its
                // colours are equal so no seam shows between them.
                if (paint.outline) style.outline = FieldUnits(paint.outline->width, glyph.size);
                style.outlineColor = style.color;
            } else {
                style.color = colour;
                if (paint.outline) {
                    style.outline = FieldUnits(paint.outline->width, glyph.size);
                    style.outlineColor = paint.outline->color * glm::vec4(1, 1, 1, colour.a);
                }
            }
            context.list.AddGlyph(world, min, max, atlasMin, atlasMax, style, context.alpha);
        }
    };
    // The whole shadow pass comes first, so no glyph's shadow falls on its neighbour.
    if (paint.shadow) pass(true);
    pass(false);
}

}  // namespace vexlo::ui
