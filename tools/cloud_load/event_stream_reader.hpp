// Splits a text/event-stream into its events, fed with the bytes as they arrive in any pieces.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::cloudload {

struct StreamEvent {
    std::string event;  // "message" when the stream names none
    std::string data;   // the data lines joined by "\n"
};

class EventStreamReader final {
public:
    // Longest line kept while waiting for its end; a longer one makes the stream bad.
    static constexpr std::size_t MAX_LINE = 1 << 20;

    // The events completed by `bytes`; false once the stream is bad (nothing more is read then).
    bool Feed(std::string_view bytes, std::vector<StreamEvent>& events);

private:
    void TakeLine(std::string_view line, std::vector<StreamEvent>& events);

    std::string line_;
    std::string event_;
    std::string data_;
    bool haveData_ = false;
    bool bad_ = false;
    bool afterCarriageReturn_ = false;
};

}  // namespace vexlo::cloudload
