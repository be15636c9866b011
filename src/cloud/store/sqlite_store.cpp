/*
 * Keeps the tree, a log of changes, counters and devices in one SQLite file, and secrets in files
 * beside it. Concurrent writes queue up; one calling thread runs a batch of them on the single
 * writing connection, with a savepoint for each, then publishes the new sequence number to waiting
 * watchers. Reads borrow connections from a pool and run in their own snapshots. A background
 * thread copies the write-ahead log into the database and holds writes back briefly when the log
 * passes its limit. Open must finish the migrations before it starts that thread, and ~State joins
 * it before the shared state goes away.
 */
#include "cloud/store/sqlite_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "cloud/store/sqlite_connection.hpp"
#include "cloud/store/sqlite_tree.hpp"
#include "cloud/tree/tree_value.hpp"

namespace vexlo::cloud {

namespace {

// Migration N brings a database from schema version N to N + 1.
constexpr const char* MIGRATIONS[] = {
    "CREATE TABLE nodes (path TEXT PRIMARY KEY NOT NULL, parent TEXT NOT NULL, key TEXT NOT NULL,"
    "  value TEXT, rank INTEGER NOT NULL, num REAL, str TEXT) WITHOUT ROWID;"
    "CREATE INDEX nodes_by_parent ON nodes (parent, key);"
    "CREATE TABLE changes (seq INTEGER PRIMARY KEY AUTOINCREMENT, kind INTEGER NOT NULL,"
    "  path TEXT NOT NULL, value TEXT NOT NULL);"
    "CREATE TABLE counters (name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE devices (device TEXT PRIMARY KEY NOT NULL, uid TEXT NOT NULL UNIQUE,"
    "  secret_hash TEXT NOT NULL, name TEXT NOT NULL, created INTEGER NOT NULL) WITHOUT ROWID;",
};
// A new migration needs a higher SCHEMA_VERSION and the reverse; otherwise Open would index past
// the array or leave a migration out.
static_assert(std::size(MIGRATIONS) == SqliteStore::SCHEMA_VERSION);

constexpr const char* INSERT_CHANGE =
    "INSERT INTO changes (kind, path, value) VALUES (?1, ?2, ?3) RETURNING seq";
// A missing counter starts at the delta itself: adding 5 and then -2 returns 5 and then 3.
constexpr const char* ADD_COUNTER =
    "INSERT INTO counters (name, value) VALUES (?1, ?2) "
    "ON CONFLICT (name) DO UPDATE SET value = value + excluded.value RETURNING value";
constexpr const char* SELECT_CHANGES =
    "SELECT seq, kind, path, value FROM changes WHERE seq > ?1 ORDER BY seq LIMIT ?2";
// AUTOINCREMENT keeps the highest number handed out in sqlite_sequence, so the answer does not
// depend on which rows pruning has left. Before the first change there is no such row, and the
// answer is 0.
constexpr const char* SELECT_LATEST_SEQ =
    "SELECT COALESCE((SELECT seq FROM sqlite_sequence WHERE name = 'changes'), 0)";
constexpr const char* PRUNE_CHANGES = "DELETE FROM changes WHERE seq <= ?1";
// ReadDevice reads these columns by position, so their order must match it.
constexpr const char* SELECT_DEVICE =
    "SELECT device, uid, secret_hash, name, created FROM devices WHERE device = ?1";
// An existing device keeps its row; CreateDevice then reads back whichever record is stored.
constexpr const char* INSERT_DEVICE =
    "INSERT INTO devices (device, uid, secret_hash, name, created) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT (device) DO NOTHING";
constexpr const char* UPDATE_DEVICE_NAME = "UPDATE devices SET name = ?2 WHERE device = ?1";
constexpr const char* SELECT_SCHEMA_VERSION = "PRAGMA user_version";

// Changes kept for watchers that fall behind; older ones are pruned now and then.
constexpr CommitSeq KEPT_CHANGES = 100000;
// Counts batches that held a successful write, not single writes, so the table can outgrow
// KEPT_CHANGES between two prunings.
constexpr std::uint64_t PRUNE_EVERY_COMMITS = 1000;
// Writes committed together at most; each gets its own savepoint.
constexpr std::size_t MAX_BATCH = 256;
// How often a waiting watcher looks for commits of other processes (the operator's commands).
constexpr std::chrono::milliseconds FOREIGN_COMMIT_POLL{200};
// How often the log is copied into the database, on a thread of its own so that no commit waits
// for it.
constexpr std::chrono::milliseconds CHECKPOINT_EVERY{100};
// How long writes wait for a full log to be emptied before they go on regardless.
constexpr std::chrono::milliseconds LOG_FULL_WAIT{1000};
// How long emptying the log waits for readers and other processes' writers before it gives up.
constexpr const char* CHECKPOINT_BUSY_TIMEOUT = "PRAGMA busy_timeout = 250";
// A reader held up by a busy machine gets a few chances to finish before the writes go on.
constexpr int RESTART_ATTEMPTS = 3;
// Each frame of the log is one page and its header.
constexpr std::int64_t LOG_FRAME_HEADER_BYTES = 24;

// What a write body works through. Tree changes and messages are recorded in the same SQLite
// transaction that makes them, so a watcher cannot see a change without its data, or data whose
// change was lost. Counter updates record no change.
class SqliteTransaction final : public StoreTransaction {
  public:
    explicit SqliteTransaction(SqliteConnection& connection)
        : connection_(connection), tree_(connection) {}

