/*
 * Reads and writes a JSON tree kept as one row per node in PostgreSQL, inside a transaction the
 * caller owns. Reads fetch leaf rows and let AssembleTree rebuild the JSON; writes delete the old
 * subtree, then either prune ancestors left empty or create missing ones and insert the new rows.
 * Each write takes advisory locks that last until the transaction ends, so writers on other nodes
 * cannot change the same ancestors in between. The caller must prepare Statements() on the
 * connection first, since everything here runs by statement name. A failed statement throws from
 * pqxx, besides the errors returned as Result.
 */
#include "cloud/store/postgres_tree.hpp"

#include <algorithm>
#include <cstdint>
#include <map>

#include "cloud/tree/tree_leaves.hpp"
#include "cloud/tree/tree_path.hpp"
#include "cloud/tree/tree_value.hpp"

namespace vexlo::cloud {

namespace {

// Ranks of the ordering of ordered reads; an absent child ranks 0.
constexpr int RANK_FALSE = 1;
constexpr int RANK_TRUE = 2;
constexpr int RANK_NUMBER = 3;
constexpr int RANK_STRING = 4;
// The SQL of MAKE_INTERIOR and INSERT_INTERIOR writes this rank as a literal 5, so the two must
// change together.
constexpr int RANK_OBJECT = 5;

// Transaction lock spaces: paths of the tree here; the store has its own beside it.
constexpr int LOCK_SPACE_PATH = 2;

constexpr const char* SELECT_UNDER = "tree_select_under";
constexpr const char* SELECT_ALL = "tree_select_all";
constexpr const char* SELECT_ORDERED_FIRST = "tree_select_ordered_first";
constexpr const char* SELECT_ORDERED_LAST = "tree_select_ordered_last";
constexpr const char* SELECT_NODE = "tree_select_node";
constexpr const char* SELECT_ANY_CHILD = "tree_select_any_child";
constexpr const char* DELETE_ALL = "tree_delete_all";
constexpr const char* DELETE_SUBTREE = "tree_delete_subtree";
constexpr const char* DELETE_NODE = "tree_delete_node";
constexpr const char* MAKE_INTERIOR = "tree_make_interior";
constexpr const char* INSERT_INTERIOR = "tree_insert_interior";
constexpr const char* INSERT_NODE = "tree_insert_node";
constexpr const char* LOCK_SHARED = "tree_lock_shared";
constexpr const char* LOCK_EXCLUSIVE = "tree_lock_exclusive";

// The children of $1 in the order of their child $2, the first $3 of them, with every leaf of
// each: one round trip for a whole ordered read.
#define VEXLO_ORDERED_READ(DIRECTION)                                                            \
    "WITH chosen AS ("                                                                           \
    "  SELECT n.key, n.path, row_number() OVER (ORDER BY COALESCE(o.rank, 0) " DIRECTION         \
    ", o.num " DIRECTION ", o.str " DIRECTION ", n.key " DIRECTION ") AS place"                  \
    "  FROM nodes n LEFT JOIN nodes o ON o.path = n.path || '/' || $2"                           \
    "  WHERE n.parent = $1 ORDER BY place LIMIT $3) "                                            \
    "SELECT c.place, c.key, l.path, l.value FROM chosen c JOIN nodes l ON l.path = c.path "      \
    "  WHERE l.value IS NOT NULL "                                                               \
    "UNION ALL "                                                                                 \
    "SELECT c.place, c.key, l.path, l.value FROM chosen c JOIN nodes l "                         \
    "  ON l.path >= c.path || '/' AND l.path < c.path || '0' WHERE l.value IS NOT NULL"

// The range of paths strictly under `path`: "/" + 1 is "0", and no key holds "/".
std::string SubtreeStart(std::string_view path) { return std::string(path) + "/"; }
// With path "a" the range runs from "a/" up to but not including "a0", so "a/b" falls inside and
// the sibling "ab" outside. This relies on text comparing byte by byte.
std::string SubtreeEnd(std::string_view path) { return std::string(path) + "0"; }

}  // namespace

// The locks are compared inside the database, so every node must compute the same number for the
// same path; a hash that differs between builds would let two nodes write one path at once. A
// collision merely makes unrelated paths wait for each other.
int LockNumber(std::string_view text) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : text) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and the
        // number would depend on the platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // The lock functions take signed 32-bit integers, so hashes from 2^31 upwards become negative
    // numbers.
    return static_cast<int>(hash);
}

