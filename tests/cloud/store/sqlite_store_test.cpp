#include "cloud/store/sqlite_store.hpp"

#include <sqlite3.h>
#include <sys/stat.h>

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
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SqliteStoreTest, ADatabaseOfANewerSchemaIsRefused) {
    TempFolder folder;
    const std::string file = (folder.path() / "vexlo-cloud.db").string();
    {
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

}  // namespace
}  // namespace vexlo::cloud::testing
