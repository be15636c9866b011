/*
 * Keeps preferences as key and value rows in an SQLite file, with changes gathered in memory until
 * Flush writes them in one transaction. Opening checks the file, moves a damaged one aside and
 * starts a fresh one, then prepares the three statements that later calls share. Reads look at the
 * waiting changes first and the table second, so a caller sees its own writes before they are
 * saved. A failed Flush keeps the changes for the next try, and the destructor makes a last one.
 */
#include "engine/system/sqlite_preference_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include <sqlite3.h>

#include <system_error>

#include "core/platform/logs.hpp"
#include "core/util/timestamp.hpp"

namespace vexlo {

namespace {

// The value column has no declared type, so a number stays an integer and a string stays text;
// Lookup relies on that to tell them apart.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* SELECT_SQL = "SELECT value FROM preferences WHERE key = ?1";
constexpr const char* UPSERT_SQL =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* DELETE_SQL = "DELETE FROM preferences WHERE key = ?1";

// Resets a prepared statement when the scope that uses it ends.
class StatementUse final {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    // The statements are shared between calls, so each use must leave its statement ready to bind
    // and run again. Resetting also ends the read that an unfinished SELECT holds open.
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Parameter indexes start at 1. The length is passed because a string_view need not end in a null,
// and SQLITE_TRANSIENT makes SQLite take its own copy, so the text need not outlive this call.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

struct OpenFailure {
    std::string message;
    bool damaged = false;  // the file is there but is no sound preference database
};

// Holds either an open handle, which the receiver must close, or a failure with a null handle.
struct Connection {
    sqlite3* db = nullptr;
    std::optional<OpenFailure> failure;
};

// Must run before the handle is closed, as the message is read from it. Without a handle the text
// comes from the code alone.
OpenFailure Failure(sqlite3* db, int code, std::string_view what) {
    const int extended = db != nullptr ? sqlite3_extended_errcode(db) : code;
    std::string message(what);
    message += ": ";
    message += db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    // The low byte of an extended code is the primary one: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xFF gives 11, which is SQLITE_CORRUPT.
    const int primary = extended & 0xFF;
    return {message, primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT};
}

// Leaves the failure untouched on success; otherwise the SQL text itself opens the message.
bool Exec(sqlite3* db, const char* sql, OpenFailure& failure) {
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    failure = Failure(db, code, sql);
    return false;
}

// The store keeps the device's community credential, so only its owner may read it; SQLite gives
// its journal files the database file's permissions.
void RestrictToOwner(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        // Creating the file empty with mode 0600 means SQLite finds it already restricted; it
        // takes an empty file as a new database.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path part = file;
        part += suffix;
        if (!std::filesystem::exists(part, error)) continue;
        std::filesystem::permissions(part, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, error);
    }
}

// Every step that reads the file's pages, so that a damaged file shows itself here and not later.
Connection Connect(const std::filesystem::path& file) {
    Connection connection;
    sqlite3* db = nullptr;
    const int code =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        connection.failure = Failure(db, code, "cannot open the database");
        // SQLite usually hands back a handle even when opening fails, so it has to be closed here
        // too, after the message has been taken from it.
        sqlite3_close_v2(db);
        return connection;
    }
    // Waits up to two seconds for a lock held by another connection before a call fails as busy.
    sqlite3_busy_timeout(db, 2000);
    OpenFailure failure;
    // Opening alone does not read the file, so one that is no database first shows itself here.
    // FULL makes each commit flush the write-ahead log.
    bool ok = Exec(db, "PRAGMA journal_mode = WAL", failure) &&
              Exec(db, "PRAGMA synchronous = FULL", failure);
    if (ok) {
        sqlite3_stmt* check = nullptr;
        int status = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (status == SQLITE_OK) status = sqlite3_step(check);
        // A failed prepare skips the step and lands here as well, with its own error code and a
        // null statement.
        if (status != SQLITE_ROW) {
            failure = Failure(db, status, "checking the database");
            ok = false;
        } else if (const auto* result =
                       reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
                   result == nullptr || std::string_view(result) != "ok") {
            // A check that runs but answers anything except ok marks the file as damaged, even
            // though no SQLite call failed.
            failure = {std::string("the database check reports: ") + (result ? result : "nothing"),
                       true};
            ok = false;
        }
        // The result text belongs to the statement, so this comes after the message has copied it.
        sqlite3_finalize(check);
    }
    ok = ok && Exec(db, SCHEMA, failure);
    if (!ok) {
        sqlite3_close_v2(db);
        connection.failure = std::move(failure);
        return connection;
    }
    connection.db = db;
    return connection;
}

// Moves a damaged database and its write-ahead log out of the way; the shared-memory index is
// only a cache and is removed.
Result<std::filesystem::path> SetDatabaseAside(const std::filesystem::path& file,
                                               const WallClock& clock) {
    const std::string stamp = CompactUtcTimestamp(clock.NowUnixSeconds());
    std::filesystem::path aside;
    for (int attempt = 0;; ++attempt) {
        // The first try ends in the time stamp and later ones add -1, -2 and so on, so an earlier
        // damaged copy with the same stamp is not overwritten.
        aside = file.string() + ".damaged-" + stamp +
                (attempt > 0 ? "-" + std::to_string(attempt) : "");
        std::error_code exists;
        if (!std::filesystem::exists(aside, exists)) break;
    }
    std::error_code error;
    // Connect has closed its handle by now, so the files can be moved. Only this rename decides
    // success; errors with the two side files are ignored.
    std::filesystem::rename(file, aside, error);
    if (error) return Error{"cannot move the damaged database aside: " + error.message()};
    const std::filesystem::path wal = file.string() + "-wal";
    // The log takes the new name plus -wal, the name under which SQLite looks for it beside the
    // moved database. Left behind, it would sit next to the fresh one.
    if (std::filesystem::exists(wal, error))
        std::filesystem::rename(wal, aside.string() + "-wal", error);
    std::filesystem::remove(file.string() + "-shm", error);
    return aside;
}

}  // namespace