    Result<Json> Get(const TreePathText& path) override { return tree_.Get(path); }

    Result<Done> Set(const TreePathText& path, const Json& value) override {
        // An error here reaches RunBatch through the body's own result, and it is that result
        // which decides whether the savepoint is rolled back.
        if (Result<Done> done = tree_.Set(path, value); !done) return done;
        // Records the normalised value, the same form that the tree stores.
        return Record(ChangeKind::Value, path, NormalizeTreeValue(value));
    }

    Result<std::int64_t> AddCounter(const std::string& name, std::int64_t delta) override {
        auto statement = connection_.Query(ADD_COUNTER);
        if (!statement) return Error{statement.error()};
        SqliteQuery& query = *statement.value();
        query.Bind(1, name).Bind(2, delta);
        Result<bool> row = query.Step();
        if (!row) return Error{row.error()};
        if (!row.value()) return Error{"a counter was not written"};
        return query.Integer(0);
    }

    // A message lives in the change log alone, under an empty path; the kind sets it apart from a
    // value written at the root.
    Result<Done> Publish(const Json& message) override {
        return Record(ChangeKind::Message, "", message);
    }

    // The number of the last change this write recorded. It stays empty for a body that recorded
    // none, such as one that only adds to a counter.
    std::optional<CommitSeq> lastSeq;

  private:
    Result<Done> Record(ChangeKind kind, const TreePathText& path, const Json& value) {
        auto statement = connection_.Query(INSERT_CHANGE);
        if (!statement) return Error{statement.error()};
        SqliteQuery& query = *statement.value();
        query.Bind(1, static_cast<std::int64_t>(kind)).Bind(2, path).Bind(3, value.dump());
        // SQLite completes the insert before it returns the RETURNING row, so a single step is
        // enough.
        Result<bool> row = query.Step();
        if (!row) return Error{row.error()};
        if (!row.value()) return Error{"a change was not recorded"};
        lastSeq = static_cast<CommitSeq>(query.Integer(0));
        return Done{};
    }

    SqliteConnection& connection_;
    SqliteTree tree_;
};

// One caller's place in the queue. It lives on the stack of Write, which does not return before
// result is set.
struct PendingWrite {
    const WriteBody* body;
    std::optional<Result<CommitSeq>> result;
};

// The query must stand on a row of SELECT_DEVICE; the texts are copied out, so the record outlives
// the query.
Result<DeviceRecord> ReadDevice(SqliteQuery& query) {
    return DeviceRecord{query.Text(0), query.Text(1), query.Text(2), query.Text(3),
                        query.Integer(4)};
}

}  // namespace

// Everything the calling threads and the checkpoint thread share, each group of fields under the
// mutex it follows. A batch takes checkpointMutex or changeMutex while it holds writerMutex, so no
// code may wait for writerMutex while holding either of them.
struct SqliteStore::State {
    std::string file;

