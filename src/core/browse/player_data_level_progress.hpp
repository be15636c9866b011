// Level browsing over the real player data.
#pragma once

#include "core/browse/level_progress.hpp"
#include "core/data/player_data_save_load.hpp"

namespace vexlo {

// Adapts the player's save data to the interface that level browsing uses. Each override passes
// its arguments unchanged to the method of the same name on the save data and hands back that
// method's answer, so no rule, cache or state of its own sits in between. A change to how levels
// are unlocked, listed or deleted therefore belongs in the save data, not here.
class PlayerDataLevelProgress final : public LevelProgress {
  public:
    explicit PlayerDataLevelProgress(PlayerDataSaveLoad& playerData) : data_(playerData) {}

    bool IsLevelCleared(std::int32_t levelHashCode) const override {
        return data_.IsLevelCleared(levelHashCode);
    }
    bool IsLevelUnlocked(std::int32_t levelHashCode) const override {
        return data_.IsLevelUnlocked(levelHashCode);
    }
    void SetLevelUnlocked(std::int32_t levelHashCode, bool saveFile) override {
        data_.SetLevelUnlocked(levelHashCode, saveFile);
    }
    bool HasCurrentLevelPlayerSolution(std::int32_t levelHashcode) const override {
        return data_.HasCurrentLevelPlayerSolution(levelHashcode);
    }
    void SetFeaturedLevelSeen(std::int32_t levelHashCode) override {
        data_.SetFeaturedLevelSeen(levelHashCode);
    }
    const std::vector<std::string>& GetLevelsCreated() const override {
        return data_.GetLevelsCreated();
    }
    const std::vector<std::string>& GetLevelsScanned() const override {
        return data_.GetLevelsScanned();
    }
    void DeleteCreatedLevel(std::int32_t levelHashCode) override {
        data_.DeleteCreatedLevel(levelHashCode);
    }
    void DeleteScannedLevel(std::int32_t levelHashCode) override {
        data_.DeleteScannedLevel(levelHashCode);
    }
    std::string GetCreatedLevelSerialization(std::int32_t levelHashCode) const override {
        return data_.GetCreatedLevelSerialization(levelHashCode);
    }

  private:
    // Held by reference and not owned, so the save data must outlive this adapter.
    PlayerDataSaveLoad& data_;
};

}  // namespace vexlo
