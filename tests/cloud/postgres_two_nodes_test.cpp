// Two vexlo-cloud processes on one PostgreSQL database, as an operator runs several nodes: a
// token signed on either is good on the other, and writes on either reach the other's watches
// within a second, in the order they were acknowledged.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/cloud/loopback_http.hpp"
#include "tests/cloud/postgres_cluster.hpp"
#include "tests/cloud/server_process.hpp"
#include "tests/cloud/temp_folder.hpp"

namespace vexlo::cloud::testing {
namespace {

using vexlo::testing::PostgresCluster;

struct User {
    std::string uid;
    std::string token;
};

User SignIn(int port, const std::string& device) {
    const nlohmann::json body = {
        {"device", device}, {"secret", "secret-0123456789-0123456789-0123456789"}, {"name", "Ann"}};
    const HttpReply reply = HttpCall(port, "POST", "/auth/device", body.dump());
    EXPECT_EQ(reply.status, 200) << reply.body;
    const nlohmann::json answer = nlohmann::json::parse(reply.body, nullptr, false);
    if (!answer.is_object() || !answer.contains("uid")) return {};
    return {answer["uid"].get<std::string>(), answer["token"].get<std::string>()};
}

std::string Mark(const User& user, const std::string& hash, const std::string& mark) {
    return "/db/U/" + user.uid + "/CP/" + hash + "/" + mark + ".json";
}

class TwoNodesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        cluster_ = PostgresCluster::Start(error);
        ASSERT_NE(cluster_, nullptr) << "PostgreSQL did not start: " << error;
        url_ = cluster_->CreateDatabase("nodes", error);
        ASSERT_FALSE(url_.empty()) << error;
        // Each node has a data folder of its own: what they share is the database alone.
        a_ = ServerProcess::Start(folder_.path() / "a", {"--db", url_}, error);
        ASSERT_NE(a_, nullptr) << error;
        b_ = ServerProcess::Start(folder_.path() / "b", {"--db", url_}, error);
        ASSERT_NE(b_, nullptr) << error;
    }

    // Servers stop before the database does.
    void TearDown() override {
        a_.reset();
        b_.reset();
    }

    TempFolder folder_;
    std::unique_ptr<PostgresCluster> cluster_;
    std::string url_;
    std::unique_ptr<ServerProcess> a_;
    std::unique_ptr<ServerProcess> b_;
};

TEST_F(TwoNodesTest, ATokenFromEitherNodeIsGoodOnTheOther) {
    const User fromA = SignIn(a_->port(), "device-of-ann-0001");
    const User fromB = SignIn(b_->port(), "device-of-bob-0002");
    ASSERT_FALSE(fromA.token.empty());
    ASSERT_FALSE(fromB.token.empty());
    // The same device on the other node is the same user.
    EXPECT_EQ(SignIn(b_->port(), "device-of-ann-0001").uid, fromA.uid);

    EXPECT_EQ(HttpCall(b_->port(), "PUT", Mark(fromA, "17", "P"), "1", fromA.token).status, 200);
    EXPECT_EQ(HttpCall(a_->port(), "PUT", Mark(fromB, "17", "S"), "1", fromB.token).status, 200);
    const HttpReply own = HttpCall(a_->port(), "GET", "/db/U/" + fromA.uid + ".json", "", fromA.token);
    EXPECT_EQ(own.status, 200);
    EXPECT_EQ(nlohmann::json::parse(own.body, nullptr, false),
              nlohmann::json({{"CP", {{"17", {{"P", 1}}}}}}));

    // A node on another database has a key of its own: its tokens are refused here.
    std::string error;
    const std::string elsewhere = cluster_->CreateDatabase("elsewhere", error);
    ASSERT_FALSE(elsewhere.empty()) << error;
    std::unique_ptr<ServerProcess> stranger =
        ServerProcess::Start(folder_.path() / "c", {"--db", elsewhere}, error);
    ASSERT_NE(stranger, nullptr) << error;
    const User foreign = SignIn(stranger->port(), "device-of-ann-0001");
    ASSERT_FALSE(foreign.token.empty());
    EXPECT_EQ(HttpCall(a_->port(), "PUT", Mark(foreign, "17", "P"), "1", foreign.token).status, 401);
}

TEST_F(TwoNodesTest, WritesOnEitherNodeReachTheOthersWatchesInOrderWithinASecond) {
    const User rater = SignIn(a_->port(), "device-of-ann-0001");
    ASSERT_FALSE(rater.token.empty());
    EventWatch onA(a_->port(), "/db/CP/-5/RS.json");
    EventWatch onB(b_->port(), "/db/CP/-5/RS.json");
    ASSERT_EQ(onA.status(), 200);
    ASSERT_EQ(onB.status(), 200);
    for (EventWatch* watch : {&onA, &onB}) {
        std::optional<StreamEvent> first = watch->Next(std::chrono::seconds(5));
        ASSERT_TRUE(first);
        EXPECT_EQ(first->data, R"({"data":null,"path":"/"})");
    }
    // One user's rating, changed on alternate nodes, each change acknowledged before the next:
    // both watches see every value in that order, each within a second of its acknowledgement.
    const int ratings[] = {3, 5, 1, 4, 2, 5};
    for (std::size_t i = 0; i < std::size(ratings); ++i) {
        ServerProcess& writer = i % 2 == 0 ? *a_ : *b_;
        const std::string value = std::to_string(ratings[i]);
        ASSERT_EQ(HttpCall(writer.port(), "PUT", Mark(rater, "-5", "R"), value, rater.token).status,
                  200);
        const auto acknowledged = std::chrono::steady_clock::now();
        for (EventWatch* watch : {&onA, &onB}) {
            std::optional<StreamEvent> event = watch->Next(std::chrono::seconds(1));
            ASSERT_TRUE(event) << "rating " << value << " did not reach the "
                               << (watch == &onA ? "first" : "second") << " node's watch in 1 s";
            EXPECT_EQ(event->event, "put");
            const nlohmann::json data = nlohmann::json::parse(event->data, nullptr, false);
            EXPECT_EQ(data.value("data", nlohmann::json()), nlohmann::json(ratings[i]))
                << event->data;
        }
        EXPECT_LT(std::chrono::steady_clock::now() - acknowledged, std::chrono::seconds(1));
    }
}

}  // namespace
}  // namespace vexlo::cloud::testing
