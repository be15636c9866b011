// The JSON tree as rows of one SQLite table: a row per node, scalars in leaf rows, so that a
// subtree is one range of paths and ordered children are one indexed query.
#pragma once

#include <vector>

#include "cloud/store/sqlite_connection.hpp"
#include "cloud/store/store.hpp"

namespace vexlo::cloud {

class SqliteTree final {
  public:
    explicit SqliteTree(SqliteConnection& connection) : connection_(connection) {}

    Result<Json> Get(const TreePathText& path);
    Result<std::vector<KeyedValue>> GetOrdered(const OrderedQuery& query);
    // Within a transaction of the caller.
    Result<Done> Set(const TreePathText& path, const Json& value);

  private:
    Result<Done> DeleteSubtree(const TreePathText& path);
    Result<Done> PruneEmptyAncestors(std::string_view path);
    Result<Done> EnsureAncestors(std::string_view path);
    Result<Done> Insert(const TreePathText& path, const Json& value);

    SqliteConnection& connection_;
};

}  // namespace vexlo::cloud
