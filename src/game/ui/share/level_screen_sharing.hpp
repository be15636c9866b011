// The level screen's share button (the middle button after the author's clear of a created level):
// the level is saved, and its stored level string shared through the share prompt.
#pragma once

#include <functional>
#include <memory>

#include "core/browse/level_panel_ui.hpp"
#include "core/browse/player_data_level_progress.hpp"
#include "game/app/game_context.hpp"
#include "game/share/desktop_activities.hpp"
#include "game/ui/localized_texts.hpp"
#include "game/ui/share/level_share_popups.hpp"
#include "game/ui/share/send_to_dev_image.hpp"

namespace vexlo {

class LevelScreenSharing final {
  public:
    struct Services {
        GameContext& context;
        ui::Button& shareButton;
        // Stores the created level open now; its hash code may change.
        std::function<void()> saveCreatedLevel;
        const Font* tileFont = nullptr;
        UiIcons* icons = nullptr;
    };

    explicit LevelScreenSharing(Services services);
    ~LevelScreenSharing();
    LevelScreenSharing(const LevelScreenSharing&) = delete;
    LevelScreenSharing& operator=(const LevelScreenSharing&) = delete;

    void ShareLevel();
    void Update(double now);
    bool BackKeyPressed() { return popups_->BackKeyPressed(); }

  private:
    Services services_;
    PlayerDataLevelProgress progress_;
    LocalizedTexts texts_;
    DesktopActivities activities_;
    std::unique_ptr<LevelSharePopups> popups_;
    // With the community: the prompt's send-to-developer button.
    std::unique_ptr<SendToDevImage> sendToDev_;
    LevelPanelUI sharePuzzleLevelPanelUI_;
    TweenTarget pulseTarget_;
    double now_ = 0;
};

}  // namespace vexlo
