/*
 * Keeps a JSON tree in the table nodes, one row per object or scalar below the root, which has no
 * row. A scalar's row holds its JSON text, while an object's row holds NULL and its content lies
 * in the rows under its path. A write deletes the old subtree first, then either prunes ancestors
 * left childless or creates the missing ones and inserts the new rows. A read collects the scalars
 * under a path and has AssembleTree build the value. A write takes several statements and begins
 * no transaction here, so after an error the earlier ones stay in effect unless the caller rolls
 * them back.
 */
#include "cloud/store/sqlite_tree.hpp"

#include <algorithm>

#include "cloud/tree/tree_leaves.hpp"
#include "cloud/tree/tree_path.hpp"
#include "cloud/tree/tree_value.hpp"

namespace vexlo::cloud {

namespace {

// Ranks of the ordering of ordered reads; an absent child ranks 0.
constexpr std::int64_t RANK_FALSE = 1;
constexpr std::int64_t RANK_TRUE = 2;
constexpr std::int64_t RANK_NUMBER = 3;
constexpr std::int64_t RANK_STRING = 4;
// Ranks are stored in the rows, so changing a number also means rewriting existing rows.
// MAKE_INTERIOR repeats this one as a literal 5.
constexpr std::int64_t RANK_OBJECT = 5;

constexpr const char* SELECT_NODE = "SELECT value FROM nodes WHERE path = ?1";
constexpr const char* SELECT_LEAVES_UNDER =
    "SELECT path, value FROM nodes WHERE path >= ?1 AND path < ?2 AND value IS NOT NULL";
constexpr const char* SELECT_ALL_LEAVES = "SELECT path, value FROM nodes WHERE value IS NOT NULL";
// The LEFT JOIN keeps children that lack the ordering child. Children whose ordering values are
// "x", 3, absent and true come out as absent, true, 3, "x"; ties fall to the key.
constexpr const char* SELECT_ORDERED_FIRST =
    "SELECT n.key FROM nodes n LEFT JOIN nodes o ON o.path = n.path || '/' || ?2 "
    "WHERE n.parent = ?1 ORDER BY COALESCE(o.rank, 0), o.num, o.str, n.key LIMIT ?3";
// Every sort term is reversed, so LIMIT keeps the children at the end of the order; GetOrdered
// turns them round again.
constexpr const char* SELECT_ORDERED_LAST =
    "SELECT n.key FROM nodes n LEFT JOIN nodes o ON o.path = n.path || '/' || ?2 "
    "WHERE n.parent = ?1 ORDER BY COALESCE(o.rank, 0) DESC, o.num DESC, o.str DESC, n.key DESC "
    "LIMIT ?3";
constexpr const char* DELETE_ALL = "DELETE FROM nodes";
constexpr const char* DELETE_SUBTREE =
    "DELETE FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3)";
constexpr const char* SELECT_ANY_CHILD = "SELECT 1 FROM nodes WHERE parent = ?1 LIMIT 1";
constexpr const char* DELETE_NODE = "DELETE FROM nodes WHERE path = ?1";
constexpr const char* MAKE_INTERIOR =
    "UPDATE nodes SET value = NULL, rank = 5, num = NULL, str = NULL WHERE path = ?1";
constexpr const char* INSERT_NODE =
    "INSERT INTO nodes (path, parent, key, value, rank, num, str) VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
    "?7)";

// The range of paths strictly under `path`: "/" + 1 is "0", and no key holds "/".
std::string SubtreeStart(const TreePathText& path) {
    // For "a/b" the range runs from "a/b/" up to but not including "a/b0": it takes in "a/b/c" and
    // leaves out the sibling "a/b-c", since "-" sorts before "/".
    return path + "/";
}
std::string SubtreeEnd(const TreePathText& path) {
    return path + "0";
}

Result<Json> ParseStored(const std::string& text) {
    // With exceptions turned off, a parse failure comes back as a discarded value.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) return Error{"a stored value is not JSON"};
    return value;
}

}  // namespace

Result<Json> SqliteTree::Get(const TreePathText& path) {
    if (!path.empty()) {
        auto node = connection_.Query(SELECT_NODE);
        if (!node) return Error{node.error()};
        SqliteQuery& query = *node.value();
        query.Bind(1, path);
        Result<bool> row = query.Step();
        if (!row) return Error{row.error()};
        // A path without a row reads as null, not as an error.
        if (!row.value()) return Json(nullptr);
        // A NULL value marks an object, which falls through to the query for its leaves.
        if (!query.IsNull(0)) return ParseStored(query.Text(0));
    }
    auto leaves = connection_.Query(path.empty() ? SELECT_ALL_LEAVES : SELECT_LEAVES_UNDER);
    if (!leaves) return Error{leaves.error()};
    SqliteQuery& query = *leaves.value();
    if (!path.empty()) query.Bind(1, SubtreeStart(path)).Bind(2, SubtreeEnd(path));
    std::vector<TreeLeaf> leafRows;
    for (;;) {
        Result<bool> row = query.Step();
        if (!row) return Error{row.error()};
        if (!row.value()) break;
        leafRows.emplace_back(query.Text(0), query.Text(1));
    }
    // The queries have no ORDER BY, so the leaves arrive in no promised order.
    return AssembleTree(leafRows, path);
}

Result<std::vector<KeyedValue>> SqliteTree::GetOrdered(const OrderedQuery& ordered) {
    // Keys are gathered first and the block ends the query, so it is not open while Get runs its
    // own for each child.
    std::vector<std::string> keys;
    {
        auto select = connection_.Query(ordered.from == LimitFrom::First ? SELECT_ORDERED_FIRST
                                                                         : SELECT_ORDERED_LAST);
        if (!select) return Error{select.error()};
        SqliteQuery& query = *select.value();
        query.Bind(1, ordered.path)
            .Bind(2, ordered.orderBy)
            .Bind(3, static_cast<std::int64_t>(ordered.limit));
        for (;;) {
            Result<bool> row = query.Step();
            if (!row) return Error{row.error()};
            if (!row.value()) break;
            keys.push_back(query.Text(0));
        }
    }
    // With keys a to d in order and a limit of 2, the query gives d, c and this makes it c, d.
    if (ordered.from == LimitFrom::Last) std::reverse(keys.begin(), keys.end());
    std::vector<KeyedValue> children;
    children.reserve(keys.size());
    for (std::string& key : keys) {
        Result<Json> value = Get(JoinPath(ordered.path, key));
        if (!value) return Error{value.error()};
        children.push_back({std::move(key), std::move(value).value()});
    }
    return children;
}

Result<Done> SqliteTree::Set(const TreePathText& path, const Json& value) {
    const Json normal = NormalizeTreeValue(value);
    // Checked before the delete, so a refused array leaves the tree as it was.
    if (normal.is_array()) return Error{"arrays are not stored"};
    // Clearing the path first drops old members the new value lacks and makes way for the plain
    // INSERT.
    if (Result<Done> deleted = DeleteSubtree(path); !deleted) return deleted;
    if (normal.is_null()) return PruneEmptyAncestors(ParentPath(path));
    if (Result<Done> ancestors = EnsureAncestors(ParentPath(path)); !ancestors) return ancestors;
    return Insert(path, normal);
}

Result<Done> SqliteTree::DeleteSubtree(const TreePathText& path) {
    auto statement = connection_.Query(path.empty() ? DELETE_ALL : DELETE_SUBTREE);
    if (!statement) return Error{statement.error()};
    SqliteQuery& query = *statement.value();
    if (!path.empty()) query.Bind(1, path).Bind(2, SubtreeStart(path)).Bind(3, SubtreeEnd(path));
    return query.Run();
}

Result<Done> SqliteTree::PruneEmptyAncestors(std::string_view path) {
    for (; !path.empty(); path = ParentPath(path)) {
        auto child = connection_.Query(SELECT_ANY_CHILD);
        if (!child) return Error{child.error()};
        child.value()->Bind(1, path);
        Result<bool> row = child.value()->Step();
        if (!row) return Error{row.error()};
        // A parent that keeps a child ends the climb, as its own ancestors then have one too.
        // After "a/b/c" goes while "a/d" stays, "a/b" is deleted and "a" is kept.
        if (row.value()) break;
        auto remove = connection_.Query(DELETE_NODE);
        if (!remove) return Error{remove.error()};
        if (Result<Done> done = remove.value()->Bind(1, path).Run(); !done) return done;
    }
    return Done{};
}

// Climbs from the nearest ancestor and stops at the first existing row, because a row's own
// ancestors already exist. Setting "a/b/c" in an empty tree adds "a/b", then "a".
Result<Done> SqliteTree::EnsureAncestors(std::string_view path) {
    for (; !path.empty(); path = ParentPath(path)) {
        auto node = connection_.Query(SELECT_NODE);
        if (!node) return Error{node.error()};
        node.value()->Bind(1, path);
        Result<bool> row = node.value()->Step();
        if (!row) return Error{row.error()};
        if (row.value()) {
            // Read before the reset, which gives up the query and its current row.
            const bool leaf = !node.value()->IsNull(0);
            node.value().reset();
            if (!leaf) break;
            // A scalar on the way becomes the object that holds the new value.
            auto update = connection_.Query(MAKE_INTERIOR);
            if (!update) return Error{update.error()};
            return update.value()->Bind(1, path).Run();
        }
        node.value().reset();
        // An empty object has no members to recurse into, so this adds just the one row.
        if (Result<Done> done = Insert(TreePathText(path), Json::object()); !done) return done;
    }
    return Done{};
}

Result<Done> SqliteTree::Insert(const TreePathText& path, const Json& value) {
    // The statement's scope ends before the recursion below, so none is held per level of nesting.
    if (!path.empty()) {
        auto insert = connection_.Query(INSERT_NODE);
        if (!insert) return Error{insert.error()};
        SqliteQuery& query = *insert.value();
        query.Bind(1, path).Bind(2, ParentPath(path)).Bind(3, LastKey(path));
        if (value.is_object()) {
            query.BindNull(4).Bind(5, RANK_OBJECT).BindNull(6).BindNull(7);
        } else {
            // The text keeps its JSON form, quotes included, for ParseStored; the str column takes
            // the bare string for sorting.
            query.Bind(4, value.dump());
            if (value.is_boolean()) {
                query.Bind(5, value.get<bool>() ? RANK_TRUE : RANK_FALSE).BindNull(6).BindNull(7);
            } else if (value.is_number()) {
                // The double serves only the ordering. Integers too large for it to hold exactly
                // may tie there and sort by key, while the stored text keeps every digit.
                query.Bind(5, RANK_NUMBER).Bind(6, value.get<double>()).BindNull(7);
            } else {
                query.Bind(5, RANK_STRING).BindNull(6).Bind(7, value.get<std::string>());
            }
        }
        if (Result<Done> done = query.Run(); !done) return done;
    }
    if (value.is_object()) {
        // At the root no row is written, and its members become the top-level rows.
        for (const auto& [key, member] : value.items()) {
            if (Result<Done> done = Insert(JoinPath(path, key), member); !done) return done;
        }
    }
    return Done{};
}

}  // namespace vexlo::cloud
