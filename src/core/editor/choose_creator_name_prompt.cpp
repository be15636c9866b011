/*
 * Settles which name counts once an edit ends, in the order typed, stored, default, then hands
 * that single result to everything that shows or keeps it.
 */
#include "core/editor/choose_creator_name_prompt.hpp"

#include "core/board/level_manager.hpp"
#include "core/data/player_preferences.hpp"
#include "core/i18n/creator_name_placeholder.hpp"
#include "core/util/upper_case.hpp"

namespace vexlo {

void ChooseCreatorNamePrompt::LevelCreatorChanged(std::string_view text) {
    std::string name(text);
    if (name.empty() && preferences_ != nullptr) name = preferences_->GetAuthorName();
    if (name.empty()) name = LevelManager::NEW_LEVEL_AUTHOR;
    if (preferences_ != nullptr) preferences_->SetAuthorName(name);
    // Capitals are for display: the preferences, the level and the greeting get the name in its
    // own case.
    levelCreatorInputFieldText = ToUpperCase(name);
    if (levelManager_ != nullptr) {
        levelManager_->levelAuthor = name;
        levelManager_->levelCreatedByPlayerBasicInfoWasModified = true;
    }
    acceptButtonInteractable = true;
    if (localization_ != nullptr) PutCreatorNameInGreeting(*localization_, name);
}

}  // namespace vexlo