Result<std::unique_ptr<SqlitePreferenceStore>> SqlitePreferenceStore::Open(
    const std::filesystem::path& file, const WallClock& clock) {
    RestrictToOwner(file);
    Connection connection = Connect(file);
    // Only damage leads to a fresh file. Other failures, such as a lock or a denied permission,
    // leave the database where it is and end in the error below.
    if (connection.failure && connection.failure->damaged) {
        Result<std::filesystem::path> aside = SetDatabaseAside(file, clock);
        if (!aside) {
            return Error{"the preference database " + file.string() + " is damaged (" +
                         connection.failure->message + ") and " + aside.error()};
        }
        DeveloperLog::LogError("The preference database was damaged (" +
                               connection.failure->message + "); it was kept as " +
                               aside.value().string() + " and a fresh one replaces it");
        // There is one retry; if it fails too, whatever the reason, the opening fails.
        connection = Connect(file);
    }
    if (connection.failure) {
        return Error{"cannot use the preference database " + file.string() + ": " +
                     connection.failure->message};
    }
    // Connect may have made the side files, or a whole new database after a damaged one was moved,
    // so the permissions are set again.
    RestrictToOwner(file);
    // The store owns the handle from here, so a return on a failed prepare closes it through the
    // destructor.
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(connection.db));
    for (auto [sql, statement] :
         {std::pair{SELECT_SQL, &store->select_}, std::pair{UPSERT_SQL, &store->upsert_},
          std::pair{DELETE_SQL, &store->delete_}}) {
        if (sqlite3_prepare_v3(store->db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement,
                               nullptr) != SQLITE_OK) {
            return Error{"cannot use the preference database " + file.string() + ": " +
                         sqlite3_errmsg(store->db_)};
        }
    }
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db) : db_(db) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // A store whose preparation stopped halfway has nothing waiting and lacks statements to write
    // with, so it skips the flush.
    if (select_ != nullptr && upsert_ != nullptr && delete_ != nullptr) Flush();
    // Statements are finalized before the handle closes; a null one is accepted and does nothing.
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_close_v2(db_);
}

