/*
 * Follows the community data through the fake server: marks and ratings going out, tile values and
 * sorted lists coming in, and levels sent to the developer. A write needs a signed-in user; a mark
 * made without one waits in the player data and goes out after a sign-in or when the connection
 * returns. Values read from lists, lookups and watches meet in two dictionaries keyed by level
 * hash, which later displays use instead of asking again. Local keys named after the full database
 * path keep a mark from being written twice. Most tests therefore start the services, sign in and
 * choose a page before they act.
 */
#include "core/community/community_cloud_data.hpp"

#include <gtest/gtest.h>

#include "core/platform/logs.hpp"
#include "tests/core/community/community_cloud_fixture.hpp"

namespace vexlo {
namespace {

using Json = nlohmann::json;
using Kind = CloudWatchEvent::Kind;

class CommunityCloudDataTest : public CommunityCloudFixture {};

// Marks

TEST_F(CommunityCloudDataTest, OnlyFeaturedPuzzlesOfTheFeaturedPageWriteMarks) {
    StartServices();
    SignIn();
    struct Case {
        const char* name;
        Page page;
        std::int32_t hash;
    };
    // The first three cases use a featured level on the wrong page, and the last uses the right
    // page with a hash that is not in the fixture's `featured` list. Both conditions must hold
    // before anything is sent or queued.
    for (const Case& c : {Case{"campaign", Page::StandardLevels, PUZZLE},
                          Case{"created", Page::CreatedLevels, PUZZLE},
                          Case{"scanned", Page::ScannedLevels, PUZZLE},
                          Case{"featured page, level not shipped as featured", Page::FeaturedLevels,
                               1234}}) {
        OnPage(c.page, c.hash);
        cloud.SetInDatabase("P");
        cloud.SendPuzzleRating(4);
        EXPECT_TRUE(db.Of("set").empty()) << c.name;
        EXPECT_TRUE(playerData->playerData().unsentCloudRequests.empty()) << c.name;
    }
}

TEST_F(CommunityCloudDataTest, AMarkIsWrittenOncePerUserAndPlayAndSolveWatchTheSolvedRatio) {
    StartServices();
    SignIn();
    OnPage(Page::FeaturedLevels, PUZZLE);
    cloud.SetInDatabase("P");
    cloud.SetInDatabase("P");
    cloud.SetInDatabase("H");
    EXPECT_EQ(Paths("set"), (std::vector<std::string>{Mark(PUZZLE, "P"), Mark(PUZZLE, "H")}));
    EXPECT_EQ(db.Of("set")[0]->value, Json(1));
    // The local key is the database path itself, user id included, so another user on the same
    // device gets marks of their own. It is already set here, before the server has answered.
    EXPECT_EQ(store.GetInt(Mark(PUZZLE, "P")), 1);
    EXPECT_TRUE(db.Watching("CP/-5/SR"));
    EXPECT_EQ(cloud.watchCount(), 1u) << "hints watch nothing, and one watch per value";

    // Play and solve both change the solved ratio, so the solve joins the watch that the play
    // opened.
    cloud.SetInDatabase("S");
    EXPECT_EQ(cloud.watchCount(), 1u);
    // The first event is the value before the mark; the next one is the new value.
    db.Event("CP/-5/SR", {Kind::Put, "/", 0.25, ""});
    EXPECT_TRUE(cloud.solvedRatiosDictionary().empty());
    // The value arrives as text here and is still read as a number. With the new value known the
    // watch has done its job and is closed.
    db.Event("CP/-5/SR", {Kind::Put, "/", "0.5", ""});
    EXPECT_FLOAT_EQ(cloud.solvedRatiosDictionary().at(PUZZLE), 0.5f);
    EXPECT_FALSE(db.Watching("CP/-5/SR"));
    EXPECT_EQ(cloud.watchCount(), 0u);
}

TEST_F(CommunityCloudDataTest, AWatchErrorIsLoggedAndEndsTheWatch) {
    StartServices();
    SignIn();
    OnPage(Page::FeaturedLevels, PUZZLE);
    cloud.SetInDatabase("S");
    ScopedLogCapture logs;
    db.Event("CP/-5/SR", {Kind::Cancel, "", nullptr, "permission denied"});
    EXPECT_FALSE(db.Watching("CP/-5/SR"));
    ASSERT_EQ(logs.developer.lines.size(), 1u);
    EXPECT_NE(logs.developer.lines[0].find("permission denied"), std::string::npos);
}

TEST_F(CommunityCloudDataTest, OfflineMarksAreQueuedOnceAndSentAfterTheSignIn) {
    OnPage(Page::FeaturedLevels, PUZZLE);
    cloud.SetInDatabase("P");  // services not started
    cloud.SetInDatabase("P");
    StartServices();
    // Having no services and having no user lead to the same queue. The second "P" adds nothing
    // because the same path is already waiting.
    cloud.SetInDatabase("S");  // started, nobody signed in
    // Queued paths carry PLAYER_ID where the user id belongs, since nobody is signed in yet. The
    // real id replaces it when the mark is sent.
    EXPECT_EQ(playerData->playerData().unsentCloudRequests,
              (std::vector<std::string>{Mark(PUZZLE, "P", "PLAYER_ID"),
                                        Mark(PUZZLE, "S", "PLAYER_ID")}));
    EXPECT_TRUE(db.Of("set").empty());

    SignIn();
    EXPECT_EQ(Paths("set"), (std::vector<std::string>{Mark(PUZZLE, "P"), Mark(PUZZLE, "S")}));
    // Answers go to the oldest call first, so "P" succeeds and leaves the queue, while "S" fails
    // and stays for another try.
    db.Answer("set", FakeCloudDatabase::Ok(1));
    db.Answer("set", FakeCloudDatabase::Failed(0, "connection refused"));
    EXPECT_EQ(playerData->playerData().unsentCloudRequests,
              (std::vector<std::string>{Mark(PUZZLE, "S", "PLAYER_ID")}));
    EXPECT_EQ(store.GetInt(Mark(PUZZLE, "P")), 1);
    // The local mark of the sent one keeps a replay of the level from writing it again.
    cloud.SetInDatabase("P");
    EXPECT_TRUE(db.Of("set").empty());
}

TEST_F(CommunityCloudDataTest, AMarkTheServerDidNotTakeIsQueuedAgainOnlyWhenTheCauseMayPass) {
    StartServices();
    SignIn();
    struct Case {
        const char* name;
        std::int32_t hash;
        int status;
        bool queued;
    };
    std::vector<std::string> queue;
    // Status 0 means that no answer came. That, a busy server and an expired sign-in can pass, so
    // the mark waits for another try; a 403 would be refused again and is dropped. Each case has
    // its own featured hash, so no key or queue entry of an earlier round gets in the way.
    for (const Case& c : {Case{"server gone", PUZZLE, 0, true},
                          Case{"server busy", OTHER_PUZZLE, 503, true},
                          Case{"sign-in ran out", 11, 401, true},
                          Case{"forbidden", 12, 403, false}}) {
        OnPage(Page::FeaturedLevels, c.hash);
        ScopedLogCapture logs;
        cloud.SetInDatabase("H");
        db.Answer("set", FakeCloudDatabase::Failed(c.status));
        // The key set when the mark was written is taken back after any of these failures, or the
        // mark would count as sent and never be written again.
        EXPECT_FALSE(store.HasKey(Mark(c.hash, "H"))) << c.name;
        if (c.queued) queue.push_back(Mark(c.hash, "H", "PLAYER_ID"));
        // The queue is not emptied between rounds, so it is compared with all entries expected so
        // far.
        EXPECT_EQ(playerData->playerData().unsentCloudRequests, queue) << c.name;
        EXPECT_EQ(logs.developer.lines.size(), 1u) << c.name;
    }
}

TEST_F(CommunityCloudDataTest, TheQueueGoesAgainWhenTheServerComesBack) {
    StartServices();
    SignIn();
    // An Update before, during and after the outage lets the cloud data see the connection go and
    // come back. The resend follows from that return, with no new sign-in.
    cloud.Update();
    db.connected = false;
    cloud.Update();
    OnPage(Page::FeaturedLevels, PUZZLE);
    cloud.SetInDatabase("S");
    EXPECT_FALSE(cloud.CurrentUser()) << "no user while the server cannot be reached";
    EXPECT_EQ(playerData->playerData().unsentCloudRequests.size(), 1u);
    EXPECT_TRUE(db.Of("set").empty());
    db.connected = true;
    cloud.Update();
    EXPECT_EQ(Paths("set"), (std::vector<std::string>{Mark(PUZZLE, "S")}));
    db.Answer("set", FakeCloudDatabase::Ok(1));
    EXPECT_TRUE(playerData->playerData().unsentCloudRequests.empty());
}

// Ratings

TEST_F(CommunityCloudDataTest, TheSameRatingIsWrittenOnceAndADifferentOneAgain) {
    StartServices();
    OnPage(Page::FeaturedLevels, PUZZLE);
    // A rating differs from a mark here: without a user it is given up, and the sign-in below
    // sends nothing for it.
    cloud.SendPuzzleRating(4);  // nobody signed in: dropped, not queued
    EXPECT_TRUE(playerData->playerData().unsentCloudRequests.empty());
    SignIn();
    cloud.SendPuzzleRating(4);
    cloud.SendPuzzleRating(4);
    // The stored key holds the last rating sent, so the repeated 4 is skipped and the 2 is written
    // over it at the same path. 0 and 6 lie outside the one to five stars and are ignored.
    cloud.SendPuzzleRating(2);
    cloud.SendPuzzleRating(0);
    cloud.SendPuzzleRating(6);
    ASSERT_EQ(Paths("set"), (std::vector<std::string>{Mark(PUZZLE, "R"), Mark(PUZZLE, "R")}));
    EXPECT_EQ(db.Of("set")[0]->value, Json(4));
    EXPECT_EQ(db.Of("set")[1]->value, Json(2));
    EXPECT_EQ(store.GetInt(Mark(PUZZLE, "R")), 2);
    EXPECT_TRUE(db.Watching("CP/-5/RS"));
    // As with the solved ratio, the first event is the score from before the rating, and only the
    // second one is kept.
    db.Event("CP/-5/RS", {Kind::Put, "/", 3, ""});
    db.Event("CP/-5/RS", {Kind::Put, "/", 2.5, ""});
    EXPECT_FLOAT_EQ(cloud.ratingsDictionary().at(PUZZLE), 2.5f);
}

TEST_F(CommunityCloudDataTest, ARatingAlreadyKnownAsTheScoreStartsNoWatch) {
    StartServices();
    SignIn();
    cloud.GetSortedPuzzles(SortType::TopRated, nullptr, nullptr);
    // The list answer stores 3 as the known score of the level. Sending the same 3 is still
    // written, but no watch is opened for a changed score.
    db.Answer("ordered", FakeCloudDatabase::Ok(Json::array({{{"key", "-5"}, {"value", {{"RS", 3}}}}})));
    OnPage(Page::FeaturedLevels, PUZZLE);
    cloud.SendPuzzleRating(3);
    EXPECT_EQ(Paths("set").size(), 1u);
    EXPECT_EQ(cloud.watchCount(), 0u);
}

// Tile values

TEST_F(CommunityCloudDataTest, TileValuesAfterALookupAndOnLaterDisplays) {
    StartServices();
    SignIn();
    struct Case {
        const char* name;
        bool rating;
        Json stored;
        std::string first;   // text after the lookup
        std::string later;   // text of the next display
        float scale;
    };
    const Case cases[] = {
        {"no score yet", true, nullptr, "?", "??", -1},
        {"whole score", true, 4.0, "4", "4", 4},
        {"score to the tenth", true, 3.46, "3.5", "3.5", 3.46f},
        {"score stored as text", true, "2.25", "2.2", "2.2", 2.25f},
        {"unreadable score reads as 0, clamped", true, "lots", "1", "1", 1},
        {"score above the scale", true, 7, "5", "5", 5},
        {"no ratio yet", false, nullptr, "??", "??", -1},
        {"half solved", false, 0.5, "50<size=10>%</size>", "50<size=10>%</size>", 3},
        {"ratio above one", false, 1.7, "100<size=10>%</size>", "100<size=10>%</size>", 5},
    };
    std::int32_t hash = 100;
    for (const Case& c : cases) {
        // A new hash for each case, because a value remembered from an earlier round would answer
        // without a read.
        ++hash;
        std::vector<CloudValue> shown;
        const auto show = [&](const CloudValue& v) { shown.push_back(v); };
        const auto update = [&] {
            c.rating ? cloud.UpdateRating(hash, show) : cloud.UpdateSolvedRatio(hash, show);
        };
        update();
        ASSERT_EQ(Paths("read"),
                  (std::vector<std::string>{"CP/" + std::to_string(hash) + (c.rating ? "/RS" : "/SR")}))
            << c.name;
        EXPECT_TRUE(shown.empty()) << c.name;
        db.Answer("read", FakeCloudDatabase::Ok(c.stored));
        update();
        // This holds for the null answers too: that a level has no value yet is remembered like a
        // value.
        EXPECT_TRUE(db.Of("read").empty()) << c.name << ": the second display reads from memory";
        ASSERT_EQ(shown.size(), 2u) << c.name;
        EXPECT_EQ(shown[0].text, c.first) << c.name;
        EXPECT_EQ(shown[1].text, c.later) << c.name;
        EXPECT_FLOAT_EQ(shown[0].scaleValue, c.scale) << c.name;
    }
}

TEST_F(CommunityCloudDataTest, TileValuesWithoutAUserOrAfterAFailedReadStayUnknown) {
    std::vector<CloudValue> shown;
    const auto show = [&](const CloudValue& v) { shown.push_back(v); };
    cloud.UpdateRating(PUZZLE, show);
    cloud.UpdateSolvedRatio(PUZZLE, show);
    // Without a user the callbacks run at once with the unknown value, and the server is not
    // asked.
    EXPECT_TRUE(db.Of("read").empty());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "??");
    EXPECT_FLOAT_EQ(shown[0].scaleValue, -1);
    EXPECT_EQ(shown[1].text, "??");

