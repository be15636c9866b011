// A text widget that carries a localization key: it fills itself from the table when it starts and
// again whenever the language changes, taking the language's font and line spacing unless told not
// to. It lives beside its widget and stops refreshing once the widget is gone.
#pragma once

#include <string>

#include "core/i18n/localization_manager.hpp"
#include "core/i18n/localized_ui_text.hpp"
#include "engine/text/font_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace vexlo {

class LocalizedUIText final {
  public:
    // Records the widget's line spacing as its own and refreshes at once. `fonts` may be none
    // (the widget then keeps its font).
    LocalizedUIText(ui::Text& text, LocalizationManager& localization, const FontRegistry* fonts,
                    LocalizedUITextSettings settings);
    LocalizedUIText(const LocalizedUIText&) = delete;
    LocalizedUIText& operator=(const LocalizedUIText&) = delete;

    void SetKey(std::string pKey);
    void RefreshText();
    const LocalizedUITextSettings& settings() const { return settings_; }

  private:
    ui::WidgetHandle text_;
    LocalizationManager& localization_;
    const FontRegistry* fonts_;
    LocalizedUITextSettings settings_;
    LanguageChangeSubscription subscription_;
};

// The language button: each press moves to the next language of the cycle.
class ToggleLanguage final {
  public:
    ToggleLanguage(ui::Button& button, LocalizationManager& localization);
    void Toggle() { localization_.ToggleLanguage(); }

  private:
    LocalizationManager& localization_;
};

}  // namespace vexlo
