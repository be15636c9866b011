// What a cleared run records outside the board: the created level saved with its new solution,
// the campaign's progress and the level-end analytics. The game's implementation reaches the game
// manager, the player data, the preferences and the analytics service.
#pragma once

#include <cstdint>

namespace vexlo {

class LevelManager;

class LevelRecords {
  public:
    virtual ~LevelRecords() = default;

    // Stores the created level open now, the instructions on the board as its solution.
    virtual void SaveCreatedLevel(LevelManager& levelManager) = 0;
    // The catalogue page the campaign opens on.
    virtual void SetCurrentCampaignPage(std::int32_t pageNumber) = 0;
    virtual void SetLevelUnlocked(std::int32_t levelHashCode, bool saveFile) = 0;
    // The current level.
    virtual void SetLevelCleared() = 0;
    virtual bool CloudReady() const = 0;
    // The analytics service's level-end event for campaign level `levelNumber`.
    virtual void LogLevelEnd(int levelNumber) = 0;
};

}  // namespace vexlo
