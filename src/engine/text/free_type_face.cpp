/*
 * Turns a font file into em-based metrics and distance-field glyph pictures. Load opens the file
 * and hands the FreeType handles to the constructor, which reads the line metrics once. Advance
 * and Kerning work in unscaled font units divided by the units per em, so they do not depend on
 * the pixel size that RenderSdf sets on the same face. RenderSdf draws an enlarged outline, lays
 * it on a grid aligned to atlas pixels and converts the coverage to distances.
 */
#include "engine/text/free_type_face.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>

#include "engine/text/signed_distance.hpp"

namespace vexlo {

namespace {

// Glyphs are drawn this many times larger than the atlas size and reduced to a distance field.
constexpr int SUPERSAMPLING = 3;

// The weak pointer lets live faces share one FreeType library without keeping it open: it closes
// with its last holder, and the next Load starts a new one.
std::shared_ptr<FT_LibraryRec_> SharedLibrary() {
    static std::weak_ptr<FT_LibraryRec_> shared;
    std::shared_ptr<FT_LibraryRec_> library = shared.lock();
    if (!library) {
        FT_Library raw = nullptr;
        if (FT_Init_FreeType(&raw) != 0) return nullptr;
        library = std::shared_ptr<FT_LibraryRec_>(raw, [](FT_Library l) { FT_Done_FreeType(l); });
        shared = library;
    }
    return library;
}

// Rounds down for negative values too, where plain C++ division rounds towards zero: FloorDiv(-7,
// 3) is -((7 + 2) / 3) = -3, and CeilDiv(7, 3) negates that to 3. The divisor must be positive.
int FloorDiv(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}
int CeilDiv(int value, int divisor) {
    return -FloorDiv(-value, divisor);
}

}  // namespace

struct FreeTypeFace::Handles {
    std::shared_ptr<FT_LibraryRec_> library;
    FT_Face face = nullptr;
    // Runs before the members are destroyed, so the face is closed while `library` still holds
    // FreeType open.
    ~Handles() {
        if (face != nullptr) FT_Done_Face(face);
    }
};

Result<std::unique_ptr<FreeTypeFace>> FreeTypeFace::Load(const std::filesystem::path& path,
                                                         FreeTypeFaceOptions options) {
    auto handles = std::make_unique<Handles>();
    handles->library = SharedLibrary();
    if (!handles->library) return Error{"FreeType could not be initialised"};
    const FT_Error error = FT_New_Face(handles->library.get(), path.c_str(), 0, &handles->face);
    if (error != 0) {
        handles->face = nullptr;
        return Error{"Cannot read the font " + path.string() + " (FreeType error " +
                     std::to_string(error) + ")"};
    }
    if (!FT_IS_SCALABLE(handles->face))
        return Error{"The font " + path.string() + " has no outlines"};
    std::string name = handles->face->family_name != nullptr ? handles->face->family_name
                                                             : path.filename().string();
    if (handles->face->style_name != nullptr) name += std::string(" ") + handles->face->style_name;
    return std::unique_ptr<FreeTypeFace>(
        new FreeTypeFace(std::move(handles), std::move(name), options));
}

FreeTypeFace::FreeTypeFace(std::unique_ptr<Handles> handles, std::string name,
                           FreeTypeFaceOptions options)
    : handles_(std::move(handles)), name_(std::move(name)), options_(options) {
    const FT_Face face = handles_->face;
    unitsPerEm_ = static_cast<float>(face->units_per_EM);
    lineMetrics_.ascender = static_cast<float>(face->ascender) / unitsPerEm_;
    lineMetrics_.descender = static_cast<float>(face->descender) / unitsPerEm_;
    lineMetrics_.lineHeight = static_cast<float>(face->height) / unitsPerEm_;
    hasKerning_ = FT_HAS_KERNING(face);
}

FreeTypeFace::~FreeTypeFace() = default;

std::uint32_t FreeTypeFace::GlyphIndex(char32_t codePoint) const {
    return FT_Get_Char_Index(handles_->face, static_cast<FT_ULong>(codePoint));
}

float FreeTypeFace::Advance(std::uint32_t glyph) const {
    if (auto found = advances_.find(glyph); found != advances_.end()) return found->second;
    float advance = 0.0f;
    if (FT_Load_Glyph(handles_->face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
        advance = static_cast<float>(handles_->face->glyph->advance.x) / unitsPerEm_;
        // Both sides of an emboldened glyph grow, hence twice the amount: 0.012 em adds 0.024.
        // Glyphs with no advance, such as many combining marks, keep 0 so they still sit on their
        // base.
        if (advance > 0.0f) advance += 2.0f * options_.emboldenEm;
    }
    // A glyph that fails to load is stored with 0 too, so it is not tried again.
    advances_.emplace(glyph, advance);
    return advance;
}

float FreeTypeFace::Kerning(std::uint32_t left, std::uint32_t right) const {
    if (!hasKerning_) return 0.0f;
    FT_Vector kerning{};
    if (FT_Get_Kerning(handles_->face, left, right, FT_KERNING_UNSCALED, &kerning) != 0)
        return 0.0f;
    return static_cast<float>(kerning.x) / unitsPerEm_;
}

GlyphBitmap FreeTypeFace::RenderSdf(std::uint32_t glyph) const {
    const FT_Face face = handles_->face;
    const int hiResEm = SDF_EM_PIXELS * SUPERSAMPLING;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(hiResEm)) != 0) return {};
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return {};
    if (options_.emboldenEm > 0.0f) {
        // FreeType takes the strength in 1/64 pixel, hence the 64; it is the same 2 * emboldenEm
        // that Advance adds.
        const auto strength = static_cast<FT_Pos>(
            std::lround(2.0f * options_.emboldenEm * static_cast<float>(hiResEm) * 64.0f));
        FT_Outline_EmboldenXY(&slot->outline, strength, strength);
        // Keep the glyph centred on its widened advance.
        FT_Outline_Translate(&slot->outline, strength / 2, 0);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return {};
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0) return {};