std::optional<SqlitePreferenceStore::Value> SqlitePreferenceStore::Lookup(
    std::string_view key) const {
    // An entry without a value is a waiting deletion. Returning it as it is hides the row still in
    // the table.
    if (auto at = pending_.find(key); at != pending_.end()) return at->second;
    StatementUse use(select_);
    BindText(select_, 1, key);
    const int status = sqlite3_step(select_);
    if (status != SQLITE_ROW) {
        if (status != SQLITE_DONE) {
            DeveloperLog::LogError(std::string("Could not read a preference: ") +
                                   sqlite3_errmsg(db_));
        }
        return std::nullopt;
    }
    switch (sqlite3_column_type(select_, 0)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(select_, 0);
            // A number outside 32 bits, such as 3000000000, counts as missing instead of being cut
            // down.
            if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
            return Value(static_cast<std::int32_t>(value));
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
            // The text is copied before the statement is reset, which would end the life of the
            // pointer. Taking the byte count keeps any null characters inside the text.
            return Value(
                std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select_, 0))));
        }
        default:
            return std::nullopt;
    }
}

// Gathers the keys from the table and the waiting changes, then asks Lookup for each value. With a
// and b stored, b waiting to be deleted and c waiting as 5, the keys a, b, b, c shrink to a, b, c
// and the result holds a and c, with 5 as text.
std::vector<std::pair<std::string, std::string>> SqlitePreferenceStore::Entries() const {
    std::vector<std::string> keys;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key FROM preferences", -1, &list, nullptr) == SQLITE_OK) {
        while (sqlite3_step(list) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
            keys.emplace_back(text, static_cast<std::size_t>(sqlite3_column_bytes(list, 0)));
        }
    }
    sqlite3_finalize(list);
    for (const auto& [key, value] : pending_) keys.push_back(key);
    // Sorting brings equal keys together, which unique needs to drop the repeats.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& key : keys) {
        const std::optional<Value> value = Lookup(key);
        if (!value) continue;
        if (const auto* number = std::get_if<std::int32_t>(&*value)) {
            entries.emplace_back(key, std::to_string(*number));
        } else {
            entries.emplace_back(key, std::get<std::string>(*value));
        }
    }
    return entries;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    return Lookup(key).has_value();
}

std::int32_t SqlitePreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const std::optional<Value> value = Lookup(key);
    // Text is not converted: a key holding the string 5 gives the default value here, just as a
    // number does in GetString.
    const auto* number = value ? std::get_if<std::int32_t>(&*value) : nullptr;
    return number != nullptr ? *number : defaultValue;
}

std::string SqlitePreferenceStore::GetString(std::string_view key,
                                             std::string_view defaultValue) const {
    const std::optional<Value> value = Lookup(key);
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text != nullptr ? *text : std::string(defaultValue);
}

void SqlitePreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    // Nothing reaches the disk before Flush, and a second change to the same key replaces the
    // first.
    pending_.insert_or_assign(std::string(key), Value(value));
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    pending_.insert_or_assign(std::string(key), Value(std::string(value)));
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    // The empty value has to stay as a marker; erasing the entry would bring the stored row back
    // into view and leave Flush nothing to delete.
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void SqlitePreferenceStore::Flush() {
    if (pending_.empty()) return;
    // The message arrives as a copy because ROLLBACK replaces the connection's error text. The
    // waiting changes stay, so reads still return them. If BEGIN failed there is nothing to roll
    // back, and that error is ignored.
    auto fail = [&](std::string_view what, std::string message) {
        lastFlushError_ = std::string(what) + ": " + message;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        DeveloperLog::LogError("Could not save the preferences: " + lastFlushError_);
    };
    // IMMEDIATE takes the write lock at the start, so a conflict with another writer shows here
    // and not halfway through the changes.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail("starting the transaction", sqlite3_errmsg(db_));
        return;
    }
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* statement = value ? upsert_ : delete_;
        // Filled inside the inner scope and used after it, so the statement is reset before the
        // rollback runs.
        std::string problem;
        {
            StatementUse use(statement);
            BindText(statement, 1, key);
            if (value) {
                if (const auto* number = std::get_if<std::int32_t>(&*value)) {
                    sqlite3_bind_int(statement, 2, *number);
                } else {
                    BindText(statement, 2, std::get<std::string>(*value));
                }
            }
            if (sqlite3_step(statement) != SQLITE_DONE) problem = sqlite3_errmsg(db_);
        }
        if (!problem.empty()) {
            fail("writing a preference", std::move(problem));
            return;
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail("committing", sqlite3_errmsg(db_));
        return;
    }
    // Cleared only after the commit has succeeded; any earlier return keeps the whole set for the
    // next Flush.
    pending_.clear();
    lastFlushError_.clear();
}

}  // namespace vexlo
