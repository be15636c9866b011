// A Typeface read from a TrueType/OpenType file with FreeType.
#pragma once

#include <filesystem>
#include <memory>
#include <unordered_map>

#include "core/util/result.hpp"
#include "engine/text/typeface.hpp"

namespace vexlo {

struct FreeTypeFaceOptions {
    // Synthetic bold: how far the outline is pushed out on each side, in em units.
    float emboldenEm = 0.0f;
};

class FreeTypeFace final : public Typeface {
  public:
    static Result<std::unique_ptr<FreeTypeFace>> Load(const std::filesystem::path& path,
                                                      FreeTypeFaceOptions options = {});
    // Defined in the .cpp, where Handles is complete; the unique_ptr could not delete it here.
    ~FreeTypeFace() override;
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    const std::string& name() const override { return name_; }
    std::uint32_t GlyphIndex(char32_t codePoint) const override;
    float Advance(std::uint32_t glyph) const override;
    float Kerning(std::uint32_t left, std::uint32_t right) const override;
    FaceLineMetrics lineMetrics() const override { return lineMetrics_; }
    GlyphBitmap RenderSdf(std::uint32_t glyph) const override;

  private:
    // Holds the FreeType handles, declared only by name so that users of this header need no
    // FreeType headers.
    struct Handles;
    FreeTypeFace(std::unique_ptr<Handles> handles, std::string name, FreeTypeFaceOptions options);

    std::unique_ptr<Handles> handles_;
    std::string name_;
    FreeTypeFaceOptions options_;
    FaceLineMetrics lineMetrics_;
    // Font units per em; metrics, advances and kerning are divided by it to give em values.
    float unitsPerEm_ = 1.0f;
    bool hasKerning_ = false;
    // Filled by the const Advance. Values are in em with the emboldening included, and stay valid
    // because options_ is not changed after construction.
    mutable std::unordered_map<std::uint32_t, float> advances_;
};

}  // namespace vexlo