    // The writing connection, used by one batch (or one device write) at a time.
    std::mutex writerMutex;
    std::unique_ptr<SqliteConnection> writer;
    std::uint64_t commits = 0;

    std::mutex queueMutex;
    std::condition_variable queueDone;
    std::vector<PendingWrite*> queue;
    // True while one thread runs a batch; the others wait on queueDone instead of starting a
    // second one.
    bool leaderBusy = false;

    std::mutex readersMutex;
    // Connections no read is using. The pool grows to the largest number of simultaneous reads and
    // is emptied when the store closes.
    std::vector<std::unique_ptr<SqliteConnection>> idleReaders;

    std::mutex changeMutex;
    std::condition_variable changed;
    // The newest change committed through this store, or found in the file by Open; later commits
    // of other processes do not show here. It is atomic because the checkpoint thread reads it
    // without changeMutex.
    std::atomic<CommitSeq> latestSeq{0};

    std::mutex checkpointMutex;
    std::condition_variable checkpointWake;
    std::condition_variable logEmptied;
    bool stopping = false;
    bool logFull = false;
    // Set by Open before the checkpoint thread starts and left alone afterwards, so it is read
    // without a lock.
    int logLimitFrames = 0;
    std::thread checkpointer;

    // PASSIVE checkpoints copy what they can without waiting for anyone, but under steady writes
    // they never catch up with the log's end, so the log would never start over; past its limit,
    // writes pause while a RESTART checkpoint copies the rest, so that the next commit
    // writes the log from its start again.
    void RunCheckpoints(std::unique_ptr<SqliteConnection> connection) {
        // The lock is held except while a checkpoint runs. Each round starts after 100 ms, or
        // sooner when the log is full or the store is closing.
        std::unique_lock lock(checkpointMutex);
        CommitSeq checkpointed = latestSeq.load();
        while (!stopping) {
            checkpointWake.wait_for(lock, CHECKPOINT_EVERY, [&] { return stopping || logFull; });
            if (stopping) break;
            const bool full = logFull;
            // Without a new change since the last round there is nothing worth copying, unless the
            // log is full.
            if (!full && latestSeq.load() == checkpointed) continue;
            // Taken before the checkpoint runs, so a commit that lands during it still brings on
            // another round.
            checkpointed = latestSeq.load();
            // Must be released before writerMutex is taken: a batch holding writerMutex takes
            // checkpointMutex in NoteLogLength, and the two threads would otherwise block each
            // other for good.
            lock.unlock();
            if (full) {
                // Keeps this store's writers out for all attempts, so the log cannot grow between
                // them; readers carry on.
                std::lock_guard writing(writerMutex);
                for (int attempt = 0; attempt < RESTART_ATTEMPTS && !RestartLog(*connection);
                     ++attempt) {
                }
            } else {
                (void)connection->Exec("PRAGMA wal_checkpoint(PASSIVE)");
            }
            lock.lock();
            if (full) {
                // Cleared even when every attempt failed, so writes go on; the next batch that
                // finds the log past its limit asks again.
                logFull = false;
                logEmptied.notify_all();
            }
        }
    }

    // True when the whole log was copied and no reader still uses it.
    static bool RestartLog(SqliteConnection& connection) {
        auto query = connection.Query("PRAGMA wal_checkpoint(RESTART)");
        if (!query) return false;
        Result<bool> row = query.value()->Step();
        return row && row.value() && query.value()->Integer(0) == 0;
    }

    // Called with the writing connection held, after a commit.
    void NoteLogLength() {
        // The count comes from the log hook of the last commit. After a successful restart the
        // next commit writes from the start of the log, and the count falls back to that commit's
        // own frames.
        if (writer->LogFrames() < logLimitFrames) return;
        {
            std::lock_guard lock(checkpointMutex);
            logFull = true;
        }
        checkpointWake.notify_all();
    }

    // Must be called without writerMutex, which the checkpoint thread needs to empty the log; a
    // caller that held it would sit out the whole second for nothing.
    void WaitWhileLogFull() {
        std::unique_lock lock(checkpointMutex);
        logEmptied.wait_for(lock, LOG_FULL_WAIT, [&] { return !logFull || stopping; });
    }

