// The game's four fonts and the Debian font files behind them.
//
//   Plain            DejaVu Sans Bold, then VL PGothic for kana and kanji
//   Dialog           DejaVu Sans (the lower-case speech-bubble font), then VL PGothic
//   JapanesePlain    VL PGothic, slightly emboldened to sit with the bold Latin font, then DejaVu
//   Sans Bold JapaneseDialog   VL PGothic, then DejaVu Sans
//
// DejaVu (fonts-dejavu-core) has no kana; VL PGothic (fonts-vlgothic, the proportional cut of VL
// Gothic, so Latin words inside Japanese texts are not spaced like a typewriter) has every
// character of the game's seven languages. Each chain ends in the other family.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "core/util/result.hpp"
#include "engine/text/font.hpp"

namespace vexlo {

enum class GameFont { Plain, Dialog, JapanesePlain, JapaneseDialog };

// Where a font file is looked for: each of `directories`, then everything below each of
// `roots` (a few levels deep).
struct FontSearchPaths {
    std::vector<std::filesystem::path> directories;
    std::vector<std::filesystem::path> roots;

    // VEXLO_FONT_DIR (colon-separated), the Debian folders of both packages, then the usual
    // system and user font roots.
    static FontSearchPaths Default();
};

// The path of `fileName`, or an error naming the Debian package that ships it.
Result<std::filesystem::path> FindFontFile(std::string_view fileName,
                                           std::string_view debianPackage,
                                           const FontSearchPaths& paths);

class FontRegistry final {
  public:
    static Result<FontRegistry> Load(const FontSearchPaths& paths = FontSearchPaths::Default());

    const Font& font(GameFont which) const { return *fonts_[static_cast<std::size_t>(which)]; }
    // The font for a language: Japanese or any other, plain or the dialog variant.
    const Font& font(bool japanese, bool dialog) const;

  private:
    std::array<std::shared_ptr<const Font>, 4> fonts_;
};

}  // namespace vexlo
