/*
 * Implements the store on PostgreSQL for several nodes sharing one database. Simple calls go
 * through WithConnection, which borrows a pooled connection and turns exceptions into errors.
 * Write runs its body in a transaction, then numbers the collected changes, records them in the
 * feed and commits, trying again after conflicts. The change listener learns of commits from this
 * node directly and from others by notification, and serves those who wait. Open must migrate the
 * schema before the pool makes its first connection.
 */
#include "cloud/store/postgres_store.hpp"

#include <atomic>
#include <pqxx/pqxx>

#include "cloud/store/postgres_change_listener.hpp"
#include "cloud/store/postgres_pool.hpp"
#include "cloud/store/postgres_schema.hpp"
#include "cloud/store/postgres_tree.hpp"
#include "cloud/tree/tree_value.hpp"

namespace vexlo::cloud {

namespace {

// Transaction lock space of write bodies (the tree's paths have theirs).
constexpr int LOCK_SPACE_WRITE = 3;
// Connections of one node; each is a server process of the database.
constexpr std::size_t POOL_SIZE = 16;
// A write that lost a deadlock or a race for a new row runs again, up to this many times.
constexpr int WRITE_TRIES = 8;
// The feed keeps about this many seqs: a prune at seq 250000 deletes those up to 150000.
constexpr CommitSeq KEPT_CHANGES = 100000;
// Counted by each store object for its own commits that carried changes.
constexpr std::uint64_t PRUNE_EVERY_COMMITS = 1000;

constexpr const char* LOCK_WRITE = "store_lock_write";
constexpr const char* TAKE_SEQS = "store_take_seqs";
constexpr const char* ADD_COUNTER = "store_add_counter";
constexpr const char* SELECT_CHANGES = "store_select_changes";
constexpr const char* SELECT_LATEST_SEQ = "store_select_latest_seq";
constexpr const char* PRUNE_CHANGES = "store_prune_changes";
constexpr const char* SELECT_SECRET = "store_select_secret";
constexpr const char* INSERT_SECRET = "store_insert_secret";
constexpr const char* SELECT_DEVICE = "store_select_device";
constexpr const char* INSERT_DEVICE = "store_insert_device";
constexpr const char* UPDATE_DEVICE_NAME = "store_update_device_name";

// The tree's statements and the store's go to one connection, so their names must differ. The pool
// prepares the whole list on each connection it makes.
std::vector<PreparedStatement> AllStatements() {
    std::vector<PreparedStatement> statements = PostgresTree::Statements();
    const std::vector<PreparedStatement> own = {
        {LOCK_WRITE, "SELECT pg_advisory_xact_lock($1::integer, $2::integer)"},
        // The head row stays locked to the commit: the next writer's seqs wait for this commit.
        {TAKE_SEQS,
         "WITH head AS (UPDATE feed_head SET seq = seq + $1 RETURNING seq) "
         "SELECT seq, pg_notify('vexlo_changes', seq::text) FROM head"},
        {ADD_COUNTER,
         "INSERT INTO counters (name, value) VALUES ($1, $2) ON CONFLICT (name) "
         "DO UPDATE SET value = counters.value + EXCLUDED.value RETURNING value"},
        {SELECT_CHANGES,
         "SELECT seq, kind, path, value FROM changes WHERE seq > $1 ORDER BY seq LIMIT $2"},
        {SELECT_LATEST_SEQ, "SELECT seq FROM feed_head"},
        {PRUNE_CHANGES, "DELETE FROM changes WHERE seq <= $1"},
        {SELECT_SECRET, "SELECT value FROM secrets WHERE name = $1"},
        {INSERT_SECRET,
         "INSERT INTO secrets (name, value) VALUES ($1, $2) ON CONFLICT (name) DO NOTHING"},
        {SELECT_DEVICE,
         "SELECT device, uid, secret_hash, name, created FROM devices WHERE device = $1"},
        {INSERT_DEVICE,
         "INSERT INTO devices (device, uid, secret_hash, name, created) "
         "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (device) DO NOTHING"},
        {UPDATE_DEVICE_NAME, "UPDATE devices SET name = $2 WHERE device = $1"},
    };
    statements.insert(statements.end(), own.begin(), own.end());
    return statements;
}

// Secrets may be any bytes; the table keeps them as hexadecimal text.
std::string ToHex(const std::string& bytes) {
    static const char* DIGITS = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // A plain char may be negative, which would index before the digits; byte 175 gives 10 and
        // 15, "af".
        const auto byte = static_cast<unsigned char>(c);
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 15];
    }
    return text;
}

