// The four fonts of the game's texts; the engine's font registry maps each to a font file.
#pragma once

namespace vexlo {

enum class FontId {
    LatinPlain,   // every language but Japanese
    LatinDialog,  // its lower-case variant for the tutorial speech bubble
    JapanesePlain,
    JapaneseDialog,
};

// A 3D text with a Japanese font shows the Japanese glyph texture, any other the default one.
constexpr bool IsJapaneseFont(FontId font) {
    return font == FontId::JapanesePlain || font == FontId::JapaneseDialog;
}

}  // namespace vexlo
