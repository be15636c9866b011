// The part of the player data that level browsing reads and changes: cleared and unlocked levels,
// stored solutions, seen featured puzzles, and the created and scanned lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexlo {

class LevelProgress {
  public:
    virtual ~LevelProgress() = default;

    virtual bool IsLevelCleared(std::int32_t levelHashCode) const = 0;
    virtual bool IsLevelUnlocked(std::int32_t levelHashCode) const = 0;
    // Unlocks a level that is neither unlocked nor cleared; a save is requested only on request.
    virtual void SetLevelUnlocked(std::int32_t levelHashCode, bool saveFile) = 0;
    // A solution with at least one instruction is stored for the level.
    virtual bool HasCurrentLevelPlayerSolution(std::int32_t levelHashcode) const = 0;
    virtual void SetFeaturedLevelSeen(std::int32_t levelHashCode) = 0;

    virtual const std::vector<std::string>& GetLevelsCreated() const = 0;
    virtual const std::vector<std::string>& GetLevelsScanned() const = 0;
    virtual void DeleteCreatedLevel(std::int32_t levelHashCode) = 0;
    virtual void DeleteScannedLevel(std::int32_t levelHashCode) = 0;
    // The stored level string of a created level, "" when there is none.
    virtual std::string GetCreatedLevelSerialization(std::int32_t levelHashCode) const = 0;
};

}  // namespace vexlo
