// One SQLite connection with its prepared statements, kept for the connection's life.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/result.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace vexlo::cloud {

class SqliteConnection;

// A prepared statement in use: binds, steps and reads columns, and resets itself when the use ends.
class SqliteQuery final {
  public:
    SqliteQuery(SqliteConnection& connection, sqlite3_stmt* statement);
    ~SqliteQuery();
    SqliteQuery(const SqliteQuery&) = delete;
    SqliteQuery& operator=(const SqliteQuery&) = delete;

    SqliteQuery& Bind(int index, std::string_view text);
    SqliteQuery& Bind(int index, std::int64_t number);
    SqliteQuery& Bind(int index, double number);
    SqliteQuery& BindNull(int index);

    // True with a row, false when done; an error names the statement's failure.
    Result<bool> Step();
    // Steps to the end.
    Result<Done> Run();

    bool IsNull(int column) const;
    std::string Text(int column) const;
    std::int64_t Integer(int column) const;

  private:
    SqliteConnection& connection_;
    sqlite3_stmt* statement_;
};

class SqliteConnection final {
  public:
    static Result<std::unique_ptr<SqliteConnection>> Open(const std::string& file, bool readOnly);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    Result<Done> Exec(const char* sql);
    // `sql` must be a string literal: statements are cached by its address.
    Result<std::unique_ptr<SqliteQuery>> Query(const char* sql);
    std::string LastError() const;

    // From now on, notes the log's length in frames after each commit of this connection.
    void TrackLog();
    int LogFrames() const { return logFrames_.load(); }

  private:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    sqlite3* db_;
    std::atomic<int> logFrames_{0};
    std::map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace vexlo::cloud