// Undoes ToHex. An odd length or a character ToHex doesn't write, capitals included, gives
// nullopt, so damaged text isn't taken for a secret.
std::optional<std::string> FromHex(const std::string& text) {
    if (text.size() % 2 != 0) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]);
        const int low = digit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// What a write body works on. The tree and the counters use the same pqxx::work, so they commit or
// roll back together, and the object must not outlive that work.
class PostgresTransaction final : public StoreTransaction {
  public:
    explicit PostgresTransaction(pqxx::work& work) : work_(work), tree_(work) {}

    Result<Json> Get(const TreePathText& path) override { return tree_.Get(path); }

    Result<Done> Set(const TreePathText& path, const Json& value) override {
        if (Result<Done> done = tree_.Set(path, value); !done) return done;
        // Noted after the tree took the value, in the normalised form. The seq stays 0 because
        // Write works out the real one from the change's place in the list.
        changes.push_back({0, ChangeKind::Value, path, NormalizeTreeValue(value)});
        return Done{};
    }

    Result<std::int64_t> AddCounter(const std::string& name, std::int64_t delta) override {
        // A new counter starts at delta, an existing one grows by it, and the new total comes
        // back. The row then stays locked to the end of the transaction. Database failures leave
        // here as exceptions, which Write sorts into those to retry and those to report.
        return work_.exec_prepared1(ADD_COUNTER, name, delta)[0].as<std::int64_t>();
    }

    Result<Done> Publish(const Json& message) override {
        // A message changes no tree node; it reaches readers through the feed alone and so has no
        // path.
        changes.push_back({0, ChangeKind::Message, "", message});
        return Done{};
    }

    // Recorded in the feed at commit, when their seqs are known.
    std::vector<Change> changes;

  private:
    pqxx::work& work_;
    PostgresTree tree_;
};

// Reads by position, so the column order of SELECT_DEVICE and the field order of DeviceRecord must
// change together with this.
DeviceRecord ReadDevice(const pqxx::row& row) {
    return DeviceRecord{row[0].as<std::string>(), row[1].as<std::string>(),
                        row[2].as<std::string>(), row[3].as<std::string>(),
                        row[4].as<std::int64_t>()};
}

// Runs `call` on a pooled connection; a connection that broke in between is replaced once.
template <typename T, typename F>
Result<T> WithConnection(PostgresPool& pool, F&& call) {
    // `call` may run twice, so it must bear repeating: the reads do, and the inserts used here
    // skip a row that exists.
    for (int attempt = 0;; ++attempt) {
        try {
            PostgresPool::Lease lease = pool.Borrow();
            // The call's transaction object ends inside the call, before the lease gives the
            // connection back.
            return call(*lease);
        } catch (const pqxx::broken_connection& failure) {
            // By now the lease is gone and a closed connection has left the pool. The first break
            // leads to another try, the second to an error.
            if (attempt > 0) return Error{std::string("the database is unreachable: ") + failure.what()};
        } catch (const std::exception& failure) {
            return Error{std::string("the database failed: ") + failure.what()};
        }
    }
}

}  // namespace

// The listener is made after the pool, as its callback queries through it, and must be gone before
// the pool is.
struct PostgresStore::State {
    explicit State(const std::string& url) : pool(url, AllStatements(), POOL_SIZE) {}

