/*
 * Picks the face for a character: the first whose glyph index is not 0, since a typeface answers 0
 * for a character it lacks.
 */
#include "engine/text/font.hpp"

namespace vexlo {

Font::Font(std::string name, std::vector<std::shared_ptr<const Typeface>> faces)
    : name_(std::move(name)), faces_(std::move(faces)) {}

ResolvedGlyph Font::Resolve(char32_t codePoint) const {
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (const std::uint32_t glyph = faces_[i]->GlyphIndex(codePoint); glyph != 0) {
            return {static_cast<std::uint16_t>(i), glyph};
        }
    }
    return {0, 0};
}

}  // namespace vexlo
