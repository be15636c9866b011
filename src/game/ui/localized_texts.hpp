// The keyed texts of one screen, kept refreshing with the language for as long as the screen lives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/i18n/localization_manager.hpp"
#include "engine/text/font_registry.hpp"
#include "engine/ui/text.hpp"
#include "game/ui/localized_ui_text.hpp"

namespace vexlo {

class LocalizedTexts final {
  public:
    LocalizedTexts(LocalizationManager& localization, const FontRegistry* fonts)
        : localization_(localization), fonts_(fonts) {}

    // The widget shows the key's text in the current language from now on.
    LocalizedUIText& Add(ui::Text& text, std::string key);
    // The plain font of the current language, for widgets whose text comes from the table.
    const Font* KeyedFont() const;
    void Clear() { texts_.clear(); }

  private:
    LocalizationManager& localization_;
    const FontRegistry* fonts_;
    std::vector<std::unique_ptr<LocalizedUIText>> texts_;
};

}  // namespace vexlo