    PostgresPool pool;
    std::unique_ptr<PostgresChangeListener> listener;
    std::atomic<std::uint64_t> commits{0};
};

Result<std::unique_ptr<PostgresStore>> PostgresStore::Open(const std::string& url) {
    auto state = std::make_unique<State>(url);
    try {
        // Not a pooled connection: PostgreSQL looks up the tables when a statement is prepared, so
        // on an empty database preparing would fail before the migration.
        pqxx::connection connection(url);
        if (Result<Done> migrated = MigratePostgresSchema(connection); !migrated) {
            return Error{migrated.error()};
        }
    } catch (const std::exception& failure) {
        return Error{std::string("cannot reach the database: ") + failure.what()};
    }
    std::unique_ptr<PostgresStore> store(new PostgresStore(std::move(state)));
    // The object stays at this address when the unique_ptr is moved, and the destructor joins the
    // listener's thread, so the pointer holds for as long as the callback can run.
    PostgresStore* self = store.get();
    store->state_->listener =
        std::make_unique<PostgresChangeListener>(url, [self] { return self->LatestSeq(); });
    // Known from the first call on, not only once the listener has connected.
    Result<CommitSeq> latest = store->LatestSeq();
    // Returning here destroys the store, which also stops the listener just started.
    if (!latest) return Error{latest.error()};
    store->state_->listener->Saw(latest.value());
    return store;
}

PostgresStore::PostgresStore(std::unique_ptr<State> state) : state_(std::move(state)) {}

PostgresStore::~PostgresStore() {
    // The listener asks the store for the latest seq; it stops before the pool goes.
    state_->listener.reset();
}

int PostgresStore::SchemaVersion() {
    Result<int> version = WithConnection<int>(
        state_->pool, [](pqxx::connection& connection) { return ReadPostgresSchemaVersion(connection); });
    // An unreachable database gives -1 just as an unreadable version does.
    return version ? version.value() : -1;
}

Result<Json> PostgresStore::Get(const TreePathText& path) {
    return WithConnection<Json>(state_->pool, [&](pqxx::connection& connection) {
        pqxx::nontransaction work(connection);
        return PostgresTree(work).Get(path);
    });
}

Result<std::vector<KeyedValue>> PostgresStore::GetOrdered(const OrderedQuery& query) {
    return WithConnection<std::vector<KeyedValue>>(state_->pool, [&](pqxx::connection& connection) {
        pqxx::nontransaction work(connection);
        return PostgresTree(work).GetOrdered(query);
    });
}

