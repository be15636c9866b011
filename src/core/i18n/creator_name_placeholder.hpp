// Puts the player's creator name into the editor tutorial's greeting.
#pragma once

#include <string>
#include <string_view>

#include "core/i18n/localization_manager.hpp"

namespace vexlo {

inline constexpr std::string_view CREATOR_GREETING_KEY = "Editor - 1";

// `text` with every "LEVEL_CREATOR" replaced by `name`.
std::string ReplaceLevelCreator(std::string_view text, std::string_view name);

// Replaces the placeholder in the greeting's text of the current language by the name in upper
// case, for the rest of the run; the other languages keep the placeholder. Characters '<' of the
// name are left out so that a name can never open or close a colour span of the greeting.
void PutCreatorNameInGreeting(LocalizationManager& manager, std::string_view creatorName);

}  // namespace vexlo
