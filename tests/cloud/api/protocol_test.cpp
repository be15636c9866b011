// The protocol as a client sees it, against a real server on a loopback port.
#include <gtest/gtest.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <thread>

#include "cloud/api/cloud_service.hpp"
#include "cloud/http/http_server.hpp"
#include "cloud/store/sqlite_store.hpp"
#include "tests/cloud/level_fixture.hpp"
#include "tests/cloud/temp_folder.hpp"

namespace vexlo::cloud {
namespace {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

// A status of 0 means no answer could be read; `body` then holds the error text instead.
struct Reply {
    int status = 0;
    std::string body;
};

// A complete cloud on a thread of its own for the length of one test, with an empty database in a
// temporary folder. The constructor returns only after Listen has given a port, so a test can
// connect straight away.
class RunningServer {
  public:
    explicit RunningServer(ServiceOptions options = {}, ServerOptions serverOptions = {}) {
        auto opened = SqliteStore::Open((folder_.path() / "vexlo-cloud.db").string());
        EXPECT_TRUE(opened) << opened.error();
        store_ = std::move(opened).value();
        auto service = CloudService::Create(*store_, std::move(options));
        EXPECT_TRUE(service) << service.error();
        service_ = std::move(service).value();
        // Port 0 lets the system pick a free port, so servers running at the same time do not
        // collide. The port really taken comes back from Listen and is what port() hands to the
        // tests.
        serverOptions.port = 0;
        server_ = std::make_unique<HttpServer>(serverOptions, *service_);
        auto port = server_->Listen();
        EXPECT_TRUE(port) << port.error();
        port_ = port.value();
        // The hub is started before the thread that accepts requests, so no watch can arrive ahead
        // of it.
        service_->hub().Start();
        thread_ = std::thread([this] {
            server_->Run([this] {
                service_->StopServing();
                service_->hub().Stop();
            });
        });
    }
    // Run uses this object's members from the other thread, so it has to be stopped and joined
    // before any of them is destroyed. Destroying a thread that is still joinable would also end
    // the whole test program.
    ~RunningServer() {
        server_->Stop();
        thread_.join();
    }

    std::uint16_t port() const { return port_; }
    Store& store() { return *store_; }