    StartServices();
    SignIn();
    shown.clear();
    cloud.UpdateRating(PUZZLE, show);
    db.Answer("read", FakeCloudDatabase::Failed(503));
    // A failed read does not run the callback, and nothing is remembered that could block a later
    // lookup.
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(cloud.ratingsDictionary().empty()) << "a failed read is asked again next time";
}

// Sorted lists

TEST_F(CommunityCloudDataTest, SortedListsAskForTheRightEndOfTheRightValueOnce) {
    StartServices();
    SignIn();
    struct Case {
        SortType sortType;
        const char* orderBy;
        bool fromLast;
    };
    // The server sorts in ascending order, so the best rated and most solved levels are at the end
    // of the list and the least solved ones at its start.
    for (const Case& c : {Case{SortType::TopRated, "RS", true},
                          Case{SortType::MostSolved, "SR", true},
                          Case{SortType::LessSolved, "SR", false}}) {
        std::vector<std::vector<std::int32_t>> received;
        const auto onSuccess = [&](const std::vector<std::int32_t>& list, SortType type) {
            EXPECT_EQ(type, c.sortType);
            received.push_back(list);
        };
        cloud.GetSortedPuzzles(c.sortType, onSuccess, [] { ADD_FAILURE(); });
        ASSERT_EQ(db.Of("ordered").size(), 1u);
        const FakeCloudDatabase::Call& call = *db.Of("ordered")[0];
        EXPECT_EQ(call.path, "CP");
        EXPECT_EQ(call.query.orderBy, c.orderBy);
        EXPECT_EQ(call.query.limit, 120);
        EXPECT_EQ(call.query.fromLast, c.fromLast);
        // The first entry has neither a score nor a ratio but still belongs in the list. The order
        // of the answer is passed on as it came: 9, then -5.
        db.Answer("ordered", FakeCloudDatabase::Ok(Json::array(
                                 {{{"key", "9"}, {"value", {{"P", 1}}}},
                                  {{"key", "-5"}, {"value", {{"SR", 0.25}, {"RS", 4.5}}}}})));
        // Lists are remembered by sort type. The next round of the loop has to ask the server
        // again although this one is already in memory.
        cloud.GetSortedPuzzles(c.sortType, onSuccess, [] { ADD_FAILURE(); });
        EXPECT_TRUE(db.Of("ordered").empty()) << "the second call answers from memory";
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[0], (std::vector<std::int32_t>{9, -5}));
        EXPECT_EQ(received[1], received[0]);
    }
    EXPECT_FLOAT_EQ(cloud.solvedRatiosDictionary().at(PUZZLE), 0.25f);
    EXPECT_FLOAT_EQ(cloud.ratingsDictionary().at(PUZZLE), 4.5f);
    // A missing score leaves no entry at all, so it cannot be mistaken for a score of 0.
    EXPECT_FALSE(cloud.ratingsDictionary().contains(OTHER_PUZZLE));
}

