#include "game/scenes/levels_selection_scene.hpp"

#include "core/browse/built_in_levels.hpp"

namespace vexlo {

LevelsSelectionScene::LevelsSelectionScene(GameContext& context)
    : BaseScene(GameManager::LEVELS_SELECTION_SCENE, context, "levelsSelection"),
      progress_(context.playerData),
      random_(std::random_device{}()) {
    LevelsSelectionServices core{context.gameManager.state(),
                                 context.gameManager,
                                 progress_,
                                 context.preferences,
                                 *context.cloud,
                                 *context.analytics,
                                 LevelStringDecoder(),
                                 [this](std::size_t n) {
                                     return n == 0 ? std::size_t{0}
                                                   : std::uniform_int_distribution<std::size_t>(
                                                         0, n - 1)(random_);
                                 }};
    screen_ = std::make_unique<LevelsSelectionScreen>(
        LevelsSelectionScreenServices{context.ui, safeArea_, context.tweens, context.scheduler,
                                      context.sounds, context.localization, context.fonts, icons()},
        std::move(core), context.levelsSelection, context.campaign, FeaturedLevelsInfos());
}

LevelsSelectionScene::~LevelsSelectionScene() = default;

void LevelsSelectionScene::OnStart() {
    screen_->Start();
}

void LevelsSelectionScene::OnUpdate(float dt) {
    screen_->Update(dt);
}

bool LevelsSelectionScene::OnInput(const InputEvent& event) {
    const auto* key = std::get_if<KeyEvent>(&event);
    if (key == nullptr || !key->down || key->repeat || key->name != "Escape") return false;
    screen_->BackKeyPressed();
    return true;
}

}  // namespace vexlo
