/*
 * Builds the player's storage in dependency order: folder, database, preferences, then the player
 * data that uses them. A folder or player data failure ends the opening, while a database failure
 * only swaps in a store held in memory.
 */
#include "engine/system/desktop_player_storage.hpp"

#include "core/platform/logs.hpp"
#include "engine/system/sqlite_preference_store.hpp"

namespace vexlo {

Result<std::unique_ptr<DesktopPlayerStorage>> DesktopPlayerStorage::Open(
    Options options, GameManagerState& gameManager) {
    Result<std::filesystem::path> folder =
        PrepareDataFolder(options.dataDirOption, options.environment);
    if (!folder) return Error{folder.error()};
    // The object is made on the heap before its members are passed on, so they keep their
    // addresses when the pointer is returned.
    std::unique_ptr<DesktopPlayerStorage> storage(new DesktopPlayerStorage(folder.value()));

    Result<std::unique_ptr<SqlitePreferenceStore>> database = SqlitePreferenceStore::Open(
        storage->dataFolder_ / SqlitePreferenceStore::FILE_NAME, storage->clock_);
    if (database) {
        storage->store_ = std::move(database).value();
    } else {
        DeveloperLog::LogError("Settings will not be kept after this run: " + database.error());
        storage->store_ = std::make_unique<MemoryPreferenceStore>();
    }
    storage->preferences_ =
        std::make_unique<PlayerPreferences>(*storage->store_, storage->dataFolder_.string());

    // A connection given by the caller is borrowed, not owned.
    CloudConnection& cloud = options.cloud != nullptr ? *options.cloud : storage->offline_;
    Result<std::unique_ptr<PlayerDataSaveLoad>> playerData =
        PlayerDataSaveLoad::Create({storage->files_, *storage->preferences_, gameManager,
                                    storage->internalPath_, storage->clock_, cloud});
    if (!playerData) return Error{playerData.error()};
    storage->playerData_ = std::move(playerData).value();
    return storage;
}

}  // namespace vexlo
