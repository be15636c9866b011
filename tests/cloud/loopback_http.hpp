// A plain HTTP/1.1 client for tests of a server on this machine: one request per connection, and
// watches read event by event with a deadline.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/event_stream_parser.hpp"

namespace vexlo::cloud::testing {

struct HttpReply {
    int status = 0;  // 0: no answer
    std::string body;
};

HttpReply HttpCall(int port, const std::string& method, const std::string& target,
                   const std::string& body = "", const std::string& token = "");

// An open watch (GET with Accept: text/event-stream); closed when the object goes.
class EventWatch final {
  public:
    EventWatch(int port, const std::string& target);
    ~EventWatch();
    EventWatch(const EventWatch&) = delete;
    EventWatch& operator=(const EventWatch&) = delete;

    // The status of the answer, 0 when there was none.
    int status() const { return status_; }
    // The next event, or none when `timeout` passes or the stream ends first.
    std::optional<StreamEvent> Next(std::chrono::milliseconds timeout);

  private:
    int fd_ = -1;
    int status_ = 0;
    std::vector<StreamEvent> ready_;
    EventStreamParser reader_{[this](const StreamEvent& event) { ready_.push_back(event); }};
    std::string early_;  // body bytes that came with the header
};

}  // namespace vexlo::cloud::testing
