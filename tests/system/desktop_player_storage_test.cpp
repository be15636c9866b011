/*
 * Tests the desktop storage against real files: the player record, the SQLite preferences and the
 * file store beneath them. Most tests open the storage, change something, close it by leaving a
 * scope and then open it again or read the files directly, as a restart would. The folder and the
 * game state belong to the fixture and so carry over from one opening to the next.
 */
#include "engine/system/desktop_player_storage.hpp"

#include <gtest/gtest.h>

#include "core/data/player_data_file.hpp"
#include "core/platform/logs.hpp"
#include "engine/system/sqlite_preference_store.hpp"
#include "scratch_folder.hpp"

namespace vexlo {
namespace {

using testing::ReadWholeFile;
using testing::ScratchFolder;
using testing::WriteWholeFile;

class DesktopPlayerStorageTest : public ::testing::Test {
protected:
    std::unique_ptr<DesktopPlayerStorage> Open() {
        DesktopPlayerStorage::Options options;
        options.dataDirOption = dataFolder.string();
        // Reports every variable as unset, so the environment of the machine running the tests
        // cannot influence the folder.
        options.environment = [](const char*) { return std::optional<std::string>(); };
        Result<std::unique_ptr<DesktopPlayerStorage>> storage =
            DesktopPlayerStorage::Open(options, gameManager);
        // ASSERT cannot be used in a function that returns a value, so a failure is recorded here
        // and a null pointer is returned for the caller to check.
        EXPECT_TRUE(storage.ok()) << storage.error();
        return storage.ok() ? std::move(storage).value() : nullptr;
    }

    std::string StoredJson() {
        // Decodes the file on disk without going through an open storage, so it shows what was
        // really saved.
        Result<PlayerData> data = PlayerDataFile::Decode(ReadWholeFile(dataFolder / "PlayerData"));
        EXPECT_TRUE(data.ok()) << data.error();
        return data.ok() ? PlayerDataToJson(data.value()) : "";
    }

    ScratchFolder scratch;
    // Two levels below the scratch folder and not created here, so opening has to create them.
    std::filesystem::path dataFolder = scratch / "share/vexlo";
    GameManagerState gameManager;
};

TEST_F(DesktopPlayerStorageTest, FirstStartCreatesTheFolderItsDatabaseAndAnEmptyRecord) {
    {
        // The scope closes the storage before the record is read and the database is opened a
        // second time.
        auto storage = Open();
        ASSERT_NE(storage, nullptr);
        EXPECT_EQ(storage->dataFolder(), dataFolder);
        EXPECT_EQ(storage->preferences().GetInternalDataPath(), dataFolder.string());
    }
    EXPECT_EQ(StoredJson(), PlayerDataToJson(PlayerData{}));
    FixedWallClock clock;
    auto store = SqlitePreferenceStore::Open(dataFolder / "preferences.sqlite", clock);
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_EQ(store.value()->GetString("INTERNAL_DATAPATH"), dataFolder.string());
}

TEST_F(DesktopPlayerStorageTest, ProgressAndSettingsSurviveARestart) {
    {
        auto storage = Open();
        // SetLevelCleared takes no level. It works on the current one from the shared game state,
        // so this has to be set first.
        gameManager.currentLevelHashCode = -287724193;
        storage->playerData().SetLevelCleared();
        storage->playerData().SaveCurrentLevelPlayerSolution({{{0, 2, 3}}});
        storage->preferences().SetAuthorName("Bramwit");
        // Saves explicitly and checks the result, so a failed write shows up here and not as lost
        // progress after the reopening.
        ASSERT_TRUE(storage->playerData().SavePlayerDataActual().ok());
    }
    auto storage = Open();
    EXPECT_TRUE(storage->playerData().IsLevelCleared(-287724193));
    EXPECT_TRUE(storage->playerData().HasCurrentLevelPlayerSolution(-287724193));
    EXPECT_EQ(storage->preferences().GetAuthorName(), "Bramwit");
}

TEST_F(DesktopPlayerStorageTest, UnreadableFileOnDiskIsKeptAside) {
    std::filesystem::create_directories(dataFolder);
    // Written before the first opening, so the storage meets a file it cannot decode.
    WriteWholeFile(dataFolder / "PlayerData", "a file some other program wrote");
    ScopedLogCapture logs;
    auto storage = Open();
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(StoredJson(), PlayerDataToJson(PlayerData{}));
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder)) {
        // Only the start of the name is compared, as the rest differs from case to case. The
        // content must be unchanged, and the count below rules out both a lost file and a second
        // copy.
        if (entry.path().filename().string().starts_with("PlayerData.unreadable-")) {
            ++aside;
            EXPECT_EQ(ReadWholeFile(entry.path()), "a file some other program wrote");
        }
    }
    EXPECT_EQ(aside, 1);
}

TEST_F(DesktopPlayerStorageTest, LeftoverOfAnInterruptedSaveChangesNothing) {
    {
        auto storage = Open();
        storage->playerData().SetLevelUnlocked(5, true);
        ASSERT_TRUE(storage->playerData().SavePlayerDataActual().ok());
    }
    const std::string good = ReadWholeFile(dataFolder / "PlayerData");
    // Half a record under the temporary name, next to a complete one under the real name. Loading
    // must use the complete one.
    WriteWholeFile(dataFolder / "PlayerData.saving", good.substr(0, good.size() / 2));  // the crash
    auto storage = Open();
    EXPECT_TRUE(storage->playerData().IsLevelUnlocked(5));
    storage->playerData().SetLevelUnlocked(6, true);
    ASSERT_TRUE(storage->playerData().SavePlayerDataActual().ok());
    // The next save has to cope with the old temporary file and leave none behind. The changed
    // bytes prove that it really wrote the record.
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "PlayerData.saving"));
    EXPECT_NE(ReadWholeFile(dataFolder / "PlayerData"), good);
}

TEST(DesktopFileStore, ReadsWritesAndRenamesWholeFiles) {
    ScratchFolder scratch;
    DesktopFileStore files;
    const std::string path = (scratch / "file").string();
    EXPECT_FALSE(files.Exists(path));
    Result<std::string> missing = files.Read(path);
    ASSERT_FALSE(missing.ok());
    // The error has to contain the path, so that a log line tells which file was meant.
    EXPECT_NE(missing.error().find(path), std::string::npos) << missing.error();

    // The length is given because the text contains a zero byte, where a plain literal would end
    // after "binary". 6 + 1 + 4 + 1 makes 12 bytes.
    const std::string bytes("binary\0data\xff", 12);
    ASSERT_TRUE(files.WriteAtomically(path, bytes).ok());
    EXPECT_EQ(files.Read(path).value(), bytes);
    // Writing over an existing file replaces all of it, and the shorter content leaves no tail of
    // the old one.
    ASSERT_TRUE(files.WriteAtomically(path, "replaced").ok());
    EXPECT_EQ(files.Read(path).value(), "replaced");
    EXPECT_FALSE(files.Exists(path + ".saving"));

    ASSERT_TRUE(files.Rename(path, path + ".moved").ok());
    EXPECT_FALSE(files.Exists(path));
    EXPECT_EQ(files.Read(path + ".moved").value(), "replaced");
    EXPECT_FALSE(files.Read(scratch.path().string()).ok()) << "a folder is not a file";
    // Missing parent folders are an error here. Creating them is left to the code that prepares
    // the data folder.
    EXPECT_FALSE(files.WriteAtomically((scratch / "no/folder/file").string(), "x").ok());
}

}  // namespace
}  // namespace vexlo
