#include "game/ui/share/level_screen_sharing.hpp"

#include "game/ui/browse/level_tile_view.hpp"
#include "game/ui/menu/motion_utils.hpp"

namespace vexlo {

LevelScreenSharing::LevelScreenSharing(Services services)
    : services_(std::move(services)),
      progress_(services_.context.playerData),
      texts_(services_.context.localization, services_.context.fonts),
      activities_(DesktopActivitiesServices{services_.context.window, services_.context.filePicker,
                                            services_.context.afterFrameDrawn,
                                            services_.context.dataFolder, {}}) {
    GameContext& context = services_.context;
    popups_ = std::make_unique<LevelSharePopups>(LevelSharePopups::Services{
        {context.ui, context.tweens, context.sounds, texts_.KeyedFont()},
        texts_,
        context.localization,
        services_.tileFont,
        services_.icons,
        activities_});
    if (context.cloud != nullptr) {
        sendToDev_ = std::make_unique<SendToDevImage>(SendToDevImage::Services{
            popups_->prompt(), *context.cloud, context.tweens, context.sounds, context.localization,
            context.fonts, context.showPuzzleSentPopup});
    }
    services_.shareButton.onClick = [this] { ShareLevel(); };
}

LevelScreenSharing::~LevelScreenSharing() {
    services_.shareButton.onClick = nullptr;
    services_.context.tweens.Kill(pulseTarget_);
}

void LevelScreenSharing::ShareLevel() {
    GameContext& context = services_.context;
    context.tweens.Kill(pulseTarget_, true);
    MotionUtils::TweenScaleAndBack(context.tweens, pulseTarget_, services_.shareButton, 1.0f, true);
    if (services_.saveCreatedLevel) services_.saveCreatedLevel();
    const GameManagerState& state = context.gameManager.state();
    const std::string levelString =
        context.playerData.GetCreatedLevelSerialization(state.currentLevelHashCode);
    if (levelString.empty() || state.currentLevelDescription == nullptr) return;
    const std::optional<LevelTileUpdate> preview = sharePuzzleLevelPanelUI_.UpdateLevelDescription(
        state.currentLevelDescription, state.currentLevelHashCode, true,
        {Page::CreatedLevels, &progress_, LevelTileView::Colors(), now_});
    popups_->Show(preview, {levelString, state.currentLevelDescription->t,
                            state.currentLevelHashCode});
}

void LevelScreenSharing::Update(double now) {
    now_ = now;
    activities_.Update();
    if (sendToDev_) sendToDev_->Update();
}

}  // namespace vexlo
