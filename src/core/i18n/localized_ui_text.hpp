// What a keyed text widget takes from the localization manager when it refreshes: its text, its
// font and its line spacing, each unless the widget opts out.
#pragma once

#include <optional>
#include <string>

#include "core/i18n/font_id.hpp"
#include "core/i18n/localization_manager.hpp"

namespace vexlo {

// The settings of a keyed text widget.
struct LocalizedUITextSettings {
    std::string key;
    float forceLineSpacing = 0;  // when not 0, the line spacing used in Japanese
    bool dontOverrideTextOnStart = false;
    bool dontOverrideFont = false;
    bool dontOverrideLineSpacing = false;
    bool lowerCaseFont = false;  // the tutorial-dialog font variant
    float lineSpacing = 1;       // the widget's own spacing, recorded when it starts
};

// Each part is empty when the widget keeps what it has.
struct LocalizedUITextRefresh {
    std::optional<std::string> text;
    std::optional<FontId> font;  // a 3D text also switches its glyph texture (IsJapaneseFont)
    std::optional<float> lineSpacing;
};

LocalizedUITextRefresh RefreshText(const LocalizedUITextSettings& widget,
                                   const LocalizationManager& manager);

}  // namespace vexlo