  private:
    // The order of these members matters, as they are destroyed from last to first: the server
    // goes before the service it refers to, the service before the store it was created on, and
    // the folder last, after the store that has its file in there.
    testing::TempFolder folder_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<CloudService> service_;
    std::unique_ptr<HttpServer> server_;
    std::uint16_t port_ = 0;
    std::thread thread_;
};

// Makes one blocking request on a connection of its own, so calls share nothing but the server. An
// empty `token` sends no Authorization header at all, which is how the tests ask as a stranger.
Reply Fetch(std::uint16_t port, http::verb method, const std::string& target,
            const std::string& body = "", const std::string& token = "") {
    net::io_context io;
    beast::tcp_stream stream(io);
    stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    // The 11 is Beast's way of writing HTTP version 1.1.
    http::request<http::string_body> request(method, target, 11);
    request.set(http::field::host, "127.0.0.1");
    if (!token.empty()) request.set(http::field::authorization, "Bearer " + token);
    // A PUT or POST gets its Content-Length even when the body is empty; prepare_payload sets it
    // from the body. A GET without a body goes out with neither.
    if (!body.empty() || method == http::verb::put || method == http::verb::post) {
        request.body() = body;
        request.prepare_payload();
    }
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    // Allows answers of up to 16 MiB (1 << 24 bytes), above Beast's default for responses.
    parser.body_limit(1 << 24);
    beast::error_code error;
    http::read(stream, buffer, parser, error);
    // Only a failed read ends up here as status 0. A failed connect or write throws, as those
    // calls are given no error code to fill.
    if (error) return {0, error.message()};
    return {static_cast<int>(parser.get().result_int()), parser.get().body()};
}

struct User {
    std::string uid;
    std::string token;
};

// Signs a device in and returns who the server says it is. After an answer that is no JSON object
// the user is empty, so tests that need the token should check it before going on.
User SignIn(std::uint16_t port, const std::string& device, const std::string& secret) {
    const Reply reply = Fetch(port, http::verb::post, "/auth/device",
                              Json{{"device", device}, {"secret", secret}, {"name", "Ann"}}.dump());
    EXPECT_EQ(reply.status, 200) << reply.body;
    const Json answer = Json::parse(reply.body, nullptr, false);
    if (!answer.is_object()) return {};
    return {answer.value("uid", ""), answer.value("token", "")};
}

// A raw event stream: the bytes read so far, with a wait for more.
class EventStream {
  public:
    // Sends the request by hand and returns without reading. The status line and headers therefore
    // land in `received_` with the events, and tests can wait for "HTTP/1.1 401" or look for a
    // header just as they do for an event.
    EventStream(std::uint16_t port, const std::string& target, const std::string& token = "")
        : socket_(io_) {
        socket_.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
        std::string request =
            "GET " + target + " HTTP/1.1\r\nHost: x\r\nAccept: text/event-stream\r\n";
        if (!token.empty()) request += "Authorization: Bearer " + token + "\r\n";
        request += "\r\n";
        net::write(socket_, net::buffer(request));
    }
    // Reads until `text` has arrived (true) or `seconds` pass.
    bool WaitFor(const std::string& text, double seconds = 5) {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        // With a blocking socket a silent server would hold read_some past the deadline. Here it
        // reports would_block instead, and the loop sleeps 5 ms and looks at the clock again.
        socket_.non_blocking(true);
        // The search covers everything received since the start, not just the new bytes. Text
        // split over two chunks is found, and text that came during an earlier wait counts at
        // once, so waiting twice for the same text does not prove it came twice.
        while (received_.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            char chunk[4096];
            beast::error_code error;
            const std::size_t n = socket_.read_some(net::buffer(chunk), error);
            if (error == net::error::would_block) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            // The stream has ended or failed, so waiting until the deadline would bring nothing
            // more.
            if (error) return received_.find(text) != std::string::npos;
            received_.append(chunk, n);
        }
        return true;
    }
    const std::string& received() const { return received_; }

