/*
 * Exercises SqlitePreferenceStore on real database files: permissions, persistence, typed reads,
 * journalling and recovery from damage. Most tests open a store through the fixture, change it,
 * let it flush or close, then look at the result through a second store, a plain SQLite connection
 * or the raw bytes on disk. The fixture's fixed clock makes the names of set-aside files
 * predictable. Stores must be closed before their file is reopened or replaced, which is why many
 * of them live in inner blocks or are reset to null.
 */
#include "engine/system/sqlite_preference_store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/platform/logs.hpp"
#include "scratch_folder.hpp"

namespace vexlo {
namespace {

using testing::ReadWholeFile;
using testing::ScratchFolder;
using testing::WriteWholeFile;

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    // A failed open is recorded with its error text and comes back as null. The non-fatal EXPECT
    // is needed because ASSERT macros cannot be used in a function that returns a value.
    std::unique_ptr<SqlitePreferenceStore> Open() {
        Result<std::unique_ptr<SqlitePreferenceStore>> store =
            SqlitePreferenceStore::Open(file, clock);
        EXPECT_TRUE(store.ok()) << store.error();
        return store.ok() ? std::move(store).value() : nullptr;
    }

    // The files of the folder whose names start with `prefix`.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
        }
        // Directory iteration has no defined order, and callers index into the result.
        std::sort(found.begin(), found.end());
        return found;
    }

    // Must stay declared before file, whose initializer uses it.
    ScratchFolder folder;
    std::filesystem::path file = folder / "preferences.sqlite";
    FixedWallClock clock{1700000000};  // 2023-11-14T22:13:20Z
};

TEST_F(SqlitePreferenceStoreTest, OnlyItsOwnerMayReadTheDatabaseAndItsJournal) {
    // A database made by an older build with the usual permissions is narrowed too.
    for (const bool existing : {false, true}) {
        // The first pass creates the database and closes it at the end of the loop body; the
        // second widens that same file before opening it again.
        if (existing) {
            std::filesystem::permissions(file, std::filesystem::perms::others_read,
                                         std::filesystem::perm_options::add);
        }
        auto store = Open();
        ASSERT_NE(store, nullptr);
        store->SetString("CLOUD_DEVICE_SECRET", "not for others");
        // Checked while the store is still open, so that journal files lying beside the database
        // are matched by the prefix too.
        store->Flush();
        for (const auto& part : FilesStartingWith("preferences.sqlite")) {
            const auto perms = std::filesystem::status(part).permissions();
            EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                      std::filesystem::perms::none)
                << part << (existing ? " (existing)" : " (new)");
        }
    }
}

TEST_F(SqlitePreferenceStoreTest, FlushedValuesSurviveReopening) {
    {
        auto store = Open();
        store->SetInt("SOUND_DISABLED", 1);
        // The two ends of the 32-bit range would show any narrowing or sign loss on the way
        // through the database.
        store->SetInt("LOW", INT32_MIN);
        store->SetInt("HIGH", INT32_MAX);
        store->SetString("AUTHOR_NAME", "Zoë «Ω»");
        store->SetString("EMPTY", "");
        store->SetString("INTERNAL_DATAPATH", "/old");
        // Two writes to one key, and a write followed by a delete, fall within a single flush; the
        // later operation has to win.
        store->SetString("INTERNAL_DATAPATH", "/new");
        store->SetInt("TUTO_-123", 1);
        store->DeleteKey("TUTO_-123");
        store->Flush();
        EXPECT_EQ(store->lastFlushError(), "");
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("SOUND_DISABLED"), 1);
    EXPECT_EQ(store->GetInt("LOW"), INT32_MIN);
    EXPECT_EQ(store->GetInt("HIGH"), INT32_MAX);
    EXPECT_EQ(store->GetString("AUTHOR_NAME"), "Zoë «Ω»");
    EXPECT_TRUE(store->HasKey("EMPTY"));
    // The default differs from the stored value, so a stored empty string cannot be confused with
    // a missing key.
    EXPECT_EQ(store->GetString("EMPTY", "default"), "");
    EXPECT_EQ(store->GetString("INTERNAL_DATAPATH"), "/new");
    EXPECT_FALSE(store->HasKey("TUTO_-123"));
    EXPECT_FALSE(store->HasKey("NEVER_WRITTEN"));
}

TEST_F(SqlitePreferenceStoreTest, PendingChangesReadBackAtOnceAndAreWrittenOnClose) {
    {
        auto store = Open();
        store->SetInt("A", 5);
        store->Flush();
        // From here on nothing is flushed: the reads below must see the pending delete and write,
        // and leaving the block must save them.
        store->DeleteKey("A");
        store->SetString("B", "pending");
        EXPECT_FALSE(store->HasKey("A"));
        EXPECT_EQ(store->GetString("B"), "pending");
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("A"));
    EXPECT_EQ(store->GetString("B"), "pending");
}

