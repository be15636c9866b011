/*
 * Hands control from startup to the rest of the game: the game manager is started first, then
 * BootManager receives it with the cleared-level count and campaign.
 */
#include "game/scenes/boot_scene.hpp"

#include "core/browse/boot_manager.hpp"
#include "engine/platform/device_services.hpp"

namespace vexlo {

BootScene::BootScene(GameContext& context) : BaseScene(GameManager::BOOT_SCENE, context, "boot") {
    DeviceServices::KeepScreenAwake(true);
}

void BootScene::OnStart() {
    context_.gameManager.Start();
    BootManager::Start(context_.gameManager, context_.playerData.GetLevelsClearedNumber(),
                       context_.campaign, context_.mainMenu, context_.startLevel);
}

}  // namespace vexlo