    // Runs before any member is destroyed, which matters because the checkpoint thread uses these
    // mutexes and condition variables until it is joined.
    ~State() {
        {
            std::lock_guard lock(checkpointMutex);
            stopping = true;
        }
        checkpointWake.notify_all();
        logEmptied.notify_all();
        // There is no thread to join when Open failed before starting it.
        if (checkpointer.joinable()) checkpointer.join();
        // The last checkpoint is made when the writing connection closes.
    }

    // A reading connection for the length of one call.
    class Reader final {
      public:
        // Takes an idle connection if there is one. Otherwise opening is left to Get, which can
        // return an error where a constructor cannot.
        explicit Reader(State& state) : state_(state) {
            std::lock_guard lock(state_.readersMutex);
            if (!state_.idleReaders.empty()) {
                connection_ = std::move(state_.idleReaders.back());
                state_.idleReaders.pop_back();
            }
        }
        // Returns the connection to the pool unless Discard closed it or none was ever opened.
        ~Reader() {
            if (connection_ == nullptr) return;
            std::lock_guard lock(state_.readersMutex);
            state_.idleReaders.push_back(std::move(connection_));
        }
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;

        Result<SqliteConnection*> Get() {
            if (connection_ == nullptr) {
                auto opened = SqliteConnection::Open(state_.file, true);
                if (!opened) return Error{opened.error()};
                connection_ = std::move(opened).value();
            }
            return connection_.get();
        }
        void Discard() { connection_.reset(); }

      private:
        State& state_;
        std::unique_ptr<SqliteConnection> connection_;
    };

    // Runs `read` inside one read transaction, so that every query of it sees one commit.
    template <typename T, typename F>
    Result<T> Read(F&& read) {
        Reader reader(*this);
        Result<SqliteConnection*> connection = reader.Get();
        if (!connection) return Error{connection.error()};
        SqliteConnection& db = *connection.value();
        // A plain BEGIN takes no snapshot yet; the first query does, and the later ones share it.
        if (Result<Done> begun = db.Exec("BEGIN"); !begun) return Error{begun.error()};
        // The callback must return plain values and let its queries end inside it, so that their
        // statements are reset before the COMMIT below.
        Result<T> result = read(db);
        // An idle connection left inside its transaction would hold its snapshot, and no
        // checkpoint could copy past it.
        if (!db.Exec("COMMIT") && !db.Exec("ROLLBACK")) reader.Discard();
        return result;
    }

