// What saving a level made in the editor needs: the level manager's edit marks and the player
// data's created-level operations.
#pragma once

#include "core/data/player_data_save_load.hpp"
#include "core/level/level_description.hpp"

namespace vexlo {

// Kept by the level manager while a created level is open.
struct CreatedLevelMarks {
    bool levelCreatedByPlayerWasModified = false;
    bool levelCreatedByPlayerHasASolution = false;
    // Title or author changed.
    bool levelCreatedByPlayerBasicInfoWasModified = false;
};

class CreatedLevelStore {
  public:
    virtual ~CreatedLevelStore() = default;
    // Stores a new level (unless its level string is already stored) and makes it current.
    virtual void AddNewCreatedLevel(const LevelDescription& newLevelDescription) = 0;
    virtual void ReplaceCurrentCreatedLevel(const LevelDescription& newLevelDescription,
                                            bool keepPlayerSolution, bool forceSave) = 0;
};

class PlayerDataCreatedLevels final : public CreatedLevelStore {
  public:
    explicit PlayerDataCreatedLevels(PlayerDataSaveLoad& playerData) : data_(playerData) {}
    void AddNewCreatedLevel(const LevelDescription& newLevelDescription) override {
        data_.AddNewCreatedLevel(newLevelDescription);
    }
    void ReplaceCurrentCreatedLevel(const LevelDescription& newLevelDescription,
                                    bool keepPlayerSolution, bool forceSave) override {
        data_.ReplaceCurrentCreatedLevel(newLevelDescription, keepPlayerSolution, forceSave);
    }

  private:
    PlayerDataSaveLoad& data_;
};

}  // namespace vexlo
