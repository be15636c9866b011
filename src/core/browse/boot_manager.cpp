#include "core/browse/boot_manager.hpp"

#include "core/platform/logs.hpp"

namespace vexlo {

void BootManager::Start(GameManager& gameManager, std::int32_t levelsClearedNumber,
                        const std::vector<LevelInfo>& campaign, MainMenuRunState& mainMenu) {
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
    gameManager.LoadLevel(campaign.front().hashcode, campaign.front().descriptionCompressed);
}

}  // namespace vexlo
