/*
 * Paints laid-out text by first merging the glyphs' distance fields into one grid for the whole
 * picture, then colouring each pixel from that grid. Shadow, outline and fill all read the same
 * distances with different thresholds, so the glyphs are sampled once however many layers are
 * drawn. The grid and the image share their size and row order, and the layout box is inset so
 * that outline and shadow have room around the letters.
 */
#include "game/art/text_picture.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/text/text_layout.hpp"
#include "engine/text/typeface.hpp"

namespace vexlo::art {

namespace {

// How far inside the letters each pixel is, in picture pixels (negative outside), up to a few
// pixels either side of the outline.
std::vector<float> InsideDistance(const Font& font, const TextLayout& layout, glm::vec2 offset,
                                  int width, int height, float reach) {
    // Pixels that no glyph bitmap touches keep -reach, meaning far outside.
    std::vector<float> inside(static_cast<std::size_t>(width * height), -reach);
    // A letter that occurs several times is rendered once. The face is part of the key because
    // glyph numbers are only meaningful within their face.
    std::map<std::pair<std::uint16_t, std::uint32_t>, GlyphBitmap> bitmaps;
    for (const PlacedGlyph& placed : layout.glyphs) {
        if (!placed.visible) continue;
        const auto key = std::make_pair(placed.glyph.face, placed.glyph.glyph);
        auto found = bitmaps.find(key);
        if (found == bitmaps.end()) {
            found = bitmaps.emplace(key, font.face(placed.glyph.face).RenderSdf(placed.glyph.glyph))
                        .first;
        }
        const GlyphBitmap& bitmap = found->second;
        // A glyph without pixels has nothing to sample, and the clamps in sample need at least one
        // column and row.
        if (bitmap.width == 0 || bitmap.height == 0) continue;
        const float scale =
            placed.size / static_cast<float>(SDF_EM_PIXELS);  // picture pixels per bitmap pixel
        // bitmap.top counts upwards from the pen while picture y points down, hence the minus
        // sign.
        const glm::vec2 topLeft = offset + placed.pen + glm::vec2(bitmap.left, -bitmap.top) * scale;
        // The glyph's rectangle is rounded outwards and clipped to the picture. One lying wholly
        // outside ends up with an empty range.
        const int x0 = std::max(0, static_cast<int>(std::floor(topLeft.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(topLeft.y)));
        const int x1 =
            std::min(width, static_cast<int>(std::ceil(topLeft.x + bitmap.width * scale)));
        const int y1 =
            std::min(height, static_cast<int>(std::ceil(topLeft.y + bitmap.height * scale)));
        auto sample = [&](int x, int y) {
            x = std::clamp(x, 0, bitmap.width - 1);
            y = std::clamp(y, 0, bitmap.height - 1);
            return static_cast<float>(
                bitmap.pixels[static_cast<std::size_t>(y * bitmap.width + x)]);
        };
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Maps the picture pixel's centre into bitmap pixels; the last 0.5 makes whole
                // numbers fall on bitmap pixel centres.
                const float gx = (static_cast<float>(x) + 0.5f - topLeft.x) / scale - 0.5f;
                const float gy = (static_cast<float>(y) + 0.5f - topLeft.y) / scale - 0.5f;
                // floor rather than a plain cast, because gx can be just below 0: -0.3 gives ix -1
                // and fx 0.7, where a cast would give 0 and a negative weight.
                const int ix = static_cast<int>(std::floor(gx));
                const int iy = static_cast<int>(std::floor(gy));
                const float fx = gx - static_cast<float>(ix);
                const float fy = gy - static_cast<float>(iy);
                // Blends the four neighbouring samples. A result of 192 then becomes half of
                // SDF_SPREAD_PIXELS inside the outline, multiplied by scale to give picture
                // pixels.
                const float value =
                    (sample(ix, iy) * (1 - fx) + sample(ix + 1, iy) * fx) * (1 - fy) +
                    (sample(ix, iy + 1) * (1 - fx) + sample(ix + 1, iy + 1) * fx) * fy;
                // 128 is the outline; the field spans SDF_SPREAD_PIXELS either side at 48 px per
                // em.
                const float distance =
                    (value - 128.0f) / 128.0f * static_cast<float>(SDF_SPREAD_PIXELS) * scale;
                float& d = inside[static_cast<std::size_t>(y * width + x)];
                // Neighbouring glyph rectangles can overlap; the larger value keeps a pixel inside
                // if it is inside either letter.
                d = std::max(d, distance);
            }
        }
    }
    return inside;
}

// Source-over blending with straight alpha. Opaque colour at coverage 0.25 on a clear pixel leaves
// the colour undimmed and stores alpha 64.
void Over(Image& image, int x, int y, Rgba8 color, float coverage) {
    if (coverage <= 0.0f) return;
    const Rgba8 under = image.At(x, y);
    const float sa = coverage * static_cast<float>(color.a) / 255.0f;
    const float da = static_cast<float>(under.a) / 255.0f;
    const float outA = sa + da * (1.0f - sa);
    auto channel = [&](std::uint8_t s, std::uint8_t d) {
        return static_cast<std::uint8_t>(std::lround(
            (static_cast<float>(s) * sa + static_cast<float>(d) * da * (1.0f - sa)) / outA));
    };
    image.Set(x, y,
              {channel(color.r, under.r), channel(color.g, under.g), channel(color.b, under.b),
               static_cast<std::uint8_t>(std::lround(outA * 255.0f))});
}

}  // namespace

