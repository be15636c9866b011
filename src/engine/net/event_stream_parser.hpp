// Reads a server-sent event stream as it arrives in pieces: "event:" and "data:" lines, one event
// per blank line, comments and unknown fields skipped, lines ended by LF, CRLF or CR.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vexlo {

struct StreamEvent {
    std::string event;  // "message" when the stream names none
    std::string data;   // the data lines joined by LF
};

class EventStreamParser final {
  public:
    // A line longer than this ends the stream as malformed.
    static constexpr std::size_t MAX_LINE = 1 << 20;

    explicit EventStreamParser(std::function<void(const StreamEvent&)> onEvent)
        : onEvent_(std::move(onEvent)) {}

    // False once the stream went beyond what it may hold; nothing more is read then.
    bool Feed(std::string_view bytes);

  private:
    void Line(std::string_view line);

    std::function<void(const StreamEvent&)> onEvent_;
    std::string line_;
    std::string event_;
    std::string data_;
    bool hasData_ = false;
    bool afterCr_ = false;
    bool broken_ = false;
};

}  // namespace vexlo
