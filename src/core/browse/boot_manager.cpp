/*
 * Picks the scene or level to load from the number of cleared levels, setting the menu's state
 * before a campaign level is loaded.
 */
#include "core/browse/boot_manager.hpp"

#include <algorithm>

#include "core/platform/logs.hpp"

namespace vexlo {

void BootManager::Start(GameManager& gameManager, std::int32_t levelsClearedNumber,
                        const std::vector<LevelInfo>& campaign, MainMenuRunState& mainMenu,
                        std::size_t firstLevel) {
    if (levelsClearedNumber > 0) {
        gameManager.TransitionToScene(GameManager::MAIN_MENU_SCENE);
        return;
    }
    SetCurrentScreen(mainMenu, MainMenuScreen::Play);
    gameManager.state().currentPage = Page::StandardLevels;
    if (campaign.empty()) {
        DeveloperLog::LogError("No campaign level to start with");
        gameManager.TransitionToScene(GameManager::MAIN_MENU_SCENE);
        return;
    }
    // The empty check above must come first, since clamping between 1 and 0 is undefined. A
    // firstLevel of 0 gives the first level, one past the end the last.
    const LevelInfo& level = campaign[std::clamp<std::size_t>(firstLevel, 1, campaign.size()) - 1];
    gameManager.LoadLevel(level.hashcode, level.descriptionCompressed);
}

}  // namespace vexlo