Image PaintText(const Font& font, std::string_view text, int width, int height,
                const TextPaint& paint) {
    Image image(std::max(1, width), std::max(1, height),
                {paint.fill.r, paint.fill.g, paint.fill.b, 0});
    const float margin = paint.margin * static_cast<float>(std::min(width, height));
    // Room for the outline and shadow on all four sides. For a 400 x 200 picture with margin 0.06,
    // outline 4 and shadow (0, 6), margin is 12 and extra 10, so the layout box is 356 x 156,
    // starting at (22, 22).
    const float extra =
        paint.outline + std::max(std::abs(paint.shadowOffset.x), std::abs(paint.shadowOffset.y));
    TextLayoutSettings settings;
    settings.fontSize = paint.fontSize;
    settings.minFontSize = paint.minFontSize;
    settings.lineSpacing = paint.lineSpacing;
    settings.width = std::max(1.0f, static_cast<float>(width) - 2.0f * (margin + extra));
    settings.height = std::max(1.0f, static_cast<float>(height) - 2.0f * (margin + extra));
    settings.horizontal = HorizontalAlignment::Center;
    settings.vertical = VerticalAlignment::Middle;
    settings.autoShrink = true;
    const TextLayout layout = LayoutText(font, text, settings);
    const glm::vec2 offset(margin + extra, margin + extra);
    // Must be low enough for every ramp below to reach 0 on untouched pixels. The shadow's is the
    // widest: -reach + outline + 1 is -1, which clamps to 0.
    const float reach = paint.outline + 2.0f;
    const std::vector<float> inside =
        InsideDistance(font, layout, offset, image.width(), image.height(), reach);
    // The shadow reads the grid at whole pixels, so its offset is rounded; one of (0.4, 0.3) gives
    // no shadow.
    const glm::ivec2 shadow = glm::ivec2(glm::round(paint.shadowOffset));
    const bool hasShadow = shadow != glm::ivec2(0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The shadow lookup can leave the picture, where there are no letters to cast one.
            auto at = [&](int px, int py) {
                if (px < 0 || py < 0 || px >= image.width() || py >= image.height()) return -reach;
                return inside[static_cast<std::size_t>(py * image.width() + px)];
            };
            const float d = at(x, y);
            // Shadow, outline and fill go on in this order, each over the last. The outline is a
            // solid, enlarged letter whose middle the fill then covers.
            if (hasShadow) {
                const float s = at(x - shadow.x, y - shadow.y);
                Over(image, x, y, paint.shadowColor,
                     std::clamp(s + paint.outline + 1.0f, 0.0f, 1.0f));
            }
            if (paint.outline > 0.0f)
                Over(image, x, y, paint.outlineColor,
                     std::clamp(d + paint.outline + 0.5f, 0.0f, 1.0f));
            // A one-pixel ramp centred on the outline: 0 half a pixel outside, 0.5 on it, 1 half a
            // pixel inside.
            Over(image, x, y, paint.fill, std::clamp(d + 0.5f, 0.0f, 1.0f));
        }
    }
    return image;
}

}  // namespace vexlo::art