    std::vector<Result<CommitSeq>> RunBatch(const std::vector<PendingWrite*>& batch);
};

// Runs a batch in one transaction and returns one result per write, in batch order. A failing body
// loses just its own changes: if the second of three fails, the first and third are still
// committed together. A failing COMMIT fails them all.
std::vector<Result<CommitSeq>> SqliteStore::State::RunBatch(
    const std::vector<PendingWrite*>& batch) {
    // Comes before the lock, since the checkpoint thread needs writerMutex to clear the state
    // waited for here.
    WaitWhileLogFull();
    std::lock_guard lock(writerMutex);
    SqliteConnection& db = *writer;
    std::vector<Result<CommitSeq>> results;
    // IMMEDIATE takes the database's write lock at once, so a busy database is found out before
    // any body has run, and every write gets that same error.
    if (Result<Done> begun = db.Exec("BEGIN IMMEDIATE"); !begun) {
        for (std::size_t i = 0; i < batch.size(); ++i) results.emplace_back(Error{begun.error()});
        return results;
    }
    // The answer for writes that record no change of their own, until an earlier write of the
    // batch raises it.
    CommitSeq last = latestSeq.load();
    bool anyCommitted = false;
    for (PendingWrite* pending : batch) {
        if (Result<Done> saved = db.Exec("SAVEPOINT write"); !saved) {
            results.emplace_back(Error{saved.error()});
            continue;
        }
        SqliteTransaction transaction(db);
        Result<Done> done = (*pending->body)(transaction);
        // ROLLBACK TO undoes the write but leaves its savepoint open, so RELEASE has to follow
        // before the next write opens one.
        if (!done) {
            (void)db.Exec("ROLLBACK TO write");
            (void)db.Exec("RELEASE write");
            results.emplace_back(Error{done.error()});
            continue;
        }
        (void)db.Exec("RELEASE write");
        // If last is 40 and a write records changes 41 and 42, it returns 42; a counter-only write
        // after it in the batch returns 42 as well.
        if (transaction.lastSeq) last = *transaction.lastSeq;
        results.emplace_back(last);
        anyCommitted = true;
    }
    // With last at 250000, changes up to 150000 are deleted and the newest 100000 stay. The
    // comparison keeps the subtraction above zero. Pruning is part of the batch's own transaction,
    // and its failure does not fail the writes.
    if (anyCommitted && ++commits % PRUNE_EVERY_COMMITS == 0 && last > KEPT_CHANGES) {
        if (auto prune = db.Query(PRUNE_CHANGES)) {
            (void)prune.value()->Bind(1, static_cast<std::int64_t>(last - KEPT_CHANGES)).Run();
        }
    }
    if (Result<Done> committed = db.Exec("COMMIT"); !committed) {
        (void)db.Exec("ROLLBACK");
        // None of the writes reached the database, so successes become the commit's error, while
        // bodies that had already failed keep their own.
        for (auto& result : results) {
            if (result) result = Error{committed.error()};
        }
        return results;
    }
    NoteLogLength();
    {
        // The mutex matters although the number is atomic: without it, a watcher could check the
        // old number, miss the notification and then sleep until its timeout. The maximum keeps
        // the number from moving backwards.
        std::lock_guard changeLock(changeMutex);
        latestSeq.store(std::max(latestSeq.load(), last));
    }
    changed.notify_all();
    return results;
}

// Brings up the writing connection, then the schema, then the latest sequence number, and the
// checkpoint thread last, because each step relies on the one before. An early return destroys the
// state, which closes whatever was opened.
Result<std::unique_ptr<SqliteStore>> SqliteStore::Open(const std::string& file,
                                                       std::int64_t logLimitBytes) {
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    // A failure is not reported here; opening the file then fails and gives the error.
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    auto opened = SqliteConnection::Open(file, false);
    if (!opened) return Error{opened.error()};
    auto state = std::make_unique<State>();
    state->file = file;
    state->writer = std::move(opened).value();
    SqliteConnection& db = *state->writer;
    // In WAL mode readers and the writer do not block each other, FULL syncs the log at each
    // commit, and automatic checkpoints are off because the checkpoint thread makes them.
    for (const char* pragma : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL",
                               "PRAGMA wal_autocheckpoint = 0"}) {
        if (Result<Done> done = db.Exec(pragma); !done) {
            return Error{"cannot use " + file + ": " + done.error()};
        }
    }
    // A log that has grown under a burst shrinks back to its limit when it starts over.
    const std::string sizeLimit = "PRAGMA journal_size_limit = " + std::to_string(logLimitBytes);
    (void)db.Exec(sizeLimit.c_str());
    db.TrackLog();
    {
        auto pageSize = db.Query("PRAGMA page_size");
        if (!pageSize) return Error{pageSize.error()};
        Result<bool> row = pageSize.value()->Step();
        // With 4096-byte pages a frame takes 4120 bytes, so a limit of 4120000 bytes allows 1000
        // frames. The limit is at least 1, since at 0 every length would count as full.
        const std::int64_t frameBytes =
            (row && row.value() ? pageSize.value()->Integer(0) : 4096) + LOG_FRAME_HEADER_BYTES;
        state->logLimitFrames =
            static_cast<int>(std::max<std::int64_t>(1, logLimitBytes / frameBytes));
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(std::move(state)));
    // Migrations run one version at a time, each in its own transaction, so a crash leaves the
    // database at a version it can go on from.
    for (;;) {
        // Taking the write lock before reading the version lets two processes open a new file
        // together: the second waits, then reads the version the first one left and does not
        // repeat its migration.
        if (Result<Done> begun = db.Exec("BEGIN IMMEDIATE"); !begun) {
            return Error{"cannot use " + file + ": " + begun.error()};
        }
        auto query = db.Query(SELECT_SCHEMA_VERSION);
        if (!query) return Error{query.error()};
        Result<bool> row = query.value()->Step();
        const int version = row && row.value() ? static_cast<int>(query.value()->Integer(0)) : -1;
        // Ends the statement now; left on its row, it would keep the read open beyond the COMMIT.
        query.value().reset();
        if (version < 0 || version > SCHEMA_VERSION) {
            (void)db.Exec("ROLLBACK");
            return Error{file + " has schema version " + std::to_string(version) +
                         ", newer than this vexlo-cloud knows (" + std::to_string(SCHEMA_VERSION) +
                         ")"};
        }
        if (version == SCHEMA_VERSION) {
            (void)db.Exec("COMMIT");
            break;
        }
        const std::string bump = "PRAGMA user_version = " + std::to_string(version + 1);
        // A new file starts at version 0, runs MIGRATIONS[0] and becomes version 1; the next round
        // of the loop finds it current and leaves.
        Result<Done> migrated = db.Exec(MIGRATIONS[version]);
        if (migrated) migrated = db.Exec(bump.c_str());
        if (migrated) migrated = db.Exec("COMMIT");
        if (!migrated) {
            (void)db.Exec("ROLLBACK");
            return Error{"cannot migrate " + file + " to schema version " +
                         std::to_string(version + 1) + ": " + migrated.error()};
        }
    }
    // Needs the migrated schema, as it reads through a separate reading connection.
    Result<CommitSeq> latest = store->LatestSeq();
    if (!latest) return Error{latest.error()};
    store->state_->latestSeq = latest.value();
    // The thread gets a connection of its own, because a connection serves one thread at a time
    // and passive checkpoints run while batches are being written.
    auto checkpointConnection = SqliteConnection::Open(file, false);
    if (!checkpointConnection) return Error{checkpointConnection.error()};
    (void)checkpointConnection.value()->Exec(CHECKPOINT_BUSY_TIMEOUT);
    (void)checkpointConnection.value()->Exec(sizeLimit.c_str());
    // The thread keeps a reference to the state, not to the store. The state stays at its heap
    // address when the store's pointer is moved, and its destructor joins the thread.
    State& started = *store->state_;
    started.checkpointer =
        std::thread([&started, connection = std::move(checkpointConnection).value()]() mutable {
            started.RunCheckpoints(std::move(connection));
        });
    return store;
}

