// Everything about the player that must survive a restart and is too large for the preference
// store. Operations change the record in memory and raise a pending-save flag; the file is written
// in one go when a scene transition covers the screen, and once at first start.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/browse/game_manager_state.hpp"
#include "core/data/player_data.hpp"
#include "core/data/player_preferences.hpp"
#include "core/level/level_description.hpp"
#include "core/level/player_solution_saver.hpp"
#include "core/platform/cloud_connection.hpp"
#include "core/platform/file_store.hpp"
#include "core/platform/internal_path_provider.hpp"
#include "core/platform/wall_clock.hpp"
#include "core/util/result.hpp"

namespace vexlo {

class PlayerDataSaveLoad final : public PlayerSolutionStore {
public:
    using PlayerSolution = PlayerSolutionSaver::PlayerSolution;

    static constexpr std::string_view PlayerDataFileName = "PlayerData";
    static constexpr std::string_view selectedAppearanceElementsSeparator = "@";
    // Suffix of a file that could not be read, kept beside the fresh one with a timestamp.
    static constexpr std::string_view UNREADABLE_SUFFIX = ".unreadable-";
    static constexpr std::string_view PLAYER_ID_TOKEN = "PLAYER_ID";
    // The rate-the-game panel's preference key and threshold of cleared levels.
    static constexpr std::string_view RATE_PANEL_OPEN_ONCE = "RATE_PANEL_OPEN_ONCE";
    static constexpr std::int32_t DEFAULT_MIN_LEVEL_FOR_PROMPT = 24;

    struct Services {
        FileStore& files;
        PlayerPreferences& preferences;
        GameManagerState& gameManager;
        InternalPathProvider& internalPath;
        const WallClock& clock;
        CloudConnection& cloud;
        std::int32_t minLevelForPrompt = DEFAULT_MIN_LEVEL_FOR_PROMPT;
    };

    // Finds or creates the file: the folder stored under INTERNAL_DATAPATH (or the persistent data
    // folder); a file there is loaded, otherwise an empty record is written at once to the
    // persistent data folder, or failing that to the writable internal folder, whose path is then
    // stored. Fails when nothing could be read or written.
    static Result<std::unique_ptr<PlayerDataSaveLoad>> Create(Services services);

    // Opens the rate-the-game panel when enough levels are cleared.
    void SetRatePanelOpener(std::function<void()> openPanel) {
        openRatePanel_ = std::move(openPanel);
    }
    // Saves the board's placed instructions as the current level's solution (the level manager's).
    void SetBoardSolutionSaver(std::function<void()> saveBoardSolution) {
        saveBoardSolution_ = std::move(saveBoardSolution);
    }

    // Progress.
    bool IsLevelCleared(std::int32_t levelHashCode) const;
    void SetLevelCleared();
    std::int32_t GetLevelsClearedNumber() const;
    bool IsLevelUnlocked(std::int32_t levelHashCode) const;
    void SetLevelUnlocked(std::int32_t levelHashCode, bool saveFile);
    bool IsFeaturedLevelSeen(std::int32_t levelHashCode) const;
    void SetFeaturedLevelSeen(std::int32_t levelHashCode);

    // Created levels.
    void AddNewCreatedLevel(const LevelDescription& newLevelDescription);
    void ReplaceCurrentCreatedLevel(const LevelDescription& newLevelDescription,
                                    bool keepPlayerSolution, bool forceSave);
    void DeleteCreatedLevel(std::int32_t levelHashCode);
    std::string GetCreatedLevelSerialization(std::int32_t levelHashCode) const;
    const std::vector<std::string>& GetLevelsCreated() const { return playerData_.levelsCreated; }

    // Scanned levels.
    void AddNewScannedLevel(std::string_view levelDescriptionCompressed);
    void DeleteScannedLevel(std::int32_t levelHashCode);
    const std::vector<std::string>& GetLevelsScanned() const { return playerData_.levelsScanned; }

    // Solutions; a stored solution without instructions counts as none.
    bool HasCurrentLevelPlayerSolution(std::int32_t levelHashcode) const;
    const PlayerSolution* GetCurrentLevelPlayerSolution() const override;
    // Ignores an empty solution, so it never overwrites a stored one.
    void SaveCurrentLevelPlayerSolution(const PlayerSolution& playerSolution) override;

    // Appearance and cloud.
    void SaveSelectedAppearanceElement(std::string_view packsCommonWord, std::string_view packId,
                                       std::int32_t elementNumber);
    const std::vector<std::string>& GetSelectedAppearanceElements() const {
        return playerData_.selectedAppearanceElements;
    }
    void AddUnsentCloudRequest(std::string_view request);
    void SendUnsentCloudRequests();

    // Saving.
    void RequestSavePlayerData() { saveRequested_ = true; }
    bool SaveRequested() const { return saveRequested_; }
    // Writes the file now; on failure the flag stays up, the previous file stays whole and the
    // error is logged and returned.
    Result<Done> SavePlayerDataActual();

    const PlayerData& playerData() const { return playerData_; }
    const std::string& saveDataPath() const { return saveDataPath_; }
    const std::string& levelSerialization() const { return levelSerialization_; }

    // First index in `levels` whose level string hashes to `levelHashCode`, or -1.
    static int GetLevelIndexInList(const std::vector<std::string>& levels,
                                   std::int32_t levelHashCode);

private:
    explicit PlayerDataSaveLoad(Services services);

    Result<Done> StartUp();
    // Loads the file in `folder` when there is one, else writes an empty record there.
    Result<Done> LoadOrCreateIn(const std::string& folder);
    // Reads the file of saveDataPath_. A file that fails to decrypt or decode is logged, kept aside
    // and replaced by the empty record; only a failure to read the file at all is an error.
    Result<Done> LoadPlayerData();
    std::string FilePath() const;
    // Makes the created level under `levelString` the game manager's current level.
    void MakeCurrent(const std::string& levelString, const LevelDescription& description);
    void ForgetLevel(std::int32_t levelHashCode);

    Services services_;
    std::function<void()> openRatePanel_;
    std::function<void()> saveBoardSolution_;
    std::string saveDataPath_;
    std::string levelSerialization_;
    PlayerData playerData_;
    bool saveRequested_ = false;
};

}  // namespace vexlo
