// Distance-field pictures of the glyphs in use, packed in one 8-bit picture that grows on demand.
// Pure memory: the UI renderer uploads it to a texture whenever `revision` moves. Glyphs are
// keyed by face address, so faces must outlive the atlas (the font registry lives for the run).
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/font.hpp"
#include "engine/text/typeface.hpp"

namespace vexlo {

struct AtlasGlyph {
    // Pixel rectangle in the atlas (rows from the top); 0 x 0 for glyphs that draw nothing.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Offset of the picture's top-left corner from the pen, in atlas pixels at SDF_EM_PIXELS per
    // em, y up.
    int left = 0;
    int top = 0;
};

class GlyphAtlas final {
  public:
    // Starts at `initialSize` square, doubles (height first) up to `maxSize`, then starts over
    // empty.
    explicit GlyphAtlas(int initialSize = 512, int maxSize = 4096);

    // The glyph's place, drawing it into the atlas on first use.
    const AtlasGlyph& Get(const Typeface& face, std::uint32_t glyph);
    // Draws every glyph a text needs now (markup included), e.g. all texts of a language while
    // the screen is covered, so none is drawn in the middle of an animation.
    void Warm(const Font& font, std::string_view richText);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Moves whenever the pixels change.
    std::uint64_t revision() const { return revision_; }
    // Moves when the atlas was emptied because it was full; places handed out before are stale.
    std::uint64_t generation() const { return generation_; }
    std::size_t glyphCount() const { return glyphs_.size(); }

  private:
    struct Key {
        const Typeface* face;
        std::uint32_t glyph;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<const void*>()(key.face) ^
                   (std::hash<std::uint32_t>()(key.glyph) * 0x9E3779B97F4A7C15ull);
        }
    };
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };

    bool Place(int width, int height, int& x, int& y);
    void Grow();
    void Clear();

    int width_;
    int height_;
    int maxSize_;
    std::vector<std::uint8_t> pixels_;
    std::vector<Shelf> shelves_;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
    std::uint64_t revision_ = 1;
    std::uint64_t generation_ = 0;
};

}  // namespace vexlo