SqliteStore::SqliteStore(std::unique_ptr<State> state) : state_(std::move(state)) {}
SqliteStore::~SqliteStore() = default;

// Returns -1 when the version cannot be read.
int SqliteStore::SchemaVersion() {
    Result<std::int64_t> version = state_->Read<std::int64_t>([](SqliteConnection& db) {
        auto query = db.Query(SELECT_SCHEMA_VERSION);
        if (!query) return Result<std::int64_t>(Error{query.error()});
        Result<bool> row = query.value()->Step();
        if (!row || !row.value()) return Result<std::int64_t>(Error{"no schema version"});
        return Result<std::int64_t>(query.value()->Integer(0));
    });
    return version ? static_cast<int>(version.value()) : -1;
}

Result<Json> SqliteStore::Get(const TreePathText& path) {
    return state_->Read<Json>([&](SqliteConnection& db) { return SqliteTree(db).Get(path); });
}

Result<std::vector<KeyedValue>> SqliteStore::GetOrdered(const OrderedQuery& query) {
    return state_->Read<std::vector<KeyedValue>>(
        [&](SqliteConnection& db) { return SqliteTree(db).GetOrdered(query); });
}

// The callers do the writing themselves: whoever finds no batch running becomes the leader, takes
// the oldest writes and commits them for everyone. If 300 writes arrive during a commit, the next
// batch takes 256 and the one after it the other 44. The call returns once its own write is
// committed or has failed.
Result<CommitSeq> SqliteStore::Write(const std::string& /*lockKey*/, const WriteBody& body) {
    // Every write of one SQLite database is serial anyway; writes that arrive while a batch
    // commits are committed together in the next one, sharing its sync to disk.
    State& state = *state_;
    PendingWrite mine{&body, std::nullopt};
    std::unique_lock lock(state.queueMutex);
    state.queue.push_back(&mine);
    // A loop, because a leader takes from the front of the queue and its own write may lie beyond
    // the first 256; it then leads or waits again.
    while (!mine.result) {
        if (state.leaderBusy) {
            state.queueDone.wait(lock);
            continue;
        }
        state.leaderBusy = true;
        std::vector<PendingWrite*> batch;
        const std::size_t count = std::min(state.queue.size(), MAX_BATCH);
        batch.assign(state.queue.begin(), state.queue.begin() + static_cast<std::ptrdiff_t>(count));
        state.queue.erase(state.queue.begin(),
                          state.queue.begin() + static_cast<std::ptrdiff_t>(count));
        // Released for the length of the batch, so that new writes can line up for the next one.
        lock.unlock();
        std::vector<Result<CommitSeq>> results = state.RunBatch(batch);
        lock.lock();
        // Set under the lock that the owners wait with. Once it is released, an owner may return
        // and its PendingWrite is gone, so the batch's pointers must not be used after that.
        for (std::size_t i = 0; i < batch.size(); ++i) batch[i]->result = std::move(results[i]);
        state.leaderBusy = false;
        // Wakes everyone: callers with a result return, and one of the rest becomes the next
        // leader.
        state.queueDone.notify_all();
    }
    return std::move(*mine.result);
}

