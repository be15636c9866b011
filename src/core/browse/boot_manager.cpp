#include "core/browse/boot_manager.hpp"

#include "core/platform/logs.hpp"

namespace vexlo {

void BootManager::Start(GameManager& gameManager, std::int32_t levelsClearedNumber,
                        const std::vector<LevelInfo>& campaign,
                        const std::function<void()>& showPlayScreenFirst) {
    if (levelsClearedNumber > 0) {
        gameManager.TransitionToScene(GameManager::MAIN_MENU_SCENE);
        return;
    }
    if (showPlayScreenFirst) showPlayScreenFirst();
    gameManager.state().currentPage = Page::StandardLevels;
    if (campaign.empty()) {
        DeveloperLog::LogError("No campaign level to start with");
        gameManager.TransitionToScene(GameManager::MAIN_MENU_SCENE);
        return;
    }
    gameManager.LoadLevel(campaign.front().hashcode, campaign.front().descriptionCompressed);
}

}  // namespace vexlo