  private:
    // Declared before the socket because the socket is built from it and must be gone before it.
    net::io_context io_;
    tcp::socket socket_;
    std::string received_;
};

// Long enough for sign-in to accept; DeviceSignIn below shows "short" and "s" refused with 400.
constexpr const char* DEVICE = "device-0123456789";
constexpr const char* SECRET = "secret-0123456789abcdefghijklmnop";

// The cases run in order against one server and build on each other. The mark P=1 and the rating
// R=4 are written first, then read back, then seen in the statistics as RS 4.0 and SR 0.0. Each
// later write to S is refused, so a case that succeeds in writing it must not be put before those
// reads.
TEST(ProtocolTest, RequestsAndTheirAnswers) {
    RunningServer server;
    const User me = SignIn(server.port(), DEVICE, SECRET);
    const User you = SignIn(server.port(), "device-abcdefghijkl", SECRET);
    ASSERT_FALSE(me.token.empty());
    // Both devices use the same secret, so it is the device that sets the users apart.
    ASSERT_NE(me.uid, you.uid);
    const std::string mine = "/db/U/" + me.uid;
    const std::string level = testing::Level1String();
    struct Case {
        const char* name;
        http::verb method;
        std::string target;
        std::string body;
        std::string token;
        int status;
        std::string answer;  // empty: not compared
    };
    // A missing or forged token gives 401, while a good token used for something the rules forbid
    // gives 403. The oversized body is 65536 letters and two quotes, 65538 bytes in all. Keep the
    // writes made with one token below twenty, or the write limit may answer 429 in place of the
    // expected status.
    const std::vector<Case> cases = {
        {"health", http::verb::get, "/health", "", "", 200, "ok"},
        {"unknown route", http::verb::get, "/nothing", "", "", 404, R"({"error":"no such route"})"},
        {"wrong method", http::verb::post, "/health", "", "", 405, ""},
        {"patch is not served", http::verb::patch, "/db/CP.json", "{}", me.token, 405, ""},
        {"absent value", http::verb::get, "/db/CP/1.json", "", "", 200, "null"},
        {"no .json", http::verb::get, "/db/CP", "", "", 400, ""},
        {"bad key", http::verb::get, "/db/C$P.json", "", "", 400, ""},
        {"mark", http::verb::put, mine + "/CP/-9/P.json", "1", me.token, 200, "1"},
        {"rating", http::verb::put, mine + "/CP/-9/R.json", "4", me.token, 200, "4"},
        {"mark read back", http::verb::get, mine + "/CP/-9.json", "", me.token, 200,
         R"({"P":1,"R":4})"},
        {"statistics of the mark", http::verb::get, "/db/CP/-9.json", "", "", 200,
         R"({"RS":4.0,"SR":0.0})"},
        {"another's marks", http::verb::get, mine + ".json", "", you.token, 403, ""},
        {"own marks without a token", http::verb::get, mine + ".json", "", "", 401, ""},
        {"a forged token", http::verb::put, mine + "/CP/-9/S.json", "1", me.token + "x", 401, ""},
        {"a mark of 2", http::verb::put, mine + "/CP/-9/S.json", "2", me.token, 403, ""},
        {"a mark for another", http::verb::put, "/db/U/" + you.uid + "/CP/1/P.json", "1", me.token,
         403, ""},
        {"a delete", http::verb::delete_, mine + "/CP/-9/P.json", "", me.token, 403, ""},
        {"not JSON", http::verb::put, mine + "/CP/-9/S.json", "{", me.token, 400, ""},
        {"an array", http::verb::put, mine + "/CP/-9/S.json", "[1]", me.token, 400, ""},
        {"statistics are not the client's", http::verb::put, "/db/CP/-9/SR.json", "1", me.token,
         403, ""},
        {"a level sent", http::verb::post, "/db/NEW/" + me.uid + ".json", Json(level).dump(),
         me.token, 200, ""},
        {"not a level", http::verb::post, "/db/NEW/" + me.uid + ".json", "\"abc\"", me.token, 403,
         ""},
        {"NEW is not read", http::verb::get, "/db/NEW.json", "", me.token, 403, ""},
        {"a limit too large", http::verb::get, "/db/CP.json?orderBy=RS&limitToLast=1001", "", "",
         400, ""},
        {"a body over 64 KiB", http::verb::put, mine + "/CP/-9/S.json",
         "\"" + std::string(64 * 1024, 'a') + "\"", me.token, 413, ""},
    };
    for (const Case& test : cases) {
        const Reply reply = Fetch(server.port(), test.method, test.target, test.body, test.token);
        EXPECT_EQ(reply.status, test.status) << test.name << ": " << reply.body;
        if (!test.answer.empty()) {
            EXPECT_EQ(reply.body, test.answer) << test.name;
        }
        // Refusals must carry a JSON object with an "error" member, also where the table leaves
        // the answer uncompared. Both statuses are checked so that a case which was meant to
        // succeed is reported once, by the status check above.
        if (reply.status >= 400 && test.status >= 400) {
            const Json error = Json::parse(reply.body, nullptr, false);
            EXPECT_TRUE(error.is_object() && error.contains("error"))
                << test.name << ": " << reply.body;
        }
    }
    // Looks past the protocol into the store: of the two posts to NEW only the real level was
    // kept, as the single child under the user's uid, and the refused "abc" left nothing behind.
    const Json sent = server.store().Get("NEW/" + me.uid).value();
    ASSERT_TRUE(sent.is_object());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.begin().value(), level);
}

// The first sign-in registers DEVICE with SECRET, and the table relies on that: "another secret"
// gets 401 only because the device is already known. The other refusals are 400, for requests with
// a malformed or missing field.
TEST(ProtocolTest, DeviceSignIn) {
    RunningServer server;
    const User first = SignIn(server.port(), DEVICE, SECRET);
    EXPECT_GE(first.uid.size(), 20u);
    EXPECT_LE(first.uid.size(), 28u);
    EXPECT_EQ(SignIn(server.port(), DEVICE, SECRET).uid, first.uid) << "the same device, again";
    struct Case {
        const char* name;
        Json body;
        int status;
    };
    // One character over the longest name accepted, which is 40.
    const std::string longName(41, 'n');
    const std::vector<Case> cases = {
        {"another secret",
         {{"device", DEVICE}, {"secret", std::string(SECRET) + "x"}, {"name", "A"}},
         401},
        {"short device", {{"device", "short"}, {"secret", SECRET}, {"name", "A"}}, 400},
        {"device with a dot",
         {{"device", "device.0123456789"}, {"secret", SECRET}, {"name", "A"}},
         400},
        {"short secret", {{"device", DEVICE}, {"secret", "s"}, {"name", "A"}}, 400},
        {"empty name", {{"device", DEVICE}, {"secret", SECRET}, {"name", ""}}, 400},
        {"41 characters", {{"device", DEVICE}, {"secret", SECRET}, {"name", longName}}, 400},
        {"40 characters of two bytes",
         {{"device", DEVICE},
          {"secret", SECRET},
          {"name",
           [] {
               // In UTF-8 this letter takes two bytes, so the name is 40 characters but 80 bytes.
               // Its 200 shows that the limit counts characters, not bytes.
               std::string name;
               for (int i = 0; i < 40; ++i) name += "é";
               return name;
           }()}},
         200},
        {"name missing", {{"device", DEVICE}, {"secret", SECRET}}, 400},
        {"not an object", "device", 400},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Fetch(server.port(), http::verb::post, "/auth/device", test.body.dump()).status,
                  test.status)
            << test.name;
    }
}

