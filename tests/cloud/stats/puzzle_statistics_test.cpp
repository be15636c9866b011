#include "cloud/stats/puzzle_statistics.hpp"

#include <gtest/gtest.h>

#include "cloud/store/sqlite_store.hpp"
#include "tests/cloud/temp_folder.hpp"

namespace vexlo::cloud {
namespace {

struct Mark {
    std::string user;
    std::string mark;  // P, H, S or R
    Json value;
};

struct Case {
    const char* name;
    std::vector<Mark> marks;
    Json solvedRatio;  // null: absent
    Json ratingScore;
};

TEST(PuzzleStatisticsTest, SolvedRatioAndRatingScoreFollowTheMarks) {
    const std::vector<Case> cases = {
        {"nothing marked yet", {}, nullptr, nullptr},
        {"one player, unsolved", {{"a", "P", 1}}, 0.0, nullptr},
        {"one player solved", {{"a", "P", 1}, {"a", "S", 1}}, 1.0, nullptr},
        {"solved without a played mark counts as played", {{"a", "S", 1}}, 1.0, nullptr},
        {"two of four solved",
         {{"a", "P", 1}, {"b", "P", 1}, {"c", "S", 1}, {"d", "P", 1}, {"d", "S", 1}},
         0.5,
         nullptr},
        {"a mark written twice counts once",
         {{"a", "P", 1}, {"a", "P", 1}, {"a", "S", 1}, {"a", "S", 1}, {"b", "P", 1}},
         0.5,
         nullptr},
        {"hints change nothing", {{"a", "P", 1}, {"a", "H", 1}, {"b", "H", 1}}, 0.0, nullptr},
        {"a rating alone gives no solved ratio", {{"a", "R", 4}}, nullptr, 4.0},
        {"ratings average", {{"a", "R", 5}, {"b", "R", 2}, {"c", "R", 4}}, nullptr, 11.0 / 3.0},
        {"a changed rating replaces the user's old one",
         {{"a", "R", 1}, {"b", "R", 3}, {"a", "R", 5}},
         nullptr,
         4.0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        testing::TempFolder folder;
        auto store = SqliteStore::Open((folder.path() / "db").string());
        ASSERT_TRUE(store) << store.error();
        for (const Mark& mark : test.marks) {
            const std::string path = "U/" + mark.user + "/CP/-77/" + mark.mark;
            ASSERT_TRUE(store.value()->Write(WriteLockKey(path), [&](StoreTransaction& t) {
                return ApplyWrite(t, path, mark.value);
            }));
        }
        const Json stats = store.value()->Get("CP/-77").value();
        const Json none = nullptr;
        EXPECT_EQ(stats.is_object() && stats.contains("SR") ? stats["SR"] : none, test.solvedRatio);
        if (test.ratingScore.is_null()) {
            EXPECT_FALSE(stats.is_object() && stats.contains("RS"));
        } else {
            ASSERT_TRUE(stats.contains("RS"));
            EXPECT_DOUBLE_EQ(stats["RS"].get<double>(), test.ratingScore.get<double>());
        }
        // Another puzzle's statistics stay apart.
        EXPECT_EQ(store.value()->Get("CP/-78").value(), nullptr);
    }
}

TEST(PuzzleStatisticsTest, MarksOfOnePuzzleShareOneLockAndOtherWritesGoAlone) {
    EXPECT_EQ(WriteLockKey("U/a/CP/-5/P"), "CP/-5");
    EXPECT_EQ(WriteLockKey("U/b/CP/-5/R"), "CP/-5");
    EXPECT_EQ(WriteLockKey("U/a/CP/-5/H"), "U/a/CP/-5/H");
    EXPECT_EQ(WriteLockKey("NEW/a/k"), "NEW/a/k");
}

}  // namespace
}  // namespace vexlo::cloud
