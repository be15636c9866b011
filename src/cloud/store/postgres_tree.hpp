// The JSON tree as rows of one PostgreSQL table, laid out as the SQLite store lays it out: a row
// per node, scalars in leaf rows. Several nodes write it at once, so a write takes transaction
// locks on the paths it changes and shares them on the ancestors it hangs under.
#pragma once

#include <pqxx/pqxx>
#include <string>
#include <utility>
#include <vector>

#include "cloud/store/store.hpp"

namespace vexlo::cloud {

// A prepared statement: its name and its text.
struct PreparedStatement {
    const char* name;
    const char* sql;
};

class PostgresTree final {
  public:
    explicit PostgresTree(pqxx::transaction_base& work) : work_(work) {}

    // Statements every connection prepares for the tree.
    static const std::vector<PreparedStatement>& Statements();

    Result<Json> Get(const TreePathText& path);
    Result<std::vector<KeyedValue>> GetOrdered(const OrderedQuery& query);
    // Within a read-committed transaction of the caller, which it may leave locked until its end.
    Result<Done> Set(const TreePathText& path, const Json& value);

  private:
    void LockPath(std::string_view path, bool exclusive);
    void DeleteSubtree(const TreePathText& path);
    void PruneEmptyAncestors(std::string_view path);
    void EnsureAncestors(std::string_view path);
    void Insert(const TreePathText& path, const Json& value);

    pqxx::transaction_base& work_;
};

// A 32-bit number for a lock of `text`; equal texts share it, others rarely do.
int LockNumber(std::string_view text);

}  // namespace vexlo::cloud
