/*
 * Fills a creator name into a text that holds the placeholder, and applies this to the greeting
 * row of the localization table.
 */
#include "core/i18n/creator_name_placeholder.hpp"

#include <algorithm>

#include "core/util/upper_case.hpp"

namespace vexlo {

std::string ReplaceLevelCreator(std::string_view text, std::string_view name) {
    const std::string_view placeholder = LocalizationManager::LEVEL_CREATOR;
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(placeholder); at != std::string_view::npos;
         at = text.find(placeholder, from)) {
        out.append(text.substr(from, at - from)).append(name);
        // The search goes on behind the placeholder in the source text, not in the output, so a
        // name that itself contains the placeholder is not expanded again.
        from = at + placeholder.size();
    }
    out.append(text.substr(from));
    return out;
}

void PutCreatorNameInGreeting(LocalizationManager& manager, std::string_view creatorName) {
    LocalizedText* greeting = manager.GetLocalizedTextObject(CREATOR_GREETING_KEY);
    if (greeting == nullptr) return;
    std::string name = ToUpperCase(creatorName);
    std::erase(name, '<');
    greeting->SetLocalizedText(ReplaceLevelCreator(greeting->GetLocalizedText(), name));
}

}  // namespace vexlo
