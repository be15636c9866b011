/*
 * Checks the text side of the cloud client without sending a request: raw stream bytes become
 * events, answers and events become typed values, and keys and settings become addresses. Bytes go
 * through EventStreamParser first, and what it emits has the shape that the watch and push readers
 * in cloud_wire take. Those readers signal unusable input by an empty optional, while ReadAnswer
 * puts the reason in an error text. Most tests run a table of cases whose name is printed on
 * failure, so a new rule usually means a new row.
 */
#include "engine/net/cloud_wire.hpp"

#include <gtest/gtest.h>

#include "engine/net/curl_cloud_client.hpp"
#include "engine/net/event_stream_parser.hpp"
#include "game/app/options.hpp"

namespace vexlo {
namespace {

using Json = nlohmann::json;

// Feeds the pieces to one parser, so a line or event begun in one piece can be finished by the
// next. The callback writes into the local vector, which is declared first and therefore outlives
// the parser.
std::vector<StreamEvent> Parse(const std::vector<std::string>& pieces) {
    std::vector<StreamEvent> events;
    EventStreamParser parser([&](const StreamEvent& event) { events.push_back(event); });
    for (const std::string& piece : pieces) EXPECT_TRUE(parser.Feed(piece));
    return events;
}

TEST(EventStreamParserTest, EventsSplitAnywhereAndInAnyLineEnding) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        std::vector<std::pair<std::string, std::string>> events;
    };
    // In the CRLF case the piece "t\r" already ends the line "event: put", and the "\n" opening
    // the next piece belongs to that same line end. Counted as a blank line, it would close an
    // event that has no data and drop its name, so "data: 1" would come out as "message" instead
    // of "put".
    const Case cases[] = {
        {"one put", {"event: put\ndata: {\"path\":\"/\",\"data\":1}\n\n"},
         {{"put", "{\"path\":\"/\",\"data\":1}"}}},
        {"split in the middle of a line and of CRLF",
         {"event: pu", "t\r", "\ndata: 1\r\n\r", "\n"}, {{"put", "1"}}},
        {"CR alone ends lines", {"event: put\rdata: 2\r\r"}, {{"put", "2"}}},
        {"several data lines join", {"data: a\ndata: b\n\n"}, {{"message", "a\nb"}}},
        {"comments, unknown fields and no space after the colon",
         {": hello\nid: 7\nevent:cancel\ndata:null\n\n"}, {{"cancel", "null"}}},
        {"an event without data is no event", {"event: keep-alive\n\n"}, {}},
        {"an unfinished event waits", {"event: put\ndata: 3\n"}, {}},
        {"the event name does not carry over", {"event: put\ndata: 1\n\ndata: 2\n\n"},
         {{"put", "1"}, {"message", "2"}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> got;
        // Pairs let one comparison cover the names, the data, the order and the number of events,
        // so an extra event fails a case too.
        for (const StreamEvent& e : Parse(c.pieces)) got.emplace_back(e.event, e.data);
        EXPECT_EQ(got, c.events) << c.name;
    }
}

// A line has to be held in memory until its end arrives, so MAX_LINE bounds what a server can make
// the parser keep. The callback fails the test if an event is emitted from such input.
TEST(EventStreamParserTest, AStreamThatNeverEndsALineIsRefused) {
    EventStreamParser parser([](const StreamEvent&) { ADD_FAILURE(); });
    const std::string chunk(64 * 1024, 'x');
    bool accepted = true;
    // The bound is checked before each chunk, so the last one takes the total past MAX_LINE. With
    // a limit of 128 KiB, chunks would go in at 0, 64 and 128 KiB, 192 KiB in all. Stopping at the
    // first refusal keeps the accepted flag at false.
    for (std::size_t sent = 0; sent <= EventStreamParser::MAX_LINE && accepted; sent += chunk.size()) {
        accepted = parser.Feed(chunk);
    }
    EXPECT_FALSE(accepted);
    // Refusal is final: even the line end that was lacking does not bring the parser back.
    EXPECT_FALSE(parser.Feed("\n\n")) << "nothing more is read";
}

TEST(CloudWireTest, AnswersReadAsJsonTextOrTheServersError) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool ok;
        Json value;
        std::string error;
    };
    // Status 0 stands for a transfer that got no HTTP answer, and there the transport's text
    // becomes the error. The same text is passed in every case, so the 403 and 502 rows also show
    // that it is not used once a status exists. A 200 body that is not JSON is kept as a string,
    // and "null" is a successful answer with a null value.
    const Case cases[] = {
        {"value", 200, "{\"SR\":0.5}", true, Json{{"SR", 0.5}}, ""},
        {"absent node", 200, "null", true, nullptr, ""},
        {"plain text", 200, "ok", true, "ok", ""},
        {"refusal with its reason", 403, "{\"error\":\"not yours\"}", false, nullptr, "not yours"},
        {"refusal without JSON", 502, "<html>", false, nullptr, "status 502"},
        {"unreachable", 0, "", false, nullptr, "Couldn't connect to server"},
    };
    for (const Case& c : cases) {
        const CloudAnswer answer = cloud_wire::ReadAnswer(c.status, c.body, "Couldn't connect to server");
        EXPECT_EQ(answer.ok, c.ok) << c.name;
        EXPECT_EQ(answer.status, c.status) << c.name;
        // The value is compared for successful answers alone, so what a failed answer holds there
        // is left open.
        if (c.ok) {
            EXPECT_EQ(answer.value, c.value) << c.name;
        }
        EXPECT_EQ(answer.error, c.error) << c.name;
    }
}