TEST_F(SqlitePreferenceStoreTest, ValuesKeepTheirType) {
    auto store = Open();
    store->SetInt("NUMBER", 42);
    store->SetString("TEXT", "42");
    store->Flush();
    // Assigning Open() directly would open the second store while the first was still alive, so
    // the first is destroyed beforehand.
    store = nullptr;
    store = Open();
    // Reading a key as the other type yields the default; the text "42" is not converted to a
    // number.
    EXPECT_EQ(store->GetString("NUMBER", "none"), "none");
    EXPECT_EQ(store->GetInt("TEXT", -1), -1);
    EXPECT_EQ(store->GetInt("NUMBER"), 42);
    EXPECT_EQ(store->GetString("TEXT"), "42");
}

TEST_F(SqlitePreferenceStoreTest, KeysAndValuesNeverBecomeSql) {
    // Pasted into a quoted SQL literal, this would end the literal and drop the table. It serves
    // as both key and value to cover both places.
    const std::string hostile = "x'); DROP TABLE preferences; --";
    auto store = Open();
    store->SetString(hostile, hostile);
    store->SetInt("U/abc'\"/CP/-5/P", 1);
    store->Flush();
    store = nullptr;
    store = Open();
    EXPECT_EQ(store->GetString(hostile), hostile);
    EXPECT_EQ(store->GetInt("U/abc'\"/CP/-5/P"), 1);
}

TEST_F(SqlitePreferenceStoreTest, UsesWriteAheadLogging) {
    // The returned store is a temporary, closed by the end of this statement. Write-ahead mode is
    // recorded in the database file, so an unrelated connection can still see it.
    Open();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// A database with enough rows to span several pages, then damaged in place.
std::string DamagedDatabase(const std::filesystem::path& file, const WallClock& clock) {
    {
        // The block closes the store before the bytes are read, since rows may otherwise still sit
        // in the write-ahead log.
        auto store = SqlitePreferenceStore::Open(file, clock);
        for (int k = 0; k < 300; ++k)
            store.value()->SetString("KEY_" + std::to_string(k), std::string(100, 'v'));
    }
    std::string bytes = ReadWholeFile(file);
    // Starts at offset 4296, leaving the first 4096 bytes and the SQLite header in them intact, so
    // the file still looks like a database. Steps of 997 then hit each later 4096-byte stretch at
    // least four times.
    for (std::size_t at = 4096 + 200; at < bytes.size(); at += 997)
        bytes[at] = static_cast<char>(0xA5);
    return bytes;
}

TEST_F(SqlitePreferenceStoreTest, DamagedFileIsKeptAsideAndAFreshStoreTakesItsPlace) {
    struct Case {
        const char* name;
        std::function<std::string()> bytes;
    };
    // The truncated header holds NUL bytes, so its length is explicit: 15 characters of text, \0,
    // \x10, \0 and the literal's own terminator make 19. Without the length the string would end
    // after the text.
    const Case cases[] = {
        {"not a database",
         [] { return std::string("this is no database at all, just some text\n"); }},
        {"truncated header", [] { return std::string("SQLite format 3\0\x10\0", 19); }},
        {"damaged pages", [&] { return DamagedDatabase(folder / "source.sqlite", clock); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also clears the copy set aside by the previous case, which would otherwise spoil the
        // count of one below.
        for (const auto& old : FilesStartingWith("preferences.sqlite"))
            std::filesystem::remove(old);
        const std::string bytes = c.bytes();
        WriteWholeFile(file, bytes);

        // Has to exist before Open, which is where the damage is logged.
        ScopedLogCapture logs;
        auto store = Open();
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->HasKey("KEY_1"));
        store->SetInt("AFTER", 3);
        store->Flush();
        EXPECT_EQ(store->lastFlushError(), "");

        const auto aside = FilesStartingWith("preferences.sqlite.damaged-20231114T221320Z");
        ASSERT_EQ(aside.size(), 1u);
        // The copy must match byte for byte, so recovery may not alter the damaged file before
        // moving it.
        EXPECT_EQ(ReadWholeFile(aside[0]), bytes);
        ASSERT_EQ(logs.developer.lines.size(), 1u);
        EXPECT_NE(logs.developer.lines[0].find("damaged"), std::string::npos)
            << logs.developer.lines[0];
    }
}

TEST_F(SqlitePreferenceStoreTest, SecondDamageOnTheSameSecondKeepsBothCopies) {
    // Both rounds see the same fixed time, so a name built from the time alone would collide and
    // lose the first copy.
    for (const char* bytes : {"first damaged copy", "second damaged copy"}) {
        std::filesystem::remove(file);
        WriteWholeFile(file, bytes);
        ASSERT_NE(Open(), nullptr);
    }
    const auto aside = FilesStartingWith("preferences.sqlite.damaged-");
    // The sorted names must also put the older copy first, as the next two checks rely on it.
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(ReadWholeFile(aside[0]), "first damaged copy");
    EXPECT_EQ(ReadWholeFile(aside[1]), "second damaged copy");
}

TEST_F(SqlitePreferenceStoreTest, FolderThatCannotHoldADatabaseIsAnErrorAndMovesNothing) {
    Result<std::unique_ptr<SqlitePreferenceStore>> store =
        SqlitePreferenceStore::Open(folder / "missing" / "preferences.sqlite", clock);
    ASSERT_FALSE(store.ok());
    EXPECT_NE(store.error().find("missing"), std::string::npos) << store.error();
    // Open may neither create the missing parent nor leave a set-aside file behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace vexlo
