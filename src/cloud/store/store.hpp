// The storage behind vexlo-cloud: the JSON tree, its change feed, counters, devices and server
// secrets. SQLite serves one node; PostgreSQL serves several nodes on one database.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/util/result.hpp"

namespace vexlo::cloud {

using Json = nlohmann::json;

// A path is the tree's keys joined by "/", without leading or trailing "/"; "" is the root. Stores
// take paths already checked by TreePath (no empty key, no "." "#" "$" "[" "]" or control
// characters), so "/" can serve as the separator in their own keys.
using TreePathText = std::string;

// Commit sequence numbers grow with every commit, in commit order; 0 means "before any commit".
using CommitSeq = std::uint64_t;

enum class ChangeKind : std::uint8_t {
    Value = 0,    // the value at `path` is now `value` (null: deleted)
    Message = 1,  // a push message for every /messages watcher; `value` is {"title", "body"}
};

struct Change {
    CommitSeq seq = 0;
    ChangeKind kind = ChangeKind::Value;
    TreePathText path;
    Json value;
};

// One child of an ordered read.
struct KeyedValue {
    std::string key;
    Json value;
};

// Which end of the ordering an ordered read keeps.
enum class LimitFrom : std::uint8_t { First, Last };

struct OrderedQuery {
    TreePathText path;
    std::string orderBy;  // one key: the child of each child that orders them
    std::uint32_t limit = 1;
    LimitFrom from = LimitFrom::First;
};

// A signed-in device and its user. `secretHash` is the salted hash written by SecretHash; the
// secret itself is never stored.
struct DeviceRecord {
    std::string device;
    std::string uid;
    std::string secretHash;
    std::string name;
    std::int64_t createdUnix = 0;
};

// The work of one write, run inside a transaction. Every Set is recorded in the change feed in
// the order made. Stores may run a body more than once (a retried serialisation failure), so a
// body has no effect outside the transaction.
class StoreTransaction {
  public:
    virtual ~StoreTransaction() = default;

    // The value at a path as this transaction sees it; null when absent.
    virtual Result<Json> Get(const TreePathText& path) = 0;
    // Replaces the value at `path` (null or an empty object deletes it; an object's null members
    // are dropped). A scalar on the way to `path` is replaced by an object; objects left empty by
    // a delete disappear.
    virtual Result<Done> Set(const TreePathText& path, const Json& value) = 0;
    // Adds `delta` to a named counter (absent counters are 0) and returns its new value.
    virtual Result<std::int64_t> AddCounter(const std::string& name, std::int64_t delta) = 0;
    // Records a push message in the change feed.
    virtual Result<Done> Publish(const Json& message) = 0;
};

using WriteBody = std::function<Result<Done>(StoreTransaction&)>;

class Store {
  public:
    virtual ~Store() = default;

    // The schema version the open database is at (migrations run when the store opens).
    virtual int SchemaVersion() = 0;

    // The value at a path, null when absent. Safe to call from many threads at once.
    virtual Result<Json> Get(const TreePathText& path) = 0;

    // Children of the node at `query.path` sorted ascending by their child `orderBy`: absent
    // children first, then false, true, numbers, strings and objects; ties by key (byte order).
    // Keeps the first or last `limit` of that order, still ascending.
    virtual Result<std::vector<KeyedValue>> GetOrdered(const OrderedQuery& query) = 0;

    // Runs `body` in one transaction and returns once it is committed and durable. `lockKey`
    // names what the body reads to decide its writes (a puzzle's statistics): writes with the same
    // lockKey never interleave, on any node. An error from the body rolls everything back and is
    // returned as it is.
    virtual Result<CommitSeq> Write(const std::string& lockKey, const WriteBody& body) = 0;

    // Committed changes with seq > `after`, in commit order, at most `limit` of them. The feed
    // keeps recent changes only: when `after` is older than what is kept, the answer starts with
    // the oldest kept change (watchers then lose nothing they could have caught).
    virtual Result<std::vector<Change>> ChangesSince(CommitSeq after, std::size_t limit) = 0;
    // The seq of the last committed change (0 when none).
    virtual Result<CommitSeq> LatestSeq() = 0;
    // The last commit this process knows of without asking the database: its own commits at once,
    // other nodes' as soon as their notification arrives. A store of one node simply asks.
    virtual Result<CommitSeq> KnownLatestSeq() { return LatestSeq(); }
    // Blocks until a change after `after` may be there or `timeout` passes; false on timeout. A
    // store without notifications may simply sleep: callers read ChangesSince either way.
    virtual bool WaitForChanges(CommitSeq after, std::chrono::milliseconds timeout) = 0;

    // Server secrets (the token key): the stored value of `name`, or `make()` stored and returned
    // when there is none yet. Concurrent first calls on several nodes agree on one value.
    virtual Result<std::string> GetOrCreateSecret(const std::string& name,
                                                  const std::function<std::string()>& make) = 0;

    virtual Result<std::optional<DeviceRecord>> FindDevice(const std::string& device) = 0;
    // Creates the device unless it exists; either way returns the record now stored (a concurrent
    // first sign-in of the same device on another node wins or loses as a whole).
    virtual Result<DeviceRecord> CreateDevice(const DeviceRecord& record) = 0;
    virtual Result<Done> UpdateDeviceName(const std::string& device, const std::string& name) = 0;
};

// Opens the store named by a --db value: "sqlite:PATH" (a relative PATH is taken in `dataDir`) or
// "postgresql://...". Creates the schema or migrates it.
Result<std::unique_ptr<Store>> OpenStore(const std::string& dbUrl, const std::string& dataDir);

}  // namespace vexlo::cloud