// Checks the order of the answer as well as the choice of entries. By RS the order is 3, 4, 1, 2,
// because an entry without RS comes before all that have one; the last two are 1 and 2, still in
// ascending order. By SR, 3 and 4 tie at 0.5 and fall back to their keys.
TEST(ProtocolTest, OrderedReads) {
    RunningServer server;
    // Seeds the store directly, since a client's write to the statistics under CP is refused with
    // 403.
    ASSERT_TRUE(server.store().Write("seed", [](StoreTransaction& transaction) {
        return transaction.Set("CP", {{"1", {{"RS", 3}, {"SR", 0.9}}},
                                      {"2", {{"RS", 5}, {"SR", 0.1}}},
                                      {"3", {{"SR", 0.5}}},
                                      {"4", {{"RS", 1}, {"SR", 0.5}}}});
    }));
    struct Case {
        std::string query;
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases = {
        {"orderBy=RS&limitToLast=2", {"1", "2"}},
        {"orderBy=RS&limitToFirst=2", {"3", "4"}},
        {"orderBy=SR&limitToFirst=120", {"2", "3", "4", "1"}},
    };
    for (const Case& test : cases) {
        const Reply reply = Fetch(server.port(), http::verb::get, "/db/CP.json?" + test.query);
        ASSERT_EQ(reply.status, 200) << reply.body;
        const Json list = Json::parse(reply.body);
        std::vector<std::string> keys;
        for (const Json& entry : list) keys.push_back(entry["key"].get<std::string>());
        EXPECT_EQ(keys, test.keys) << test.query;
    }
    // The keys alone were compared above; this checks the shape of a whole entry. Comparing parsed
    // JSON leaves the spacing and the way numbers are written out of it.
    const Json first = Json::parse(
        Fetch(server.port(), http::verb::get, "/db/CP.json?orderBy=RS&limitToLast=1").body);
    EXPECT_EQ(first, Json::parse(R"([{"key":"2","value":{"RS":5,"SR":0.1}}])"));
}

TEST(ProtocolTest, WritesPastTwentyASecondAreRefused) {
    RunningServer server;
    const User me = SignIn(server.port(), DEVICE, SECRET);
    // The exact rate is the limiter's own test; here the answer and a bound from the clock.
    int accepted = 0;
    int refused = 0;
    const auto started = std::chrono::steady_clock::now();
    // Stops at the first refusal. The bucket holds 20 and gains 20 a second, so 200 writes empty
    // it as long as they take less than about nine seconds (20 + 20 * 9 = 200). Each write goes to
    // another puzzle, so none repeats an earlier one.
    for (int i = 0; i < 200 && refused == 0; ++i) {
        const Reply reply =
            Fetch(server.port(), http::verb::put,
                  "/db/U/" + me.uid + "/CP/" + std::to_string(i) + "/H.json", "1", me.token);
        ASSERT_TRUE(reply.status == 200 || reply.status == 429) << reply.status;
        if (reply.status == 429) {
            EXPECT_EQ(reply.body, R"({"error":"more than 20 writes in a second"})");
            ++refused;
        } else {
            ++accepted;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(refused, 1);
    EXPECT_GE(accepted, 20);
    // The most a full bucket can let through in the time measured, with one to spare for rounding.
    // If the loop took half a second, that is 20 + 10 + 1 = 31.
    EXPECT_LE(accepted, 20 + static_cast<int>(20 * seconds) + 1);
    // Another user has a bucket of their own.
    const User you = SignIn(server.port(), "device-abcdefghijkl", SECRET);
    EXPECT_EQ(
        Fetch(server.port(), http::verb::put, "/db/U/" + you.uid + "/CP/1/H.json", "1", you.token)
            .status,
        200);
}

// Three watches at different depths see the same write, each with a path relative to its own node.
// Every watch must have its first value before the write is made; otherwise the change could
// already be part of that first value and no separate event would follow.
TEST(ProtocolTest, WatchesSeeTheFirstValueAndEveryChange) {
    RunningServer server;
    const User me = SignIn(server.port(), DEVICE, SECRET);
    EventStream puzzle(server.port(), "/db/CP/-9.json");
    ASSERT_TRUE(puzzle.WaitFor("data: {\"data\":null,\"path\":\"/\"}\n\n")) << puzzle.received();
    EXPECT_NE(puzzle.received().find("Content-Type: text/event-stream"), std::string::npos);
    EventStream ratio(server.port(), "/db/CP/-9/SR.json");
    ASSERT_TRUE(ratio.WaitFor("event: put\n"));
    EventStream marks(server.port(), "/db/U/" + me.uid + ".json", me.token);
    ASSERT_TRUE(marks.WaitFor("event: put\n"));

    ASSERT_EQ(
        Fetch(server.port(), http::verb::put, "/db/U/" + me.uid + "/CP/-9/S.json", "1", me.token)
            .status,
        200);
    // One solved mark, S=1, makes the ratio 1.0. The watch on CP/-9 gets it at "/SR", the one on
    // the ratio itself at "/", and the user's own watch gets the mark at "/CP/-9/S".
    EXPECT_TRUE(puzzle.WaitFor("event: put\ndata: {\"data\":1.0,\"path\":\"/SR\"}\n\n"))
        << puzzle.received();
    EXPECT_TRUE(ratio.WaitFor("event: put\ndata: {\"data\":1.0,\"path\":\"/\"}\n\n"))
        << ratio.received();
    EXPECT_TRUE(marks.WaitFor("data: {\"data\":1,\"path\":\"/CP/-9/S\"}\n\n")) << marks.received();
    // The closing quote in the searched text matters: without it the expected "/SR" would match
    // too.
    EXPECT_EQ(puzzle.received().find("/S\""), std::string::npos) << "only what is under CP/-9";

    // A watch the rules do not allow is refused like a read.
    EventStream refused(server.port(), "/db/U/" + me.uid + ".json");
    EXPECT_TRUE(refused.WaitFor("HTTP/1.1 401"));
}

// The token lives for one second, so the first value has to arrive within it. The cancel event
// then follows without any further request from the client.
TEST(ProtocolTest, AWatchEndsWithCancelWhenItsTokenExpires) {
    ServiceOptions options;
    options.tokenSeconds = 1;
    RunningServer server(options);
    const User me = SignIn(server.port(), DEVICE, SECRET);
    EventStream marks(server.port(), "/db/U/" + me.uid + ".json", me.token);
    ASSERT_TRUE(marks.WaitFor("event: put\n"));
    EXPECT_TRUE(marks.WaitFor("event: cancel\ndata: null\n\n", 5)) << marks.received();
}

// Both limits are cut to a second to keep the test short. One connection sends nothing and must be
// dropped, while a watch opened next to it has to stay usable.
TEST(ProtocolTest, IdleConnectionsCloseAndWatchesStayWithKeepAlives) {
    ServerOptions limits;
    limits.idleTimeout = std::chrono::seconds(1);
    limits.keepAliveInterval = std::chrono::seconds(1);
    RunningServer server({}, limits);
    net::io_context io;
    tcp::socket idle(io);
    idle.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), server.port()));
    EventStream watch(server.port(), "/db/CP.json");
    ASSERT_TRUE(watch.WaitFor("event: put\n"));

    // The idle connection is closed by the server: its read ends without a byte.
    char byte = 0;
    beast::error_code error;
    const auto started = std::chrono::steady_clock::now();
    // This read blocks until the server hangs up. A clean close shows as eof, and the four-second
    // bound below leaves a slow machine some room over the one-second timeout.
    idle.read_some(net::buffer(&byte, 1), error);
    EXPECT_EQ(error, net::error::eof);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));

    // The watch outlives the idle timeout, kept alive by its events.
    EXPECT_TRUE(watch.WaitFor("event: keep-alive\ndata: null\n\n", 3)) << watch.received();
    // Lets more than another whole idle timeout pass, so the write below proves that the watch
    // still delivers changes and not just keep-alives.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    ASSERT_EQ(
        server.store()
            .Write("seed",
                   [](StoreTransaction& transaction) { return transaction.Set("CP/1/SR", 0.25); })
            .ok(),
        true);
    EXPECT_TRUE(watch.WaitFor("data: {\"data\":0.25,\"path\":\"/1/SR\"}"));
}

// The test waits only for the blank line that ends each response head, not for a first event as
// with tree watches. Publishing before both heads are in could miss a watcher that is not
// connected yet.
TEST(ProtocolTest, MessagesReachEveryMessageWatcher) {
    RunningServer server;
    EventStream first(server.port(), "/messages");
    EventStream second(server.port(), "/messages");
    ASSERT_TRUE(first.WaitFor("\r\n\r\n"));
    ASSERT_TRUE(second.WaitFor("\r\n\r\n"));
    ASSERT_TRUE(server.store().Write("messages", [](StoreTransaction& transaction) {
        return transaction.Publish({{"title", "New puzzles"}, {"body", "Ten more"}});
    }));
    // The members come out in alphabetical order, body before title, although they are published
    // the other way round.
    const std::string event =
        "event: message\ndata: {\"body\":\"Ten more\",\"title\":\"New puzzles\"}\n\n";
    EXPECT_TRUE(first.WaitFor(event)) << first.received();
    EXPECT_TRUE(second.WaitFor(event)) << second.received();
}

}  // namespace
}  // namespace vexlo::cloud
