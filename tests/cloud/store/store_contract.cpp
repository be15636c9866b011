/*
 * Holds the tests that each kind of store must pass, written against the Store interface alone.
 * The fixture gives a test a fresh folder and opens a store in it through the factory passed as
 * the test parameter; the tests then write transactions and read back the tree, the change feed,
 * counters, secrets and devices. Writes go through a callback that returns a Result: success
 * commits the transaction, an error undoes it. Reopen closes the store and opens it again on the
 * same folder, which is how the tests check that data lasts.
 */
#include "tests/cloud/store/store_contract.hpp"

#include <unistd.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace vexlo::cloud::testing {

// The process id keeps test processes that run side by side apart, and the counter does the same
// for tests within one process. A folder left by an earlier process with the same id is cleared
// first, so that the store starts empty.
void StoreContractTest::SetUp() {
    static std::atomic<int> counter{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("vexlo-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    Reopen();
}

// The store goes first, so that it is closed before its files are deleted. The error_code form
// keeps a failed removal from throwing out of the teardown.
void StoreContractTest::TearDown() {
    store_.reset();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
}

// The old store is destroyed before the new one opens, so the two never hold the folder at the
// same time. References to the old store dangle after this call; use the returned one.
Store& StoreContractTest::Reopen() {
    store_.reset();
    Result<std::unique_ptr<Store>> opened = GetParam().open(folder_);
    if (!opened) {
        ADD_FAILURE() << "cannot open the store: " << opened.error();
        return *store_;
    }
    store_ = std::move(opened).value();
    return *store_;
}

std::string FactoryName(const ::testing::TestParamInfo<StoreFactory>& info) {
    return info.param.name;
}

namespace {

struct Write {
    std::string path;
    Json value;
};

// Puts all the writes in one transaction. The first Set that fails ends the loop, and its error
// becomes the callback's result, so either all the writes are stored or none.
Result<CommitSeq> SetAll(Store& store, const std::vector<Write>& writes) {
    return store.Write("test", [&](StoreTransaction& transaction) -> Result<Done> {
        for (const Write& write : writes) {
            if (Result<Done> done = transaction.Set(write.path, write.value); !done) return done;
        }
        return Done{};
    });
}

// An absent node reads as null, so a failed read returns a text instead; a test that expects null
// then cannot pass by accident.
Json Read(Store& store, const std::string& path) {
    Result<Json> value = store.Get(path);
    EXPECT_TRUE(value) << value.error();
    return value ? value.value() : Json("read failed");
}

struct TreeCase {
    const char* name;
    std::vector<Write> writes;  // one transaction each
    const char* path;
    Json expected;
};

// Each case replays its writes and compares one node. For example, writing a/b/c and then null to
// the same path leaves b without children, then a, so both go and the root itself reads as null.
// The cases with a!, a0 and ab guard against a store that picks descendants by bare text prefix:
// deleting a must remove a/x but none of these neighbours.
TEST_P(StoreContractTest, WritesShapeTheTree) {
    const std::vector<TreeCase> cases = {
        {"absent", {}, "a", nullptr},
        {"scalar read back", {{"a/b", 1}}, "a/b", 1},
        {"parents become objects", {{"a/b/c", "x"}}, "a", {{"b", {{"c", "x"}}}}},
        {"root holds everything", {{"a", 1}, {"b/c", true}}, "", {{"a", 1}, {"b", {{"c", true}}}}},
        {"object written whole", {{"a", {{"x", 1}, {"y", {{"z", 2.5}}}}}}, "a/y/z", 2.5},
        {"object replaces what was there", {{"a/x", 1}, {"a", {{"y", 2}}}}, "a", {{"y", 2}}},
        {"scalar on the way becomes an object", {{"a", 5}, {"a/b", 6}}, "a", {{"b", 6}}},
        {"object replaced by a scalar", {{"a/b/c", 1}, {"a/b", "s"}}, "a", {{"b", "s"}}},
        {"delete leaves siblings", {{"a/x", 1}, {"a/y", 2}, {"a/x", nullptr}}, "a", {{"y", 2}}},
        {"emptied parents vanish", {{"a/b/c", 1}, {"a/d", 2}, {"a/b/c", nullptr}}, "a",
         {{"d", 2}}},
        {"emptied ancestors vanish up to the root", {{"a/b/c", 1}, {"a/b/c", nullptr}}, "", nullptr},
        {"null members are dropped", {{"a", {{"x", nullptr}, {"y", 1}}}}, "a", {{"y", 1}}},
        {"empty object deletes", {{"a/x", 1}, {"a", Json::object()}}, "a", nullptr},
        {"keys sharing a prefix stay apart",
         {{"a/x", 1}, {"a!", 2}, {"a0", 3}, {"ab", 4}, {"a", nullptr}}, "",
         {{"a!", 2}, {"a0", 3}, {"ab", 4}}},
        {"a key holding a neighbour's prefix", {{"ab/x", 1}, {"a", 2}}, "a", 2},
        {"strings and numbers keep their type", {{"n", {{"i", 3}, {"f", 0.5}, {"s", "3"}}}}, "n",
         {{"i", 3}, {"f", 0.5}, {"s", "3"}}},
        {"unicode keys and values", {{"ü/日本", "é"}}, "ü", {{"日本", "é"}}},
    };
    for (const TreeCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one store, so writing null to the root clears what the last case left
        // behind.
        ASSERT_TRUE(SetAll(*store_, {{"", nullptr}}));
        for (const Write& write : test.writes) {
            // One transaction per write makes each write meet a committed tree, not the pending
            // state of its own transaction.
            Result<CommitSeq> seq = SetAll(*store_, {write});
            ASSERT_TRUE(seq) << seq.error();
        }
        EXPECT_EQ(Read(*store_, test.path), test.expected);
    }
}

TEST_P(StoreContractTest, OrderedChildrenSortByTheirChild) {
    // The children cover each kind of value RS can have, plus p3, which has none. CPX is there
    // because its name starts with CP: its child p9 must not turn up among the children of CP.
    ASSERT_TRUE(SetAll(*store_, {{"CP",
                                  {{"p1", {{"RS", 4}}},
                                   {"p2", {{"RS", 2.5}}},
                                   {"p3", {{"SR", 1}}},
                                   {"p4", {{"RS", "text"}}},
                                   {"p5", {{"RS", 2.5}}},
                                   {"p6", {{"RS", true}}},
                                   {"p7", {{"RS", {{"deep", 1}}}}},
                                   {"p0", {{"RS", -1}}}}},
                                 {"CPX", {{"p9", {{"RS", 0}}}}}}));
    struct Case {
        const char* name;
        OrderedQuery query;
        std::vector<std::string> keys;
    };
    // LimitFrom picks the end from which children are taken, yet the result stays ascending.
    // Ordered by SR, only p3 has a value; the others tie as absent and fall back to key order, so
    // the last two are p7 and then p3. Under the root, CP has no p9 and so comes before CPX.
    const std::vector<Case> cases = {
        {"all ascending: absent, booleans, numbers (ties by key), strings, objects",
         {"CP", "RS", 100, LimitFrom::First},
         {"p3", "p6", "p0", "p2", "p5", "p1", "p4", "p7"}},
        {"first two", {"CP", "RS", 2, LimitFrom::First}, {"p3", "p6"}},
        {"last three, still ascending", {"CP", "RS", 3, LimitFrom::Last}, {"p1", "p4", "p7"}},
        {"by another child", {"CP", "SR", 2, LimitFrom::Last}, {"p7", "p3"}},
        {"no such node", {"none", "RS", 5, LimitFrom::First}, {}},
        {"children of the root", {"", "p9", 5, LimitFrom::First}, {"CP", "CPX"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Result<std::vector<KeyedValue>> children = store_->GetOrdered(test.query);
        ASSERT_TRUE(children) << children.error();
        std::vector<std::string> keys;
        for (const KeyedValue& child : children.value()) keys.push_back(child.key);
        EXPECT_EQ(keys, test.keys);
    }
    // The loop compares keys only; this checks that a child also comes with its whole value.
    auto first = store_->GetOrdered({"CP", "RS", 1, LimitFrom::Last});
    ASSERT_TRUE(first);
    ASSERT_EQ(first.value().size(), 1u);
    EXPECT_EQ(first.value()[0].value, Json({{"RS", {{"deep", 1}}}}));
}

TEST_P(StoreContractTest, TheFeedListsCommittedChangesInOrder) {
    Result<CommitSeq> start = store_->LatestSeq();
    ASSERT_TRUE(start);
    Result<CommitSeq> first = SetAll(*store_, {{"a/b", 1}, {"a/c", {{"d", nullptr}, {"e", 2}}}});
    ASSERT_TRUE(first) << first.error();
    // The callback changes the tree and a counter and then returns an error. Its text must reach
    // the caller unchanged, and neither the node nor an entry in the feed may remain.
    Result<CommitSeq> failed = store_->Write("test", [](StoreTransaction& transaction) {
        EXPECT_TRUE(transaction.Set("lost", 1));
        EXPECT_TRUE(transaction.AddCounter("lost", 1));
        return Result<Done>(Error{"refused"});
    });
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "refused");
    // A transaction reads what earlier ones committed. The deletion and the message share this
    // commit, and the feed must keep them in the order of the calls.
    Result<CommitSeq> second = store_->Write("test", [](StoreTransaction& transaction) {
        Result<Json> seen = transaction.Get("a/b");
        EXPECT_TRUE(seen && seen.value() == 1);
        if (Result<Done> done = transaction.Set("a/b", nullptr); !done) return done;
        return transaction.Publish({{"title", "T"}, {"body", "B"}});
    });
    ASSERT_TRUE(second) << second.error();
    EXPECT_GT(second.value(), first.value());
    EXPECT_EQ(store_->LatestSeq().value(), second.value());
    EXPECT_EQ(Read(*store_, "lost"), nullptr);

    Result<std::vector<Change>> changes = store_->ChangesSince(start.value(), 100);
    ASSERT_TRUE(changes) << changes.error();
    // Two values from the first commit, then a deletion and a message from the second; the refused
    // transaction adds nothing.
    ASSERT_EQ(changes.value().size(), 4u);
    const std::vector<Change>& feed = changes.value();
    EXPECT_EQ(feed[0].path, "a/b");
    EXPECT_EQ(feed[0].value, 1);
    EXPECT_EQ(feed[1].path, "a/c");
    EXPECT_EQ(feed[1].value, Json({{"e", 2}}));  // as stored
    // Each change has a number of its own, and a commit is known by the number of its last change:
    // a/c carries the number that Write returned, while a/b before it has a lower one.
    EXPECT_EQ(feed[1].seq, first.value());
    EXPECT_EQ(feed[2].kind, ChangeKind::Value);
    EXPECT_EQ(feed[2].value, nullptr);
    EXPECT_EQ(feed[3].kind, ChangeKind::Message);
    EXPECT_EQ(feed[3].value, Json({{"title", "T"}, {"body", "B"}}));
    EXPECT_EQ(feed[3].seq, second.value());
    for (std::size_t i = 1; i < feed.size(); ++i) EXPECT_LT(feed[i - 1].seq, feed[i].seq);

    // The start number is exclusive and the limit keeps the oldest changes, so one change after
    // the first commit is the deletion of a/b.
    Result<std::vector<Change>> later = store_->ChangesSince(first.value(), 1);
    ASSERT_TRUE(later);
    ASSERT_EQ(later.value().size(), 1u);
    EXPECT_EQ(later.value()[0].path, "a/b");
    EXPECT_TRUE(store_->ChangesSince(second.value(), 10).value().empty());
    // The second commit already lies past this number, so the wait has something to report at
    // once.
    EXPECT_TRUE(store_->WaitForChanges(first.value(), std::chrono::milliseconds(10)));
}

TEST_P(StoreContractTest, CountersAddUpAcrossConcurrentWriters) {
    constexpr int THREADS = 8;
    constexpr int WRITES = 40;
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < THREADS; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < WRITES; ++i) {
                Result<CommitSeq> seq =
                    store_->Write("counted", [&](StoreTransaction& transaction) -> Result<Done> {
                        // AddCounter returns the total after adding. Storing that total in the
                        // same transaction leaves a record of which total each writer was given.
                        Result<std::int64_t> total = transaction.AddCounter("total", 1);
                        if (!total) return Error{total.error()};
                        return transaction.Set("w/" + std::to_string(t) + "/" + std::to_string(i),
                                               total.value());
                    });
                if (!seq) ++failures;
                // Reads run beside the writes.
                if (!store_->Get("w/" + std::to_string(t))) ++failures;
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(failures.load(), 0);
    // Starts as an error, so the check after the write fails unless the callback has really filled
    // it in.
    Result<std::int64_t> total = Result<std::int64_t>(Error{"not read"});
    ASSERT_TRUE(store_->Write("counted", [&](StoreTransaction& transaction) -> Result<Done> {
        // Adding 0 reads the counter without changing it; 8 threads with 40 writes each must give
        // 320.
        total = transaction.AddCounter("total", 0);
        return Done{};
    }));
    ASSERT_TRUE(total);
    EXPECT_EQ(total.value(), THREADS * WRITES);
    // Every total was handed out once: the transactions did not interleave.
    std::set<std::int64_t> seen;
    // The set drops repeats, so it reaches 320 only if no two transactions were handed the same
    // total. A lost update would show up here as a smaller set.
    const Json all = Read(*store_, "w");
    for (const auto& [thread, values] : all.items()) {
        for (const auto& [index, value] : values.items()) seen.insert(value.get<std::int64_t>());
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(THREADS * WRITES));
}

TEST_P(StoreContractTest, CommittedDataOutlivesTheStore) {
    Result<CommitSeq> seq = SetAll(*store_, {{"U/u1/CP/5/P", 1}});
    ASSERT_TRUE(seq) << seq.error();
    ASSERT_TRUE(store_->CreateDevice({"device-0123456789", "uid1", "hash", "Ann", 7}));
    Result<std::string> key = store_->GetOrCreateSecret("token", [] { return "first"; });
    ASSERT_TRUE(key);
    Store& again = Reopen();
    EXPECT_EQ(Read(again, "U/u1/CP/5"), Json({{"P", 1}}));
    EXPECT_EQ(again.LatestSeq().value(), seq.value());
    // The stored secret wins over the new generator: the answer must be the key made before the
    // reopening, not "second".
    EXPECT_EQ(again.GetOrCreateSecret("token", [] { return "second"; }).value(), key.value());
    auto device = again.FindDevice("device-0123456789");
    // Two separate questions: whether the lookup worked, and whether it found a device.
    ASSERT_TRUE(device && device.value());
    EXPECT_EQ(device.value()->uid, "uid1");
    EXPECT_GT(again.SchemaVersion(), 0);
}

TEST_P(StoreContractTest, ADeviceIsCreatedOnce) {
    EXPECT_FALSE(store_->FindDevice("nobody").value().has_value());
    Result<DeviceRecord> first = store_->CreateDevice({"dev", "uidA", "hashA", "Ann", 1});
    ASSERT_TRUE(first) << first.error();
    Result<DeviceRecord> second = store_->CreateDevice({"dev", "uidB", "hashB", "Bob", 2});
    // Creating a known id is no error: the call returns the record already stored, so uidB and
    // hashB are ignored.
    ASSERT_TRUE(second) << second.error();
    EXPECT_EQ(second.value().uid, "uidA");
    EXPECT_EQ(second.value().secretHash, "hashA");
    ASSERT_TRUE(store_->UpdateDeviceName("dev", "Annie"));
    auto found = store_->FindDevice("dev");
    ASSERT_TRUE(found && found.value());
    EXPECT_EQ(found.value()->name, "Annie");
    EXPECT_EQ(found.value()->createdUnix, 1);
}

}  // namespace
}  // namespace vexlo::cloud::testing
