/*
 * Splits the incoming bytes into lines and builds events from them. Feed() keeps a partial line
 * between calls and passes each whole one to Line(), which calls `onEvent_` at a blank line.
 */
#include "engine/net/event_stream_parser.hpp"

namespace vexlo {

bool EventStreamParser::Feed(std::string_view bytes) {
    if (broken_) return false;
    for (const char c : bytes) {
        // The flag outlives the call, so a CRLF split between two pieces still counts as one line
        // end.
        if (afterCr_) {
            afterCr_ = false;
            if (c == '\n') continue;
        }
        if (c == '\r' || c == '\n') {
            afterCr_ = c == '\r';
            const std::string line = std::move(line_);
            line_.clear();
            Line(line);
            continue;
        }
        // The limit covers the current line and the event's gathered data together.
        if (line_.size() + data_.size() >= MAX_LINE) {
            broken_ = true;
            return false;
        }
        line_ += c;
    }
    return true;
}

void EventStreamParser::Line(std::string_view line) {
    if (line.empty()) {
        // An event without data is dropped, and its name with it.
        if (hasData_ && onEvent_) onEvent_({event_.empty() ? "message" : event_, data_});
        event_.clear();
        data_.clear();
        hasData_ = false;
        return;
    }
    if (line.front() == ':') return;
    const std::size_t colon = line.find(':');
    const std::string_view field = line.substr(0, colon);
    std::string_view value = colon == std::string_view::npos ? "" : line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    if (field == "event") {
        event_ = value;
    } else if (field == "data") {
        // Tests the flag, not the text: an empty first data line followed by "x" gives "\nx".
        if (hasData_) data_ += '\n';
        data_ += value;
        hasData_ = true;
    }
}

}  // namespace vexlo
