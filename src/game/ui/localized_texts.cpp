/*
 * Builds and owns the widgets' language bindings on the heap, so the reference Add returns stays
 * valid while the list grows.
 */
#include "game/ui/localized_texts.hpp"

#include "game/ui/fonts.hpp"

namespace vexlo {

LocalizedUIText& LocalizedTexts::Add(ui::Text& text, std::string key) {
    texts_.push_back(std::make_unique<LocalizedUIText>(
        text, localization_, fonts_, LocalizedUITextSettings{.key = std::move(key)}));
    return *texts_.back();
}

const Font* LocalizedTexts::KeyedFont() const {
    return FontFor(fonts_, localization_.GetFont(false));
}

}  // namespace vexlo
