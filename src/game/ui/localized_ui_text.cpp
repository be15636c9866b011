/*
 * Fills a text widget from its key at construction, on a key change and on a language change. All
 * three go through RefreshText, which finds the widget through a handle and does nothing once that
 * gives null. ToggleLanguage only routes a button press to the manager.
 */
#include "game/ui/localized_ui_text.hpp"

#include "game/ui/fonts.hpp"

namespace vexlo {

LocalizedUIText::LocalizedUIText(ui::Text& text, LocalizationManager& localization,
                                 const FontRegistry* fonts, LocalizedUITextSettings settings)
    : text_(text.handle()),
      localization_(localization),
      fonts_(fonts),
      settings_(std::move(settings)),
      subscription_(localization.OnLanguageChanged([this] { RefreshText(); })) {
    // Must be recorded before the first refresh, which may overwrite the widget's line spacing.
    settings_.lineSpacing = text.lineSpacing;
    RefreshText();
}

void LocalizedUIText::SetKey(std::string pKey) {
    settings_.key = std::move(pKey);
    RefreshText();
}

void LocalizedUIText::RefreshText() {
    auto* text = static_cast<ui::Text*>(text_.get());
    if (text == nullptr) return;
    const LocalizedUITextRefresh refresh = vexlo::RefreshText(settings_, localization_);
    if (refresh.text) text->text = *refresh.text;
    if (refresh.font) {
        if (const Font* font = FontFor(fonts_, *refresh.font)) text->font = font;
    }
    if (refresh.lineSpacing) text->lineSpacing = *refresh.lineSpacing;
}

ToggleLanguage::ToggleLanguage(ui::Button& button, LocalizationManager& localization)
    : localization_(localization) {
    button.onClick = [this] { Toggle(); };
}

}  // namespace vexlo
