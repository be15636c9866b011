/*
 * Runs CurlCloudClient against a real HTTP server on a loopback port, served by a thread of the
 * test process. The server scripts one answer per connection and closes it, which lets a test
 * provoke a stream that ends, a refusal or a dead port. Callbacks write to plain locals without a
 * lock, which relies on the client running them inside Poll on the test's own thread. Tests
 * therefore wait by polling, and use a plain sleep where they want to show that nothing happens.
 */
#include "engine/net/curl_cloud_client.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace vexlo {
namespace {

// A loopback server that answers each connection with `answer(n)` (n counts from 1) and closes it.
class OneShotServer final {
  public:
    // The port in the zeroed address is 0, so the system picks a free one and getsockname reads it
    // back. Listening starts before the thread does, so a client can connect as soon as the
    // constructor returns, even if Run has not reached accept yet.
    explicit OneShotServer(std::function<std::string(int)> answer) : answer_(std::move(answer)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(fd_, 8);
        thread_ = std::thread([this] { Run(); });
    }
    // Run normally sits blocked in accept, where setting stop_ alone would not wake it. Shutting
    // the socket down makes accept fail, Run returns and the join can finish.
    ~OneShotServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int connections() const { return connections_; }
    // Returns a copy made under the lock, since the server thread may append while the test reads.
    std::vector<std::string> requests() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

  private:
    // Serves one connection at a time until accept fails or stop_ is set.
    void Run() {
        while (!stop_) {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[4096];
            std::string request;
            // Reads up to the blank line that ends the headers. A body is not waited for, so a
            // recorded request may or may not contain it, and tests should look at the request
            // line and headers.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            {
                // The request is recorded before the answer is sent, so a test that has seen the
                // answer also finds the request in requests().
                const std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(request);
            }
            // The counter goes up before the call, so the first connection is answered with n = 1.
            const std::string answer = answer_(++connections_);
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    std::function<std::string(int)> answer_;
    int fd_ = -1;
    int port_ = 0;
    // Raised by the server thread and read by the test thread, hence atomic.
    std::atomic<int> connections_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// There is no Content-Length, so the body lasts until the server closes the connection. The client
// sees that close as the end of the stream.
std::string Stream(const std::string& status, const std::string& events) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n" +
           events;
}

// Polls until `done` or a generous deadline for a loaded machine.
bool PollUntil(CurlCloudClient& client, const std::function<bool()>& done) {
    // The steady clock keeps the deadline right if the system time is changed during the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Asked once more, so a condition met by the last Poll still counts when the deadline has just
    // passed.
    return done();
}

// Each connection sends a single put holding its own number and then closes. Receiving 1 and then
// 2 therefore proves that a second connection was made, not that one event was delivered twice.
TEST(CurlCloudClientTest, AWatchWhoseStreamEndsIsOpenedAgainUntilStopped) {
    OneShotServer server([](int n) {
        return Stream("200 OK", "event: put\ndata: {\"path\":\"/\",\"data\":" + std::to_string(n) +
                                    "}\n\n");
    });
    CurlCloudClient client({server.url(), ""});
    std::vector<int> values;
    const auto id = client.Watch("CP/-5/SR", [&](const CloudWatchEvent& event) {
        ASSERT_EQ(event.kind, CloudWatchEvent::Kind::Put);
        values.push_back(event.data.get<int>());
    });
    ASSERT_TRUE(PollUntil(client, [&] { return values.size() >= 2; }));
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 2);
    EXPECT_TRUE(client.Connected());
    client.StopWatch(id);
    // Counted after StopWatch because more than two events may have come in by then. The pause
    // leaves time for another connection, whose events the final Poll would deliver.
    const std::size_t seen = values.size();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    client.Poll();
    EXPECT_EQ(values.size(), seen) << "no events after StopWatch";
}

// A refusal is an answer, unlike a stream that breaks off, so the watch reports the server's
// reason once and ends. Counting connections at the server would also reveal a retry that produced
// no event.
TEST(CurlCloudClientTest, ARefusedWatchEndsWithAnErrorAndIsNotOpenedAgain) {
    OneShotServer server([](int) {
        const std::string body = "{\"error\":\"not yours\"}";
        return "HTTP/1.1 403 Forbidden\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    });
    CurlCloudClient client({server.url(), ""});
    std::vector<CloudWatchEvent> events;
    client.Watch("U/someone", [&](const CloudWatchEvent& event) { events.push_back(event); });
    ASSERT_TRUE(PollUntil(client, [&] { return !events.empty(); }));
    EXPECT_EQ(events[0].kind, CloudWatchEvent::Kind::Error);
    EXPECT_EQ(events[0].error, "not yours");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    client.Poll();
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(server.connections(), 1);
}

TEST(CurlCloudClientTest, AnswersWaitForPollAndAnUnreachableServerIsNotConnected) {
    int port = 0;
    {
        // This server exists just to obtain a port number. It is gone at the end of the block,
        // which leaves the port with no listener, so that connecting to it fails.
        OneShotServer gone([](int) { return std::string(); });
        port = std::stoi(gone.url().substr(gone.url().rfind(':') + 1));
    }
    CurlCloudClient client({"http://127.0.0.1:" + std::to_string(port), ""});
    std::optional<CloudAnswer> answer;
    client.ReadOnce("CP", [&](const CloudAnswer& a) { answer = a; });
    // The pause gives the transfer time to fail in the background, so an empty answer afterwards
    // shows that the result is being held for Poll.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(answer) << "nothing reaches the game before Poll";
    ASSERT_TRUE(PollUntil(client, [&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->status, 0);
    EXPECT_FALSE(client.Connected());
}

TEST(CurlCloudClientTest, TheTokenGoesWithDatabaseCallsAndNeverElsewhere) {
    OneShotServer server([](int) {
        return std::string("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnull");
    });
    CurlCloudClient client({server.url(), ""});
    client.SetToken("secret-token");
    int answered = 0;
    // A failed answer adds 0, so it would show up as PollUntil running into its deadline. The
    // second call is made after the first is answered, which fixes the order of the recorded
    // requests.
    client.Set("U/x/CP/1/P", 1, [&](const CloudAnswer& a) { answered += a.ok ? 1 : 0; });
    ASSERT_TRUE(PollUntil(client, [&] { return answered == 1; }));
    client.Health([&](const CloudAnswer& a) { answered += a.ok ? 1 : 0; });
    ASSERT_TRUE(PollUntil(client, [&] { return answered == 2; }));
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The space at the end of the prefix pins the whole path.
    EXPECT_EQ(requests[0].rfind("PUT /db/U/x/CP/1/P.json ", 0), 0u) << requests[0];
    EXPECT_NE(requests[0].find("Authorization: Bearer secret-token\r\n"), std::string::npos);
    EXPECT_EQ(requests[1].rfind("GET /health ", 0), 0u) << requests[1];
    // Searches for the token itself and not for the header, so it would also be found in the
    // address or under another header name.
    EXPECT_EQ(requests[1].find("secret-token"), std::string::npos);
    EXPECT_TRUE(client.Connected());
}

}  // namespace
}  // namespace vexlo