// Runs `body` in a transaction and gives the last seq of its changes. The body may run up to
// WRITE_TRIES times, each time with a new transaction and an empty change list, so it should have
// no effects outside the transaction.
Result<CommitSeq> PostgresStore::Write(const std::string& lockKey, const WriteBody& body) {
    std::string lastFailure;
    for (int attempt = 0; attempt < WRITE_TRIES; ++attempt) {
        try {
            PostgresPool::Lease lease = state_->pool.Borrow();
            // Declared after the lease, so an unfinished transaction is rolled back before the
            // connection returns to the pool.
            pqxx::work work(*lease);
            // Held to the end of the transaction and seen by other nodes too. Two keys that share
            // a number merely wait for each other; an empty key takes no lock.
            if (!lockKey.empty()) work.exec_prepared(LOCK_WRITE, LOCK_SPACE_WRITE, LockNumber(lockKey));
            PostgresTransaction transaction(work);
            // A refusal by the body isn't retried; leaving without a commit undoes what it wrote.
            if (Result<Done> done = body(transaction); !done) return Error{done.error()};
            // The answer for a body that changed nothing: no seq is taken and no notification
            // sent.
            CommitSeq last = state_->listener->Latest();
            if (!transaction.changes.empty()) {
                const std::size_t count = transaction.changes.size();
                // Taken after the body because the head row lets one writer through at a time,
                // across the nodes; earlier, the whole body would run under that lock. PostgreSQL
                // sends the notification at commit, so listeners don't hear of a write that rolled
                // back.
                last = work.exec_prepared1(TAKE_SEQS, static_cast<std::int64_t>(count))[0]
                           .as<CommitSeq>();
                std::string insert = "INSERT INTO changes (seq, kind, path, value) VALUES ";
                std::vector<std::string> parameters;
                for (std::size_t i = 0; i < count; ++i) {
                    const Change& change = transaction.changes[i];
                    // Four parameters a row: the second change finds n = 4 and uses $5 to $8.
                    const std::size_t n = parameters.size();
                    insert += (i == 0 ? "" : ", ");
                    insert += "($" + std::to_string(n + 1) + "::bigint, $" + std::to_string(n + 2) +
                              "::smallint, $" + std::to_string(n + 3) + ", $" +
                              std::to_string(n + 4) + ")";
                    // The head row holds the last seq of the block: with last 12 and count 3 the
                    // changes get 10, 11 and 12, in the order the body made them.
                    parameters.push_back(std::to_string(last - count + 1 + i));
                    parameters.push_back(std::to_string(static_cast<int>(change.kind)));
                    parameters.push_back(change.path);
                    parameters.push_back(change.value.dump());
                }
                work.exec_params(insert, pqxx::prepare::make_dynamic_params(parameters));
            }
            work.commit();
            // Wakes this node's waiters at once; the notification that follows brings the same seq
            // and changes nothing.
            state_->listener->Saw(last);
            // The count goes up just for writes with changes, as the emptiness test comes first.
            // The last test keeps the subtraction below from going under zero.
            if (!transaction.changes.empty() && ++state_->commits % PRUNE_EVERY_COMMITS == 0 &&
                last > KEPT_CHANGES) {
                pqxx::nontransaction prune(*lease);
                prune.exec_prepared(PRUNE_CHANGES, static_cast<std::int64_t>(last - KEPT_CHANGES));
            }
            return last;
        } catch (const pqxx::transaction_rollback& failure) {
            // A deadlock between nodes or a lost serialisation: nothing was kept, so again.
            lastFailure = failure.what();
        } catch (const pqxx::unique_violation& failure) {
            // Another node made the same new row first; the next try sees it.
            lastFailure = failure.what();
        } catch (const pqxx::in_doubt_error& failure) {
            // The connection was lost during the commit. Running again could add the same counter
            // deltas twice, so the caller is told instead.
            return Error{std::string("the database may or may not have kept a write: ") +
                         failure.what()};
        } catch (const pqxx::broken_connection& failure) {
            lastFailure = failure.what();
        } catch (const std::exception& failure) {
            return Error{std::string("the database failed: ") + failure.what()};
        }
    }
    return Error{"the database refused a write " + std::to_string(WRITE_TRIES) +
                 " times: " + lastFailure};
}

// Gives the changes after `after`, oldest first and at most `limit`, so a reader goes on from the
// last seq it got. Pruned changes are no longer among them.
Result<std::vector<Change>> PostgresStore::ChangesSince(CommitSeq after, std::size_t limit) {
    return WithConnection<std::vector<Change>>(state_->pool, [&](pqxx::connection& connection) {
        pqxx::nontransaction work(connection);
        const pqxx::result rows = work.exec_prepared(SELECT_CHANGES, static_cast<std::int64_t>(after),
                                                     static_cast<std::int64_t>(limit));
        std::vector<Change> changes;
        changes.reserve(rows.size());
        for (const pqxx::row& row : rows) {
            // With exceptions off, bad JSON gives a discarded value, which is reported instead of
            // being passed on.
            Json value = Json::parse(row[3].as<std::string>(), nullptr, false);
            if (value.is_discarded()) {
                return Result<std::vector<Change>>(Error{"a recorded change is not JSON"});
            }
            // Write stores the kind as its enum number, so renumbering ChangeKind would misread
            // changes already recorded.
            changes.push_back({row[0].as<CommitSeq>(), static_cast<ChangeKind>(row[1].as<int>()),
                               row[2].as<std::string>(), std::move(value)});
        }
        return Result<std::vector<Change>>(std::move(changes));
    });
}

