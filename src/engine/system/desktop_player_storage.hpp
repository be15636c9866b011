// The player's storage on the desktop, wired from the real pieces: the data folder, the preference
// database in it, the files on disk and the player data.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/browse/game_manager_state.hpp"
#include "core/data/player_data_save_load.hpp"
#include "core/data/player_preferences.hpp"
#include "core/platform/cloud_connection.hpp"
#include "engine/system/data_folder.hpp"
#include "engine/system/desktop_file_store.hpp"
#include "engine/system/system_wall_clock.hpp"

namespace vexlo {

class DesktopPlayerStorage final {
public:
    struct Options {
        std::string dataDirOption;  // the --data-dir value, empty when not given
        EnvironmentLookup environment = ProcessEnvironment();
        CloudConnection* cloud = nullptr;  // none: offline
    };

    // Prepares the data folder, opens the preferences (in memory, with a logged error, when the
    // database cannot be used) and starts the player data. Fails when the folder or the player
    // data cannot be used.
    static Result<std::unique_ptr<DesktopPlayerStorage>> Open(Options options,
                                                              GameManagerState& gameManager);

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    PreferenceStore& preferenceStore() { return *store_; }
    PlayerPreferences& preferences() { return *preferences_; }
    PlayerDataSaveLoad& playerData() { return *playerData_; }

private:
    explicit DesktopPlayerStorage(std::filesystem::path dataFolder)
        : dataFolder_(std::move(dataFolder)), internalPath_(dataFolder_) {}

    std::filesystem::path dataFolder_;
    SystemWallClock clock_;
    DesktopFileStore files_;
    DesktopInternalPathProvider internalPath_;
    OfflineCloudConnection offline_;
    std::unique_ptr<PreferenceStore> store_;
    std::unique_ptr<PlayerPreferences> preferences_;
    std::unique_ptr<PlayerDataSaveLoad> playerData_;
};

}  // namespace vexlo
