// The preference store of the desktop build: one small SQLite database in the data folder. Changes
// wait in memory until Flush, which commits them in one synchronous transaction, so a crash loses
// at most the changes since the last flush and never leaves a half-written store.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/data/preference_store.hpp"
#include "core/platform/wall_clock.hpp"
#include "core/util/result.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace vexlo {

class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr std::string_view FILE_NAME = "preferences.sqlite";

    // Opens the database at `file`, creating it when missing. A file that is not a sound database
    // is renamed to "<name>.damaged-<timestamp>" (with its journal files), logged, and replaced by
    // a fresh store. Fails only when no database can be created there at all.
    static Result<std::unique_ptr<SqlitePreferenceStore>> Open(const std::filesystem::path& file,
                                                               const WallClock& clock);

    ~SqlitePreferenceStore() override;  // flushes what is still pending
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    bool HasKey(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    // Commits every pending change; on failure the changes stay pending and the error is logged.
    void Flush() override;

    // Every key with its value as text (integers in decimal), sorted by key; pending changes
    // included.
    std::vector<std::pair<std::string, std::string>> Entries() const;

    // The error of the last failed flush, empty after a successful one.
    const std::string& lastFlushError() const { return lastFlushError_; }

private:
    using Value = std::variant<std::int32_t, std::string>;

    explicit SqlitePreferenceStore(sqlite3* db);
    // The value under `key`, or none when absent; pending changes come first.
    std::optional<Value> Lookup(std::string_view key) const;

    sqlite3* db_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    // Changes not yet flushed; none marks a deleted key.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    std::string lastFlushError_;
};

}  // namespace vexlo