Result<CommitSeq> PostgresStore::LatestSeq() {
    return WithConnection<CommitSeq>(state_->pool, [](pqxx::connection& connection) {
        pqxx::nontransaction work(connection);
        // feed_head holds one row by its constraint, and exec_prepared1 throws on any other
        // number. Seqs taken by a write not yet committed don't show.
        return Result<CommitSeq>(work.exec_prepared1(SELECT_LATEST_SEQ)[0].as<CommitSeq>());
    });
}

// Answers from memory without a query, so it can trail LatestSeq until another node's commit is
// announced.
Result<CommitSeq> PostgresStore::KnownLatestSeq() { return state_->listener->Latest(); }

bool PostgresStore::WaitForChanges(CommitSeq after, std::chrono::milliseconds timeout) {
    return state_->listener->WaitForChanges(after, timeout);
}

// `make` is called when no secret is stored under the name, and its result may be discarded, so
// callers must use the returned value.
Result<std::string> PostgresStore::GetOrCreateSecret(const std::string& name,
                                                     const std::function<std::string()>& make) {
    return WithConnection<std::string>(state_->pool, [&](pqxx::connection& connection) {
        // Outside a transaction each statement commits by itself, so the insert is visible to
        // other nodes at once.
        pqxx::nontransaction work(connection);
        pqxx::result row = work.exec_prepared(SELECT_SECRET, name);
        if (row.empty()) {
            // Nodes starting together each offer a key; the first stored is the one all use.
            work.exec_prepared(INSERT_SECRET, name, ToHex(make()));
            // Read back because the insert does nothing if another node's secret got there first.
            row = work.exec_prepared(SELECT_SECRET, name);
        }
        if (row.empty()) return Result<std::string>(Error{"the secret " + name + " was not stored"});
        std::optional<std::string> value = FromHex(row[0][0].as<std::string>());
        if (!value) return Result<std::string>(Error{"the stored secret " + name + " is damaged"});
        return Result<std::string>(std::move(*value));
    });
}

Result<std::optional<DeviceRecord>> PostgresStore::FindDevice(const std::string& device) {
    return WithConnection<std::optional<DeviceRecord>>(
        state_->pool, [&](pqxx::connection& connection) {
            pqxx::nontransaction work(connection);
            const pqxx::result row = work.exec_prepared(SELECT_DEVICE, device);
            // An unknown device is a success with nullopt; an Error means that the database
            // failed.
            if (row.empty()) return Result<std::optional<DeviceRecord>>(std::nullopt);
            return Result<std::optional<DeviceRecord>>(ReadDevice(row[0]));
        });
}

// If the device exists already, its stored record comes back unchanged, so the result can differ
// from `record`. A uid held by another device isn't covered by the conflict clause and ends in an
// Error.
Result<DeviceRecord> PostgresStore::CreateDevice(const DeviceRecord& record) {
    return WithConnection<DeviceRecord>(state_->pool, [&](pqxx::connection& connection) {
        pqxx::nontransaction work(connection);
        work.exec_prepared(INSERT_DEVICE, record.device, record.uid, record.secretHash, record.name,
                           record.createdUnix);
        const pqxx::result row = work.exec_prepared(SELECT_DEVICE, record.device);
        if (row.empty()) return Result<DeviceRecord>(Error{"the device was not stored"});
        return Result<DeviceRecord>(ReadDevice(row[0]));
    });
}

Result<Done> PostgresStore::UpdateDeviceName(const std::string& device, const std::string& name) {
    return WithConnection<Done>(state_->pool, [&](pqxx::connection& connection) {
        pqxx::nontransaction work(connection);
        // An unknown device matches no row, and the call still succeeds.
        work.exec_prepared(UPDATE_DEVICE_NAME, device, name);
        return Result<Done>(Done{});
    });
}

}  // namespace vexlo::cloud
