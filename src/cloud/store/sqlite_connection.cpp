/*
 * Wraps one SQLite connection and lends out its prepared statements. Query prepares a statement on
 * first use and caches it; the SqliteQuery it returns binds, steps and reads that shared
 * statement, then resets it on destruction for the next user. A query must therefore end before
 * its connection does, and the same SQL must not be in use twice at once on one connection.
 * Connections are opened without SQLite's own mutex, so callers must keep each to one thread at a
 * time.
 */
#include "cloud/store/sqlite_connection.hpp"

#include <sqlite3.h>

namespace vexlo::cloud {

SqliteQuery::SqliteQuery(SqliteConnection& connection, sqlite3_stmt* statement)
    : connection_(connection), statement_(statement) {}

SqliteQuery::~SqliteQuery() {
    // A statement left mid-row would keep its read open; clearing the bindings makes parameters
    // NULL again for the next use.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

// SQLITE_TRANSIENT makes SQLite copy the text, so a temporary such as the result of dump() can be
// bound.
SqliteQuery& SqliteQuery::Bind(int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    sqlite3_bind_text(statement_, index, text.data() != nullptr ? text.data() : "",
                      static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteQuery& SqliteQuery::Bind(int index, std::int64_t number) {
    sqlite3_bind_int64(statement_, index, number);
    return *this;
}

SqliteQuery& SqliteQuery::Bind(int index, double number) {
    sqlite3_bind_double(statement_, index, number);
    return *this;
}

SqliteQuery& SqliteQuery::BindNull(int index) {
    sqlite3_bind_null(statement_, index);
    return *this;
}

Result<bool> SqliteQuery::Step() {
    const int status = sqlite3_step(statement_);
    if (status == SQLITE_ROW) return true;
    if (status == SQLITE_DONE) return false;
    return Error{connection_.LastError()};
}

Result<Done> SqliteQuery::Run() {
    for (;;) {
        Result<bool> row = Step();
        if (!row) return Error{row.error()};
        if (!row.value()) return Done{};
    }
}

bool SqliteQuery::IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

// NULL and empty text both come back as an empty string; IsNull tells them apart. The length is
// asked for after the text, since fetching it may convert the column, and it keeps embedded zero
// bytes.
std::string SqliteQuery::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

std::int64_t SqliteQuery::Integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

Result<std::unique_ptr<SqliteConnection>> SqliteConnection::Open(const std::string& file,
                                                                 bool readOnly) {
    // SQLite's memory statistics take one process-wide lock on every allocation, which every
    // reading thread would queue for; the server reads none of them.
    static const bool unlocked = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)unlocked;
    sqlite3* db = nullptr;
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
        SQLITE_OPEN_NOMUTEX;
    const int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails: it carries the error message and
    // still has to be closed.
    if (code != SQLITE_OK) {
        std::string message = "cannot open " + file + ": " +
                              (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
        sqlite3_close_v2(db);
        return Error{message};
    }
    // Operator commands in another process may hold the write lock for a moment.
    sqlite3_busy_timeout(db, 10000);
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(db));
    return connection;
}

SqliteConnection::~SqliteConnection() {
    // Statements go first, because sqlite3_close_v2 keeps a connection alive while any of its
    // statements remain.
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

// Runs every statement in the string in turn and stops at the first failure.
Result<Done> SqliteConnection::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return Done{};
    std::string text = message != nullptr ? message : LastError();
    sqlite3_free(message);
    return Error{text};
}

Result<std::unique_ptr<SqliteQuery>> SqliteConnection::Query(const char* sql) {
    auto at = statements_.find(sql);
    if (at == statements_.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
            SQLITE_OK) {
            // Nothing is cached on failure, so a later call prepares the statement again.
            return Error{LastError()};
        }
        at = statements_.emplace(sql, statement).first;
    }
    return std::make_unique<SqliteQuery>(*this, at->second);
}

// The hook keeps a raw pointer to this object, which is why the object must stay at one address.
// The count is atomic so that it can be read from another thread.
void SqliteConnection::TrackLog() {
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int frames) {
            static_cast<SqliteConnection*>(self)->logFrames_.store(frames);
            return SQLITE_OK;
        },
        this);
}

std::string SqliteConnection::LastError() const {
    return sqlite3_errmsg(db_);
}

}  // namespace vexlo::cloud
