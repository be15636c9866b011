// The PostgreSQL store: the shared store table on a throwaway cluster, then what only several
// nodes on one database show: commits of one node seen by another in commit order, one token key
// for all, and schema versions.
#include "cloud/store/postgres_store.hpp"

#include <atomic>
#include <barrier>
#include <functional>
#include <map>
#include <mutex>
#include <pqxx/pqxx>
#include <thread>

#include "tests/cloud/postgres_cluster.hpp"
#include "tests/cloud/store/store_contract.hpp"

namespace vexlo::cloud::testing {
namespace {

using vexlo::testing::PostgresCluster;

// One cluster for the whole test process; each test asks for databases of its own.
PostgresCluster* SharedCluster(std::string& error) {
    static std::string startError;
    static std::unique_ptr<PostgresCluster> cluster = PostgresCluster::Start(startError);
    error = startError;
    return cluster.get();
}

// The URL of a fresh database, or empty with a test failure that says why.
std::string FreshDatabase(const std::string& name) {
    std::string error;
    PostgresCluster* cluster = SharedCluster(error);
    if (cluster == nullptr) {
        ADD_FAILURE() << "PostgreSQL did not start: " << error;
        return {};
    }
    const std::string url = cluster->CreateDatabase(name, error);
    if (url.empty()) ADD_FAILURE() << error;
    return url;
}

// The store table keeps a store "in a folder"; here each folder stands for a database.
Result<std::unique_ptr<Store>> OpenPostgres(const std::filesystem::path& folder) {
    static std::mutex mutex;
    static std::map<std::string, std::string> urls;
    std::string url;
    {
        std::lock_guard lock(mutex);
        auto known = urls.find(folder.string());
        if (known == urls.end()) {
            url = FreshDatabase("store_" + std::to_string(urls.size()));
            if (url.empty()) return Error{"no database"};
            urls.emplace(folder.string(), url);
        } else {
            url = known->second;
        }
    }
    Result<std::unique_ptr<PostgresStore>> store = PostgresStore::Open(url);
    if (!store) return Error{store.error()};
    return std::unique_ptr<Store>(std::move(store).value());
}

INSTANTIATE_TEST_SUITE_P(Postgres, StoreContractTest,
                         ::testing::Values(StoreFactory{"Postgres", OpenPostgres}), FactoryName);

std::unique_ptr<PostgresStore> OpenNode(const std::string& url) {
    Result<std::unique_ptr<PostgresStore>> store = PostgresStore::Open(url);
    EXPECT_TRUE(store) << store.error();
    return store ? std::move(store).value() : nullptr;
}

Result<CommitSeq> SetOne(Store& store, const std::string& path, const Json& value) {
    return store.Write("", [&](StoreTransaction& transaction) { return transaction.Set(path, value); });
}

TEST(PostgresStoreTest, ANodeSeesTheCommitsOfAnotherInCommitOrder) {
    const std::string url = FreshDatabase("two_nodes");
    ASSERT_FALSE(url.empty());
    std::unique_ptr<PostgresStore> a = OpenNode(url);
    std::unique_ptr<PostgresStore> b = OpenNode(url);
    ASSERT_TRUE(a && b);
    const CommitSeq start = b->LatestSeq().value();

    // Woken by the other node's commit, long before the wait would end by itself.
    std::atomic<bool> woken{false};
    std::thread waiter([&] { woken = b->WaitForChanges(start, std::chrono::seconds(10)); });
    const auto sent = std::chrono::steady_clock::now();
    Result<CommitSeq> written = SetOne(*a, "CP/1/SR", 0.5);
    ASSERT_TRUE(written) << written.error();
    // The writing node knows its own commit before it answers; the other once it is told.
    EXPECT_EQ(a->KnownLatestSeq().value(), written.value());
    waiter.join();
    EXPECT_TRUE(woken);
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(1));
    EXPECT_EQ(b->KnownLatestSeq().value(), written.value());
    EXPECT_EQ(b->Get("CP/1/SR").value(), 0.5);