TEST(CloudWireTest, SessionsNeedEveryField) {
    const Json good = {{"uid", "u1"}, {"token", "t"}, {"name", "Ann"}, {"expires", 1700003600}};
    const std::optional<CloudSession> session = cloud_wire::ReadSession(good);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->expires, 1700003600);
    // Each round erases one key from a fresh copy of the good session, so a refusal can come from
    // that key alone.
    for (const char* missing : {"uid", "token", "expires"}) {
        Json broken = good;
        broken.erase(missing);
        EXPECT_FALSE(cloud_wire::ReadSession(broken)) << missing;
    }
    // A key that is present but has the wrong type is refused like an absent one, as is a document
    // that is not an object.
    Json wrongType = good;
    wrongType["expires"] = "soon";
    EXPECT_FALSE(cloud_wire::ReadSession(wrongType));
    EXPECT_FALSE(cloud_wire::ReadSession(Json::array()));
}

TEST(CloudWireTest, WatchEventsAndPushMessages) {
    const auto put = cloud_wire::ReadWatchEvent({"put", "{\"path\":\"/\",\"data\":0.75}"});
    ASSERT_TRUE(put);
    EXPECT_EQ(put->kind, CloudWatchEvent::Kind::Put);
    EXPECT_EQ(put->path, "/");
    EXPECT_EQ(put->data, Json(0.75));
    // A cancel carries no path, so its "null" data must not be held to the rules for a put.
    const auto cancel = cloud_wire::ReadWatchEvent({"cancel", "null"});
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->kind, CloudWatchEvent::Kind::Cancel);
    // In turn: an event name that is no watch event, data that is not an object, an object without
    // a path, and JSON that breaks off. Each must yield an empty optional and not throw.
    for (const StreamEvent& ignored : {StreamEvent{"keep-alive", "null"}, StreamEvent{"put", "[1]"},
                                       StreamEvent{"put", "{\"data\":1}"}, StreamEvent{"put", "{"}}) {
        EXPECT_FALSE(cloud_wire::ReadWatchEvent(ignored)) << ignored.event << " " << ignored.data;
    }
    // Push messages travel under the name "message", which the parser also gives to events that
    // have no event line.
    const auto message = cloud_wire::ReadPushMessage({"message", "{\"title\":\"T\",\"body\":\"B\"}"});
    ASSERT_TRUE(message);
    EXPECT_EQ(*message, std::make_pair(std::string("T"), std::string("B")));
    EXPECT_FALSE(cloud_wire::ReadPushMessage({"put", "{\"title\":\"T\"}"}));
    EXPECT_FALSE(cloud_wire::ReadPushMessage({"message", "not json"}));
}

// The slashes divide the path into keys and stay, while the characters inside a key are
// percent-encoded. In "a b?" the space becomes %20 and the question mark %3F; left as it is, the
// mark would start a query and cut the rest off the path. The base address ends in a slash here,
// and the result must not double it.
TEST(CloudWireTest, DatabaseAddressesEscapeEveryKey) {
    CurlCloudClient client({"http://127.0.0.1:1/", ""});
    EXPECT_EQ(client.DatabaseUrl("CP/-5/SR"), "http://127.0.0.1:1/db/CP/-5/SR.json");
    EXPECT_EQ(client.DatabaseUrl("U/a b?/CP"), "http://127.0.0.1:1/db/U/a%20b%3F/CP.json");
}

TEST(CloudAddressTest, TheOptionOverTheEnvironmentOverTheBuild) {
    struct Case {
        const char* name;
        std::string option;
        const char* environment;
        Result<std::string> expected;
    };
    // A null and an empty environment value both fall through to the build setting. "off" is a
    // success with an empty address, not an error, so callers have to tell the two apart. The
    // error text names the source of the bad value, --cloud or VEXLO_CLOUD_URL.
    const Case cases[] = {
        {"build setting", "", nullptr, std::string("http://127.0.0.1:8787")},
        {"empty environment", "", "", std::string("http://127.0.0.1:8787")},
        {"environment", "", "https://cloud.example", std::string("https://cloud.example")},
        {"option first", "http://10.0.0.2:9", "https://cloud.example", std::string("http://10.0.0.2:9")},
        {"off", "off", "https://cloud.example", std::string()},
        {"off from the environment", "", "off", std::string()},
        {"no scheme", "cloud.example", nullptr, Error{"--cloud needs an http:// or https:// address or off, not 'cloud.example'"}},
        {"other scheme", "", "file:///etc/passwd", Error{"VEXLO_CLOUD_URL needs an http:// or https:// address or off, not 'file:///etc/passwd'"}},
    };
    for (const Case& c : cases) {
        const Result<std::string> url = ResolveCloudUrl(c.option, c.environment, "http://127.0.0.1:8787");
        // This must stop the test on a mismatch, because the next lines read value() or error() of
        // both results according to this one flag.
        ASSERT_EQ(url.ok(), c.expected.ok()) << c.name;
        if (url.ok()) {
            EXPECT_EQ(url.value(), c.expected.value()) << c.name;
        } else {
            EXPECT_EQ(url.error(), c.expected.error()) << c.name;
        }
    }
    // Parsing keeps "off" as it was typed; turning it into an empty address is left to
    // ResolveCloudUrl. An option at the end with no value after it makes parsing fail.
    const Result<GameOptions> options =
        ParseGameOptions({"--cloud", "off", "--cloud-ca", "ca.pem"});
    ASSERT_TRUE(options.ok());
    EXPECT_EQ(options.value().cloud, "off");
    EXPECT_EQ(options.value().cloudCa, "ca.pem");
    EXPECT_FALSE(ParseGameOptions({"--cloud"}).ok());
}

}  // namespace
}  // namespace vexlo