// Returns at most limit changes, oldest first, starting after the given number and not with it. To
// read on, a caller passes the number of the last change it got.
Result<std::vector<Change>> SqliteStore::ChangesSince(CommitSeq after, std::size_t limit) {
    return state_->Read<std::vector<Change>>([&](SqliteConnection& db) {
        using Answer = Result<std::vector<Change>>;
        auto statement = db.Query(SELECT_CHANGES);
        if (!statement) return Answer(Error{statement.error()});
        SqliteQuery& query = *statement.value();
        query.Bind(1, static_cast<std::int64_t>(after)).Bind(2, static_cast<std::int64_t>(limit));
        std::vector<Change> changes;
        for (;;) {
            Result<bool> row = query.Step();
            if (!row) return Answer(Error{row.error()});
            if (!row.value()) break;
            // Parsing without exceptions gives a discarded value for bad text, which fails the
            // whole read rather than skipping a change.
            Json value = Json::parse(query.Text(3), nullptr, false);
            if (value.is_discarded()) return Answer(Error{"a recorded change is not JSON"});
            changes.push_back({static_cast<CommitSeq>(query.Integer(0)),
                               static_cast<ChangeKind>(query.Integer(1)), query.Text(2),
                               std::move(value)});
        }
        return Answer(std::move(changes));
    });
}

// Asks the database and so sees commits of other processes too, unlike the number kept in memory.
Result<CommitSeq> SqliteStore::LatestSeq() {
    return state_->Read<CommitSeq>([](SqliteConnection& db) {
        auto query = db.Query(SELECT_LATEST_SEQ);
        if (!query) return Result<CommitSeq>(Error{query.error()});
        Result<bool> row = query.value()->Step();
        if (!row) return Result<CommitSeq>(Error{row.error()});
        return Result<CommitSeq>(static_cast<CommitSeq>(query.value()->Integer(0)));
    });
}

// Waits 200 ms at most, even when the timeout is 5 seconds. False does not prove that nothing
// changed, since another process's commit wakes nobody here; the caller has to look in the
// database and wait again.
bool SqliteStore::WaitForChanges(CommitSeq after, std::chrono::milliseconds timeout) {
    std::unique_lock lock(state_->changeMutex);
    return state_->changed.wait_for(lock, std::min(timeout, FOREIGN_COMMIT_POLL),
                                    [&] { return state_->latestSeq.load() > after; });
}