    // Both nodes write one path at once: the feed holds every write once, in the order the
    // database kept them, so the feed's last value for the path is the value stored.
    constexpr int WRITES = 60;
    auto writeMany = [&](Store& node, int base) {
        for (int i = 0; i < WRITES; ++i) {
            EXPECT_TRUE(SetOne(node, "CP/2/RS", base + i));
            EXPECT_TRUE(SetOne(node, "CP/2/n" + std::to_string(base + i), 1));
        }
    };
    std::thread first(writeMany, std::ref(*a), 1000);
    std::thread second(writeMany, std::ref(*b), 2000);
    first.join();
    second.join();
    Result<std::vector<Change>> feed = a->ChangesSince(start, 1000);
    ASSERT_TRUE(feed) << feed.error();
    ASSERT_EQ(feed.value().size(), 1u + 4 * WRITES);
    Json lastSeen;
    for (std::size_t i = 0; i < feed.value().size(); ++i) {
        const Change& change = feed.value()[i];
        EXPECT_EQ(change.seq, start + 1 + i) << "the feed has a gap or a repeat";
        if (change.path == "CP/2/RS") lastSeen = change.value;
    }
    EXPECT_EQ(b->Get("CP/2/RS").value(), lastSeen);
    EXPECT_EQ(a->Get("CP/2").value().size(), 1u + 2 * WRITES);
}

TEST(PostgresStoreTest, NodesShareOneTokenKeyOfAnyBytes) {
    const std::string url = FreshDatabase("one_key");
    ASSERT_FALSE(url.empty());
    std::unique_ptr<PostgresStore> a = OpenNode(url);
    std::unique_ptr<PostgresStore> b = OpenNode(url);
    ASSERT_TRUE(a && b);
    const std::string bytes("\x00\xff key \x01", 8);
    std::string fromA;
    std::string fromB;
    std::thread first([&] { fromA = a->GetOrCreateSecret("token", [&] { return bytes; }).value(); });
    std::thread second([&] { fromB = b->GetOrCreateSecret("token", [] { return std::string("other"); }).value(); });
    first.join();
    second.join();
    EXPECT_EQ(fromA, fromB);
    EXPECT_TRUE(fromA == bytes || fromA == "other");
    a.reset();
    std::unique_ptr<PostgresStore> again = OpenNode(url);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetOrCreateSecret("token", [] { return std::string("third"); }).value(), fromA);
}

TEST(PostgresStoreTest, NodesStartingTogetherMakeTheSchemaOnceAndANewerOneIsRefused) {
    const std::string url = FreshDatabase("schema");
    ASSERT_FALSE(url.empty());
    std::vector<std::thread> starting;
    std::atomic<int> opened{0};
    for (int i = 0; i < 4; ++i) {
        starting.emplace_back([&] {
            if (PostgresStore::Open(url)) ++opened;
        });
    }
    for (std::thread& thread : starting) thread.join();
    EXPECT_EQ(opened.load(), 4);
    {
        pqxx::connection connection(url);
        pqxx::work work(connection);
        work.exec("UPDATE vexlo_schema SET version = 99");
        work.commit();
    }
    Result<std::unique_ptr<PostgresStore>> refused = PostgresStore::Open(url);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("newer"), std::string::npos) << refused.error();
}

TEST(PostgresStoreTest, AParentPrunedOnOneNodeWhileAnotherAddsAChildStaysWhole) {
    const std::string url = FreshDatabase("siblings");
    ASSERT_FALSE(url.empty());
    std::unique_ptr<PostgresStore> a = OpenNode(url);
    std::unique_ptr<PostgresStore> b = OpenNode(url);
    ASSERT_TRUE(a && b);
    // Round after round, one node removes the only child of a parent (which prunes the parent)
    // just as the other hangs a new child under it: the parent must survive with the new child.
    constexpr int ROUNDS = 100;
    std::barrier together(2);
    std::thread pruner([&] {
        for (int i = 0; i < ROUNDS; ++i) {
            const std::string parent = "U/x/P" + std::to_string(i);
            EXPECT_TRUE(SetOne(*a, parent + "/a", 1));
            together.arrive_and_wait();
            EXPECT_TRUE(SetOne(*a, parent + "/a", nullptr));
        }
    });
    std::thread adder([&] {
        for (int i = 0; i < ROUNDS; ++i) {
            together.arrive_and_wait();
            EXPECT_TRUE(SetOne(*b, "U/x/P" + std::to_string(i) + "/b", 1));
        }
    });
    pruner.join();
    adder.join();
    Result<std::vector<KeyedValue>> parents = b->GetOrdered({"U/x", "b", 1000, LimitFrom::First});
    ASSERT_TRUE(parents) << parents.error();
    EXPECT_EQ(parents.value().size(), static_cast<std::size_t>(ROUNDS));
    for (const KeyedValue& parent : parents.value()) EXPECT_EQ(parent.value, Json({{"b", 1}}));
}

}  // namespace
}  // namespace vexlo::cloud::testing
