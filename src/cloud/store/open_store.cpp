/*
 * Picks the database behind the Store interface from the prefix of the --db value and opens it.
 * Failures to open come back as the backend's own error.
 */
#include <filesystem>

#include "cloud/store/postgres_store.hpp"
#include "cloud/store/sqlite_store.hpp"
#include "cloud/store/store.hpp"

namespace vexlo::cloud {

Result<std::unique_ptr<Store>> OpenStore(const std::string& dbUrl, const std::string& dataDir) {
    constexpr std::string_view SQLITE_PREFIX = "sqlite:";
    if (dbUrl.starts_with(SQLITE_PREFIX)) {
        std::filesystem::path file = dbUrl.substr(SQLITE_PREFIX.size());
        if (file.empty()) return Error{"--db sqlite: needs a file name"};
        // "sqlite:a.db" with data directory "/d" opens "/d/a.db"; an absolute path is used as it
        // is.
        if (file.is_relative()) file = std::filesystem::path(dataDir) / file;
        Result<std::unique_ptr<SqliteStore>> store = SqliteStore::Open(file.string());
        if (!store) return Error{store.error()};
        return std::unique_ptr<Store>(std::move(store).value());
    }
    if (dbUrl.starts_with("postgresql://") || dbUrl.starts_with("postgres://")) {
        // The URL goes on whole, as the scheme belongs to what PostgreSQL's client reads.
        Result<std::unique_ptr<PostgresStore>> store = PostgresStore::Open(dbUrl);
        if (!store) return Error{store.error()};
        return std::unique_ptr<Store>(std::move(store).value());
    }
    return Error{"--db must be sqlite:PATH or postgresql://..."};
}

}  // namespace vexlo::cloud