Result<std::string> SqliteStore::GetOrCreateSecret(const std::string& name,
                                                   const std::function<std::string()>& make) {
    // The name becomes part of a file name, so separators and dots are refused.
    for (const char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') {
            return Error{"invalid secret name"};
        }
    }
    // Kept beside the database, readable by its owner alone.
    const std::filesystem::path database(state_->file);
    // A database data/main.db and the name token give data/main.token.key.
    const std::filesystem::path keyFile =
        database.parent_path() / (database.stem().string() + "." + name + ".key");
    std::error_code error;
    if (!std::filesystem::exists(keyFile, error)) {
        const std::string value = make();
        std::random_device random;
        // The secret is written in full under a temporary name and linked into place afterwards,
        // so another process cannot read half a key. The random suffix keeps processes doing this
        // together apart.
        const std::filesystem::path temporary =
            keyFile.string() + ".new-" + std::to_string(random());
        // O_EXCL refuses a file that already exists, and mode 0600 applies from creation, so there
        // is no moment with wider access.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return Error{"cannot write " + temporary.string()};
        const bool written =
            ::write(fd, value.data(), value.size()) == static_cast<ssize_t>(value.size()) &&
            ::fsync(fd) == 0;
        ::close(fd);
        // link() fails when another process made the key first; its key is then the one to use.
        const bool linked = written && ::link(temporary.c_str(), keyFile.c_str()) == 0;
        ::unlink(temporary.c_str());
        if (!written) return Error{"cannot write " + temporary.string()};
        // When the link failed, control falls through to reading the file, so every process ends
        // up with the key that was linked first.
        if (linked) return value;
    }
    std::ifstream in(keyFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in || text.str().empty()) return Error{"cannot read " + keyFile.string()};
    // Applied on each read, so a key file that arrived with wider permissions is narrowed again; a
    // failure to do so is ignored.
    std::filesystem::permissions(
        keyFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, error);
    return text.str();
}

// An unknown device is an empty optional, not an error.
Result<std::optional<DeviceRecord>> SqliteStore::FindDevice(const std::string& device) {
    return state_->Read<std::optional<DeviceRecord>>([&](SqliteConnection& db) {
        using Answer = Result<std::optional<DeviceRecord>>;
        auto statement = db.Query(SELECT_DEVICE);
        if (!statement) return Answer(Error{statement.error()});
        SqliteQuery& query = *statement.value();
        query.Bind(1, device);
        Result<bool> row = query.Step();
        if (!row) return Answer(Error{row.error()});
        if (!row.value()) return Answer(std::optional<DeviceRecord>());
        return Answer(std::optional<DeviceRecord>(ReadDevice(query).value()));
    });
}

// Returns what is stored, which need not be what was passed: for a device that already exists, the
// first record comes back unchanged. A uid that belongs to another device fails the insert, as the
// conflict clause covers only the device column. The lock keeps batches off the writing connection
// meanwhile.
Result<DeviceRecord> SqliteStore::CreateDevice(const DeviceRecord& record) {
    std::lock_guard lock(state_->writerMutex);
    SqliteConnection& db = *state_->writer;
    {
        auto insert = db.Query(INSERT_DEVICE);
        if (!insert) return Error{insert.error()};
        Result<Done> done = insert.value()
                                ->Bind(1, record.device)
                                .Bind(2, record.uid)
                                .Bind(3, record.secretHash)
                                .Bind(4, record.name)
                                .Bind(5, record.createdUnix)
                                .Run();
        if (!done) return Error{done.error()};
    }
    auto select = db.Query(SELECT_DEVICE);
    if (!select) return Error{select.error()};
    SqliteQuery& query = *select.value();
    query.Bind(1, record.device);
    Result<bool> row = query.Step();
    if (!row) return Error{row.error()};
    if (!row.value()) return Error{"the device was not stored"};
    return ReadDevice(query);
}

// An unknown device matches no row and still succeeds. No change is recorded, so watchers are not
// woken.
Result<Done> SqliteStore::UpdateDeviceName(const std::string& device, const std::string& name) {
    std::lock_guard lock(state_->writerMutex);
    auto update = state_->writer->Query(UPDATE_DEVICE_NAME);
    if (!update) return Error{update.error()};
    return update.value()->Bind(1, device).Bind(2, name).Run();
}

}  // namespace vexlo::cloud
