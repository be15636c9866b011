// The engine font behind each of the game's four font ids.
#pragma once

#include "core/i18n/font_id.hpp"
#include "engine/text/font_registry.hpp"

namespace vexlo {

// Nothing without a registry (tests and tools that draw no text).
inline const Font* FontFor(const FontRegistry* fonts, FontId id) {
    if (fonts == nullptr) return nullptr;
    switch (id) {
        case FontId::LatinPlain:
            return &fonts->font(GameFont::Plain);
        case FontId::LatinDialog:
            return &fonts->font(GameFont::Dialog);
        case FontId::JapanesePlain:
            return &fonts->font(GameFont::JapanesePlain);
        case FontId::JapaneseDialog:
            return &fonts->font(GameFont::JapaneseDialog);
    }
    return nullptr;
}

}  // namespace vexlo
