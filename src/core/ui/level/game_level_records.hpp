// What a cleared run records in the running game: the created level saved through the game
// manager, the campaign page and the unlocked and cleared marks in the player data, and the
// level-end analytics event.
#pragma once

#include <string_view>

#include "core/board/level_records.hpp"
#include "core/browse/created_level_store.hpp"
#include "core/browse/game_manager.hpp"
#include "core/community/cloud_data.hpp"
#include "core/data/player_data_save_load.hpp"
#include "core/data/player_preferences.hpp"
#include "core/level/live_level.hpp"
#include "core/platform/analytics.hpp"

namespace vexlo {

class GameLevelRecords final : public LevelRecords {
  public:
    static constexpr std::string_view LEVEL_END_EVENT = "level_end";

    struct Services {
        GameManager& gameManager;
        CreatedLevelStore& createdLevels;
        PlayerDataSaveLoad& playerData;
        PlayerPreferences& preferences;
        const CloudData& cloud;
        Analytics& analytics;
    };

    explicit GameLevelRecords(Services services) : services_(services) {}
    // The live level that a created level's save captures.
    void SetLiveLevel(LiveLevel* level) { liveLevel_ = level; }

    void SaveCreatedLevel(LevelManager& levelManager) override;
    void SetCurrentCampaignPage(std::int32_t pageNumber) override {
        services_.preferences.SetCurrentCampaignPage(pageNumber);
    }
    void SetLevelUnlocked(std::int32_t levelHashCode, bool saveFile) override {
        services_.playerData.SetLevelUnlocked(levelHashCode, saveFile);
    }
    void SetLevelCleared() override { services_.playerData.SetLevelCleared(); }
    bool CloudReady() const override { return services_.cloud.CloudReady(); }
    void LogLevelEnd(int levelNumber) override;

  private:
    Services services_;
    LiveLevel* liveLevel_ = nullptr;
};

}  // namespace vexlo
