/*
 * Runs the shared store suite on a SQLite file kept in each test's own folder, then adds tests
 * that look past the store interface at what lies on disk. OpenSqlite names the same file for the
 * same folder, so a reopened store finds its data again. The tests after it read file permissions,
 * edit the database through the sqlite3 library, and watch the write-ahead log grow while several
 * threads share one store.
 */
#include "cloud/store/sqlite_store.hpp"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/cloud/store/store_contract.hpp"
#include "tests/cloud/temp_folder.hpp"

namespace vexlo::cloud::testing {
namespace {

Result<std::unique_ptr<Store>> OpenSqlite(const std::filesystem::path& folder) {
    Result<std::unique_ptr<SqliteStore>> store =
        SqliteStore::Open((folder / "vexlo-cloud.db").string());
    if (!store) return Error{store.error()};
    return std::unique_ptr<Store>(std::move(store).value());
}

INSTANTIATE_TEST_SUITE_P(Sqlite, StoreContractTest,
                         ::testing::Values(StoreFactory{"Sqlite", OpenSqlite}), FactoryName);

TEST(SqliteStoreTest, TheTokenKeyLivesBesideTheDatabaseForItsOwnerOnly) {
    TempFolder folder;
    Result<std::unique_ptr<Store>> store = OpenSqlite(folder.path());
    ASSERT_TRUE(store) << store.error();
    Result<std::string> key = store.value()->GetOrCreateSecret("token", [] { return "k1"; });
    ASSERT_TRUE(key) << key.error();
    struct stat info {};
    ASSERT_EQ(::stat((folder.path() / "vexlo-cloud.token.key").c_str(), &info), 0);
    // The mask 0777 keeps just the permission bits of the mode; 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SqliteStoreTest, ADatabaseOfANewerSchemaIsRefused) {
    TempFolder folder;
    const std::string file = (folder.path() / "vexlo-cloud.db").string();
    {
        // The block ends this store's life before the raw connection below changes the same file.
        auto store = SqliteStore::Open(file);
        ASSERT_TRUE(store) << store.error();
        EXPECT_EQ(store.value()->SchemaVersion(), SqliteStore::SCHEMA_VERSION);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    auto refused = SqliteStore::Open(file);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("newer"), std::string::npos) << refused.error();
}

TEST(SqliteStoreTest, TheLogStaysWithinItsLimitUnderSteadyWritesAndReads) {
    // Writers that never pause leave no moment at which the log could start over by itself.
    constexpr std::int64_t LIMIT = 1 << 20;
    constexpr int WRITERS = 8;
    constexpr auto BURST = std::chrono::seconds(2);
    TempFolder folder;
    const std::string file = (folder.path() / "vexlo-cloud.db").string();
    auto opened = SqliteStore::Open(file, LIMIT);
    ASSERT_TRUE(opened) << opened.error();
    SqliteStore& store = *opened.value();
    // At 16000 characters logged twice, a write adds at least 32000 bytes, so 132 writes pass the
    // 4 MiB demanded at the end.
    const std::string filler(16000, 'x');
    const auto until = std::chrono::steady_clock::now() + BURST;
    std::atomic<int> failures{0};
    std::atomic<int> written{0};
    std::vector<std::thread> threads;
    for (int writer = 0; writer < WRITERS; ++writer) {
        threads.emplace_back([&, writer] {
            for (int round = 0; std::chrono::steady_clock::now() < until; ++round) {
                Result<CommitSeq> seq = store.Write("w", [&](StoreTransaction& transaction) {
                    // The round wraps at 500, so a writer comes back to its own keys and the tree
                    // stops growing near 8 MB per writer, while the log still takes each write.
                    return transaction.Set(
                        "/P/p" + std::to_string(writer) + "/" + std::to_string(round % 500),
                        Json(filler));
                });
                if (seq) {
                    ++written;
                } else {
                    ++failures;
                }
            }
        });
    }
    // A SQLite reader pins the log content it reads from, so steady reads make it harder to start
    // the log over.
    threads.emplace_back([&] {
        while (std::chrono::steady_clock::now() < until) {
            if (!store.Get("/P/p0")) ++failures;
        }
    });
    std::uintmax_t largest = 0;
    while (std::chrono::steady_clock::now() < until) {
        // The log file may be absent at a given moment; with an error_code the size call reports
        // that instead of throwing, and the sample is skipped.
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file + "-wal", error);
        if (!error) largest = std::max(largest, size);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    // Each write logs its value twice (the node and its change): enough to fill the log over and
    // over.
    EXPECT_GT(
        static_cast<std::int64_t>(written.load()) * static_cast<std::int64_t>(filler.size()) * 2,
        4 * LIMIT);
    // The batch that crosses the limit still lands, and a reader held off the processor may
    // let one more through.
    EXPECT_LT(largest, static_cast<std::uintmax_t>(3 * LIMIT));
}

}  // namespace
}  // namespace vexlo::cloud::testing