const std::vector<PreparedStatement>& PostgresTree::Statements() {
    static const std::vector<PreparedStatement> statements = {
        {SELECT_UNDER,
         "SELECT path, value FROM nodes WHERE (path = $1 OR (path >= $2 AND path < $3)) "
         "AND value IS NOT NULL"},
        {SELECT_ALL, "SELECT path, value FROM nodes WHERE value IS NOT NULL"},
        {SELECT_ORDERED_FIRST, VEXLO_ORDERED_READ("ASC")},
        {SELECT_ORDERED_LAST, VEXLO_ORDERED_READ("DESC")},
        {SELECT_NODE, "SELECT value IS NULL FROM nodes WHERE path = $1"},
        {SELECT_ANY_CHILD, "SELECT 1 FROM nodes WHERE parent = $1 LIMIT 1"},
        {DELETE_ALL, "DELETE FROM nodes"},
        {DELETE_SUBTREE, "DELETE FROM nodes WHERE path = $1 OR (path >= $2 AND path < $3)"},
        {DELETE_NODE, "DELETE FROM nodes WHERE path = $1"},
        {MAKE_INTERIOR,
         "UPDATE nodes SET value = NULL, rank = 5, num = NULL, str = NULL WHERE path = $1"},
        {INSERT_INTERIOR,
         "INSERT INTO nodes (path, parent, key, value, rank) VALUES ($1, $2, $3, NULL, 5) "
         "ON CONFLICT (path) DO NOTHING"},
        {INSERT_NODE,
         "INSERT INTO nodes (path, parent, key, value, rank, num, str) "
         "VALUES ($1, $2, $3, $4, $5, $6, $7)"},
        {LOCK_SHARED, "SELECT pg_advisory_xact_lock_shared($1::integer, $2::integer)"},
        {LOCK_EXCLUSIVE, "SELECT pg_advisory_xact_lock($1::integer, $2::integer)"},
    };
    return statements;
}

// Interior rows hold a NULL value and are filtered out by the SQL, so objects come back solely
// through the paths of their leaves. The empty path means the root, which has no row of its own
// and reads the whole table.
Result<Json> PostgresTree::Get(const TreePathText& path) {
    const pqxx::result rows = path.empty() ? work_.exec_prepared(SELECT_ALL)
                                           : work_.exec_prepared(SELECT_UNDER, path,
                                                                 SubtreeStart(path),
                                                                 SubtreeEnd(path));
    std::vector<TreeLeaf> leaves;
    leaves.reserve(rows.size());
    for (const pqxx::row& row : rows) {
        leaves.emplace_back(row[0].as<std::string>(), row[1].as<std::string>());
    }
    return AssembleTree(leaves, path);
}

// The SQL numbers the chosen children by place and returns every leaf under each, so one child may
// span many rows. A child without the orderBy member ranks 0 and sorts before all others in
// ascending order.
Result<std::vector<KeyedValue>> PostgresTree::GetOrdered(const OrderedQuery& query) {
    const pqxx::result rows = work_.exec_prepared(
        query.from == LimitFrom::First ? SELECT_ORDERED_FIRST : SELECT_ORDERED_LAST, query.path,
        query.orderBy, static_cast<std::int64_t>(query.limit));
    // Leaves by place in the order, then each child assembled from its own.
    std::map<std::int64_t, std::pair<std::string, std::vector<TreeLeaf>>>
        children;
    // UNION ALL promises no row order, so the map keyed by place both groups the leaves of a child
    // and restores the order.
    for (const pqxx::row& row : rows) {
        auto& child = children[row[0].as<std::int64_t>()];
        child.first = row[1].as<std::string>();
        child.second.emplace_back(row[2].as<std::string>(), row[3].as<std::string>());
    }
    std::vector<KeyedValue> ordered;
    ordered.reserve(children.size());
    for (auto& [place, child] : children) {
        Result<Json> value = AssembleTree(child.second, JoinPath(query.path, child.first));
        if (!value) return Error{value.error()};
        ordered.push_back({child.first, std::move(value).value()});
    }
    // The last children are picked in descending order and turned back here: with a, b, c and
    // limit 2, the query places c first and b second, and the caller gets b, c.
    if (query.from == LimitFrom::Last) std::reverse(ordered.begin(), ordered.end());
    return ordered;
}