    // The result grid is laid on whole atlas pixels from the pen, with room for the spread.
    GlyphBitmap out;
    // Edges are rounded outwards so the drawing fits whole. With SUPERSAMPLING 3, bitmap_left 4
    // and width 10, the columns run from 1 to CeilDiv(14, 3) = 5 before the spread is added on
    // each side.
    out.left = FloorDiv(slot->bitmap_left, SUPERSAMPLING) - SDF_SPREAD_PIXELS;
    out.top = CeilDiv(slot->bitmap_top, SUPERSAMPLING) + SDF_SPREAD_PIXELS;
    const int right = CeilDiv(slot->bitmap_left + static_cast<int>(bitmap.width), SUPERSAMPLING) +
                      SDF_SPREAD_PIXELS;
    const int bottom = FloorDiv(slot->bitmap_top - static_cast<int>(bitmap.rows), SUPERSAMPLING) -
                       SDF_SPREAD_PIXELS;
    out.width = right - out.left;
    out.height = out.top - bottom;

    const int hiWidth = out.width * SUPERSAMPLING;
    const int hiHeight = out.height * SUPERSAMPLING;
    std::vector<std::uint8_t> coverage(
        static_cast<std::size_t>(hiWidth) * static_cast<std::size_t>(hiHeight), 0);
    // Where the bitmap starts inside the enlarged grid; in that example 4 - 1 * 3 = 1 column, plus
    // three times the spread.
    const int offsetX = slot->bitmap_left - out.left * SUPERSAMPLING;
    const int offsetY = out.top * SUPERSAMPLING - slot->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // Rows are `pitch` bytes apart, which can be more than the width, so they are copied one
        // at a time.
        const unsigned char* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::uint8_t* target = &coverage[static_cast<std::size_t>(
            (offsetY + static_cast<int>(row)) * hiWidth + offsetX)];
        std::copy(source, source + bitmap.width, target);
    }
    out.pixels =
        SignedDistanceFromCoverage(coverage, hiWidth, hiHeight, SUPERSAMPLING, SDF_SPREAD_PIXELS);
    return out;
}

}  // namespace vexlo