TEST_F(CommunityCloudDataTest, ASortedListThatCannotBeReadFailsAndKeepsTheValuesReadSoFar) {
    StartServices();
    SignIn();
    struct Case {
        const char* name;
        CloudAnswer answer;
    };
    // One bad key makes the whole list fail. 4294967296 is 2 to the power of 32, which does not
    // fit the 32-bit hash code, so it must be turned down rather than wrapped to 0.
    const Case cases[] = {
        {"server error", FakeCloudDatabase::Failed(503)},
        {"no puzzles", FakeCloudDatabase::Ok(Json::array())},
        {"not a list", FakeCloudDatabase::Ok(Json::object())},
        {"key that is no hash code", FakeCloudDatabase::Ok(Json::array(
                                         {{{"key", "-5"}, {"value", {{"RS", 2}}}},
                                          {{"key", "abc"}, {"value", {{"RS", 5}}}}}))},
        {"hash code out of range", FakeCloudDatabase::Ok(Json::array(
                                       {{{"key", "4294967296"}, {"value", nullptr}}}))},
    };
    for (const Case& c : cases) {
        int failures = 0;
        cloud.GetSortedPuzzles(
            SortType::TopRated, [&](const auto&, SortType) { ADD_FAILURE() << c.name; },
            [&] { ++failures; });
        // Every case uses the same sort type, so this also shows that a failure is not remembered:
        // Answer would report an error if no new request were waiting.
        db.Answer("ordered", c.answer);
        EXPECT_EQ(failures, 1) << c.name;
    }
    // The entry for -5 came before the unreadable key, so its score was already stored when the
    // list failed.
    EXPECT_FLOAT_EQ(cloud.ratingsDictionary().at(PUZZLE), 2);
    int failures = 0;
    cloud.GetSortedPuzzles(SortType::Random, nullptr, [&] { ++failures; });
    EXPECT_EQ(failures, 1) << "random lists are made by the catalogue";
    EXPECT_TRUE(db.Of("ordered").empty());
}

// Sending levels

TEST_F(CommunityCloudDataTest, ALevelIsSentUnderTheUserOnlyWhenSignedIn) {
    cloud.SendPuzzleToDev("QlpoOTFB");
    StartServices();
    cloud.SendPuzzleToDev("QlpoOTFB");
    SignIn();
    cloud.SendPuzzleToDev("");
    // Checked after the sign-in, this shows that the two earlier levels were dropped and not
    // queued for later, and that an empty text is not sent.
    EXPECT_TRUE(db.Of("push").empty());
    cloud.SendPuzzleToDev("QlpoOTFB");
    ASSERT_EQ(Paths("push"), (std::vector<std::string>{std::string("NEW/") + UID}));
    EXPECT_EQ(db.Of("push")[0]->value, Json("QlpoOTFB"));
}

}  // namespace
}  // namespace vexlo
