// One font file's glyphs as the text code sees them: metrics in em units (so layout is the same at
// every size) and signed-distance pictures for the glyph atlas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexlo {

// Vertical metrics of a face, in em units; the descender is negative (below the baseline).
struct FaceLineMetrics {
    float ascender = 0.8f;
    float descender = -0.2f;
    float lineHeight = 1.0f;  // baseline to baseline at line spacing 1
};

// The size at which glyph pictures are made, and how far (in those pixels) the distance field
// reaches either side of the outline.
inline constexpr int SDF_EM_PIXELS = 48;
inline constexpr int SDF_SPREAD_PIXELS = 6;

// A glyph's signed-distance picture at SDF_EM_PIXELS per em: 8 bits per pixel, 128 on the
// outline, larger inside, rows from the top. `left` and `top` place the picture's top-left corner
// relative to the pen on the baseline, in pixels, y up.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> pixels;
};

class Typeface {
  public:
    virtual ~Typeface() = default;

    virtual const std::string& name() const = 0;
    // 0 when the face has no glyph for the code point.
    virtual std::uint32_t GlyphIndex(char32_t codePoint) const = 0;
    // Horizontal advance of a glyph, in em units.
    virtual float Advance(std::uint32_t glyph) const = 0;
    // Kerning to add between two glyphs, in em units; 0 when the face has no kerning pairs.
    virtual float Kerning(std::uint32_t left, std::uint32_t right) const = 0;
    virtual FaceLineMetrics lineMetrics() const = 0;
    // The glyph's distance-field picture; empty (0 x 0) for glyphs that draw nothing.
    virtual GlyphBitmap RenderSdf(std::uint32_t glyph) const = 0;
};

}  // namespace vexlo
