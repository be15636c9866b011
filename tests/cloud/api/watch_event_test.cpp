/*
 * Checks the event text a watch gets for a change in the tree, if it gets one at all. The table
 * pairs a watched path with a change at, below, above or beside it, and no value means that the
 * watch stays silent.
 */
#include <gtest/gtest.h>

#include "cloud/api/watch_hub.hpp"

namespace vexlo::cloud {
namespace {

TEST(WatchEventTest, ChangesReachTheWatchesTheyConcern) {
    struct Case {
        const char* name;
        TreePathText watched;
        Change change;
        std::optional<std::string> event;
    };
    const Json marks = {{"P", 1}, {"S", 1}};
    // For a change above the watched node, the event carries the node's part of the new value: S
    // is 1 in `marks`. When U/a is replaced by `marks`, which has no CP, the watched rating is
    // gone and null is sent. CP/55 starts with the text "CP/5" but is another key, so paths must
    // be compared key by key.
    const std::vector<Case> cases = {
        {"the node itself",
         "CP/5/SR",
         {1, ChangeKind::Value, "CP/5/SR", 0.5},
         "event: put\ndata: {\"data\":0.5,\"path\":\"/\"}\n\n"},
        {"below the node",
         "CP",
         {1, ChangeKind::Value, "CP/5/SR", 0.5},
         "event: put\ndata: {\"data\":0.5,\"path\":\"/5/SR\"}\n\n"},
        {"everything under the root",
         "",
         {1, ChangeKind::Value, "CP/5", nullptr},
         "event: put\ndata: {\"data\":null,\"path\":\"/CP/5\"}\n\n"},
        {"above the node",
         "U/a/CP/5/S",
         {1, ChangeKind::Value, "U/a/CP/5", marks},
         "event: put\ndata: {\"data\":1,\"path\":\"/\"}\n\n"},
        {"above the node, which it removes",
         "U/a/CP/5/R",
         {1, ChangeKind::Value, "U/a", marks},
         "event: put\ndata: {\"data\":null,\"path\":\"/\"}\n\n"},
        {"a sibling", "CP/5", {1, ChangeKind::Value, "CP/6/SR", 1}, std::nullopt},
        {"a key sharing a prefix", "CP/5", {1, ChangeKind::Value, "CP/55", 1}, std::nullopt},
        {"a message is no tree change",
         "",
         {1, ChangeKind::Message, "", Json::object()},
         std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(TreeEventFor(test.watched, test.change), test.event) << test.name;
    }
    EXPECT_EQ(MessageEvent({{"title", "T"}, {"body", "B"}}),
              "event: message\ndata: {\"body\":\"B\",\"title\":\"T\"}\n\n");
}

}  // namespace
}  // namespace vexlo::cloud