// Arrays are refused before a lock is taken or a row touched. A null means removal: the subtree
// goes and nothing is inserted, so ancestors may be left without children.
Result<Done> PostgresTree::Set(const TreePathText& path, const Json& value) {
    const Json normal = NormalizeTreeValue(value);
    if (normal.is_array()) return Error{"arrays are not stored"};
    LockPath(path, true);
    DeleteSubtree(path);
    if (normal.is_null()) {
        PruneEmptyAncestors(ParentPath(path));
        return Done{};
    }
    EnsureAncestors(ParentPath(path));
    Insert(path, normal);
    return Done{};
}

// Transaction-level advisory locks have no unlock call; PostgreSQL drops them at commit or
// rollback. Shared holders admit each other and keep out an exclusive one.
void PostgresTree::LockPath(std::string_view path, bool exclusive) {
    work_.exec_prepared(exclusive ? LOCK_EXCLUSIVE : LOCK_SHARED, LOCK_SPACE_PATH, LockNumber(path));
}

void PostgresTree::DeleteSubtree(const TreePathText& path) {
    if (path.empty()) {
        work_.exec_prepared(DELETE_ALL);
    } else {
        work_.exec_prepared(DELETE_SUBTREE, path, SubtreeStart(path), SubtreeEnd(path));
    }
}

// Climbs towards the root and stops at the first ancestor that still has a child. After removing
// a/b/c, an otherwise empty a/b is deleted, while a stays if a/x exists. The lock comes before the
// child check, so that under read-committed the check sees children committed while it waited.
void PostgresTree::PruneEmptyAncestors(std::string_view path) {
    for (; !path.empty(); path = ParentPath(path)) {
        // Held to the end, so no other node hangs a child under it while it goes.
        LockPath(path, true);
        if (!work_.exec_prepared(SELECT_ANY_CHILD, std::string(path)).empty()) break;
        work_.exec_prepared(DELETE_NODE, std::string(path));
    }
}

// Climbs until it meets an existing row. To hold a/b/c when just a exists, it inserts a/b, finds a
// and returns.
void PostgresTree::EnsureAncestors(std::string_view path) {
    for (; !path.empty(); path = ParentPath(path)) {
        // Shared to the end, so no other node prunes it under the new child.
        LockPath(path, false);
        const std::string text(path);
        const pqxx::result node = work_.exec_prepared(SELECT_NODE, text);
        // An existing row implies that its own ancestors exist, so the climb can end here.
        // PruneEmptyAncestors keeps that rule by deleting only childless rows.
        if (!node.empty()) {
            // A scalar on the way becomes the object that holds the new value.
            if (!node[0][0].as<bool>()) work_.exec_prepared(MAKE_INTERIOR, text);
            return;
        }
        // Shared locks let two nodes create the same ancestor together; the statement's ON
        // CONFLICT DO NOTHING lets the second one carry on.
        work_.exec_prepared(INSERT_INTERIOR, text, std::string(ParentPath(path)),
                            std::string(LastKey(path)));
    }
}

// Needs the old subtree gone, because INSERT_NODE has no conflict clause and a leftover row would
// fail the write. The root gets no row, just its members.
void PostgresTree::Insert(const TreePathText& path, const Json& value) {
    if (!path.empty()) {
        const std::string parent(ParentPath(path));
        const std::string key(LastKey(path));
        // The value column holds JSON text, while num and str hold the bare value for sorting: the
        // string x is stored as "x" with its quotes in value and as x in str. An object leaves
        // value NULL, which marks its row as interior.
        if (value.is_object()) {
            work_.exec_prepared(INSERT_NODE, path, parent, key, nullptr, RANK_OBJECT, nullptr,
                                nullptr);
        } else if (value.is_boolean()) {
            work_.exec_prepared(INSERT_NODE, path, parent, key, value.dump(),
                                value.get<bool>() ? RANK_TRUE : RANK_FALSE, nullptr, nullptr);
        } else if (value.is_number()) {
            work_.exec_prepared(INSERT_NODE, path, parent, key, value.dump(), RANK_NUMBER,
                                value.get<double>(), nullptr);
        } else {
            work_.exec_prepared(INSERT_NODE, path, parent, key, value.dump(), RANK_STRING, nullptr,
                                value.get<std::string>());
        }
    }
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) Insert(JoinPath(path, key), member);
    }
}

}  // namespace vexlo::cloud
