/*
 * A small HTTP client on plain sockets that talks to a server on this machine. A call connects,
 * sends one request and collects bytes until the server closes or time runs out, then splits head
 * from body. A watch keeps its connection open instead: its constructor reads as far as the
 * response head, and Next feeds what follows to the event reader.
 */
#include "tests/cloud/loopback_http.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace vexlo::cloud::testing {

namespace {

// Bounds the reading of an answer as a whole, not each wait for bytes.
constexpr int CALL_TIMEOUT_MS = 10000;

// Returns an open socket which the caller has to close, or -1 with nothing left open.
int Connect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a connection
        // closed by the server into an error here; without it the signal SIGPIPE could end the
        // test program.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Appends what arrives within `timeoutMs`; false at the end of the stream or on an error.
bool ReceiveSome(int fd, std::string& into, int timeoutMs) {
    pollfd wanted{fd, POLLIN, 0};
    // Silence is not the end of the stream: the result is true with nothing appended, and the
    // callers go on until their own deadline.
    if (::poll(&wanted, 1, timeoutMs) <= 0) return true;
    char piece[4096];
    const ssize_t n = ::recv(fd, piece, sizeof piece, 0);
    if (n <= 0) return false;
    into.append(piece, static_cast<std::size_t>(n));
    return true;
}

std::string Request(const std::string& method, const std::string& target, const std::string& body,
                    const std::string& token, bool watch) {
    std::string text = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (watch) text += "Accept: text/event-stream\r\n";
    if (!token.empty()) text += "Authorization: Bearer " + token + "\r\n";
    if (!body.empty() || method == "PUT" || method == "POST") {
        text += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\n";
    }
    text += "Connection: close\r\n\r\n" + body;
    return text;
}

int StatusOf(const std::string& head) {
    // "HTTP/1.1 200 OK"
    const std::size_t space = head.find(' ');
    // atoi stops at the space behind the number, so "HTTP/1.1 200 OK" gives 200.
    return space == std::string::npos ? 0 : std::atoi(head.c_str() + space + 1);
}

}  // namespace

HttpReply HttpCall(int port, const std::string& method, const std::string& target,
                   const std::string& body, const std::string& token) {
    const int fd = Connect(port);
    if (fd < 0) return {};
    HttpReply reply;
    std::string received;
    if (SendAll(fd, Request(method, target, body, token, false))) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(CALL_TIMEOUT_MS);
        // The server closes the connection after its answer, as asked.
        while (std::chrono::steady_clock::now() < end && ReceiveSome(fd, received, 100)) {
        }
    }
    ::close(fd);
    // Without a complete head the reply is the default one, the same as when no connection could
    // be made.
    const std::size_t headEnd = received.find("\r\n\r\n");
    if (headEnd == std::string::npos) return {};
    reply.status = StatusOf(received);
    reply.body = received.substr(headEnd + 4);
    return reply;
}

EventWatch::EventWatch(int port, const std::string& target) {
    fd_ = Connect(port);
    if (fd_ < 0 || !SendAll(fd_, Request("GET", target, "", "", true))) return;
    std::string received;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(CALL_TIMEOUT_MS);
    std::size_t headEnd = std::string::npos;
    while (headEnd == std::string::npos && std::chrono::steady_clock::now() < end) {
        if (!ReceiveSome(fd_, received, 100)) break;
        headEnd = received.find("\r\n\r\n");
    }
    if (headEnd == std::string::npos) return;
    status_ = StatusOf(received);
    // The last read may have brought the first events along with the head. They are kept for Next,
    // as the socket will not deliver them again.
    early_ = received.substr(headEnd + 4);
}

EventWatch::~EventWatch() {
    if (fd_ >= 0) ::close(fd_);
}

// Hands out one event per call, oldest first. An event already waiting is returned even when the
// timeout is zero, as time is looked at only while there is none.
std::optional<StreamEvent> EventWatch::Next(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    if (!early_.empty()) {
        reader_.Feed(early_);
        early_.clear();
    }
    while (ready_.empty()) {
        // Worked out anew in each round, so pieces of an unfinished event do not stretch the wait
        // beyond `timeout`.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || fd_ < 0) return std::nullopt;
        std::string received;
        if (!ReceiveSome(fd_, received, static_cast<int>(left.count()))) return std::nullopt;
        reader_.Feed(received);
    }
    StreamEvent event = ready_.front();
    ready_.erase(ready_.begin());
    return event;
}

}  // namespace vexlo::cloud::testing
