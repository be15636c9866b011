/*
 * Draws glyphs on first request and packs them into one picture in horizontal shelves. Get looks
 * in the map, then asks the face for a picture and Place for a spot, growing or emptying the atlas
 * until there is one. Growth leaves placed glyphs where they are, while Clear drops them, so a
 * caller that keeps places must watch the generation.
 */
#include "engine/text/glyph_atlas.hpp"

#include <algorithm>

#include "engine/text/rich_text.hpp"

namespace vexlo {

namespace {

// Empty pixels between neighbours, so linear filtering never reads another glyph.
constexpr int PADDING = 1;

}  // namespace

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize)
    : width_(initialSize), height_(initialSize), maxSize_(std::max(maxSize, initialSize)) {
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
}

// The reference stays valid while other glyphs are added, as unordered_map does not move its
// elements, but Clear ends it.
const AtlasGlyph& GlyphAtlas::Get(const Typeface& face, std::uint32_t glyph) {
    const Key key{&face, glyph};
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;

    const GlyphBitmap bitmap = face.RenderSdf(glyph);
    AtlasGlyph placed;
    placed.left = bitmap.left;
    placed.top = bitmap.top;
    // A picture larger than the biggest atlas would never find a place and the loop below would
    // not end; it is stored as 0 x 0 instead.
    const bool fits = bitmap.width + PADDING <= maxSize_ && bitmap.height + PADDING <= maxSize_;
    if (bitmap.width > 0 && bitmap.height > 0 && fits) {
        int x = 0;
        int y = 0;
        while (!Place(bitmap.width + PADDING, bitmap.height + PADDING, x, y)) {
            if (width_ >= maxSize_ && height_ >= maxSize_) {
                Clear();
            } else {
                Grow();
            }
        }
        placed.x = x;
        placed.y = y;
        placed.width = bitmap.width;
        placed.height = bitmap.height;
        for (int row = 0; row < bitmap.height; ++row) {
            std::copy_n(&bitmap.pixels[static_cast<std::size_t>(row * bitmap.width)], bitmap.width,
                        &pixels_[static_cast<std::size_t>((y + row) * width_ + x)]);
        }
        ++revision_;
    }
    return glyphs_.emplace(key, placed).first->second;
}

void GlyphAtlas::Warm(const Font& font, std::string_view richText) {
    for (const RichTextRun& run : ParseRichText(richText)) {
        for (char32_t c : run.text) {
            const ResolvedGlyph glyph = font.Resolve(c);
            Get(font.face(glyph.face), glyph.glyph);
        }
    }
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    if (width > width_) return false;
    // The lowest shelf that is tall enough without wasting more than a third of its height.
    Shelf* best = nullptr;
    // A request 20 high takes shelves 20 to 30 high.
    for (Shelf& shelf : shelves_) {
        if (shelf.height >= height && shelf.height * 2 <= height * 3 &&
            shelf.used + width <= width_ && (best == nullptr || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (best == nullptr) {
        const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        if (top + height > height_) return false;
        shelves_.push_back({top, height, 0});
        best = &shelves_.back();
    }
    x = best->used;
    y = best->y;
    best->used += width;
    return true;
}

void GlyphAtlas::Grow() {
    // 512 x 512 becomes 512 x 1024, then 1024 x 1024.
    const int newWidth = height_ > width_ ? std::min(width_ * 2, maxSize_) : width_;
    const int newHeight = height_ > width_ ? height_ : std::min(height_ * 2, maxSize_);
    std::vector<std::uint8_t> grown(
        static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight), 0);
    // Copied row by row because the row length may change; x and y of placed glyphs stay right.
    for (int row = 0; row < height_; ++row) {
        std::copy_n(&pixels_[static_cast<std::size_t>(row * width_)], width_,
                    &grown[static_cast<std::size_t>(row * newWidth)]);
    }
    pixels_ = std::move(grown);
    width_ = newWidth;
    height_ = newHeight;
    ++revision_;
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    shelves_.clear();
    // Starts over at full size, so the pending picture, already checked against maxSize_, fits in
    // the empty atlas.
    width_ = maxSize_;
    height_ = maxSize_;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    ++revision_;
    ++generation_;
}

}  // namespace vexlo
