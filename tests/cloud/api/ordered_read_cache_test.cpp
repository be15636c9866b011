// Kept ordered reads must never outlive a commit: not one made between two reads, nor one made
// while the kept answer was being read.
#include "cloud/api/ordered_read_cache.hpp"

#include <gtest/gtest.h>

namespace vexlo::cloud::testing {
namespace {

// A store whose ordered reads name how many were made, and which may commit in the middle of one.
class CountingStore final : public Store {
  public:
    int SchemaVersion() override { return 1; }
    Result<Json> Get(const TreePathText&) override { return Json(nullptr); }
    Result<std::vector<KeyedValue>> GetOrdered(const OrderedQuery& query) override {
        ++reads;
        if (commitDuringRead) ++seq;
        return std::vector<KeyedValue>{{query.path, Json(reads)}};
    }
    Result<CommitSeq> Write(const std::string&, const WriteBody&) override { return ++seq; }
    Result<std::vector<Change>> ChangesSince(CommitSeq, std::size_t) override {
        return std::vector<Change>{};
    }
    Result<CommitSeq> LatestSeq() override {
        if (failLatest) return Error{"unreachable"};
        return seq;
    }
    bool WaitForChanges(CommitSeq, std::chrono::milliseconds) override { return false; }
    Result<std::string> GetOrCreateSecret(const std::string&,
                                          const std::function<std::string()>& make) override {
        return make();
    }
    Result<std::optional<DeviceRecord>> FindDevice(const std::string&) override {
        return std::optional<DeviceRecord>();
    }
    Result<DeviceRecord> CreateDevice(const DeviceRecord& record) override { return record; }
    Result<Done> UpdateDeviceName(const std::string&, const std::string&) override { return Done{}; }

    int reads = 0;
    CommitSeq seq = 0;
    bool commitDuringRead = false;
    bool failLatest = false;
};

// The number the store put in the answer: how many ordered reads it had made by then.
int ReadNumber(OrderedReadCache& cache, Store& store, const OrderedQuery& query) {
    Result<std::string> text = cache.AnswerText(store, query);
    EXPECT_TRUE(text) << text.error();
    const Json answer = Json::parse(text ? text.value() : "", nullptr, false);
    if (!answer.is_array() || answer.empty()) return -1;
    EXPECT_EQ(answer[0]["key"], query.path);
    return answer[0]["value"].get<int>();
}

TEST(OrderedReadCacheTest, KeepsAnAnswerOnlyUntilTheNextCommit) {
    CountingStore store;
    OrderedReadCache cache;
    const OrderedQuery topRated{"CP", "RS", 120, LimitFrom::Last};
    const OrderedQuery lessSolved{"CP", "SR", 120, LimitFrom::First};
    const OrderedQuery fewer{"CP", "RS", 10, LimitFrom::Last};
    const WriteBody nothing = [](StoreTransaction&) { return Result<Done>(Done{}); };

    EXPECT_EQ(ReadNumber(cache, store, topRated), 1);
    EXPECT_EQ(ReadNumber(cache, store, topRated), 1) << "no commit: the kept answer";
    EXPECT_EQ(ReadNumber(cache, store, lessSolved), 2) << "another ordering is read for itself";
    EXPECT_EQ(ReadNumber(cache, store, fewer), 3) << "another limit too";
    ASSERT_TRUE(store.Write("", nothing));
    EXPECT_EQ(ReadNumber(cache, store, topRated), 4) << "a commit since: read again";
    EXPECT_EQ(ReadNumber(cache, store, lessSolved), 5);

    // A commit while the answer is read: the answer may or may not show it, so it is not kept.
    ASSERT_TRUE(store.Write("", nothing));
    store.commitDuringRead = true;
    EXPECT_EQ(ReadNumber(cache, store, topRated), 6);
    store.commitDuringRead = false;
    EXPECT_EQ(ReadNumber(cache, store, topRated), 7);
    EXPECT_EQ(ReadNumber(cache, store, topRated), 7);

    // Without the latest commit known, nothing kept is trusted.
    store.failLatest = true;
    EXPECT_EQ(ReadNumber(cache, store, topRated), 8);
}

}  // namespace
}  // namespace vexlo::cloud::testing
