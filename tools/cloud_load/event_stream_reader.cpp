/*
 * Cuts the incoming bytes into lines and gathers the lines into events, keeping the unfinished
 * line and event between calls so that a piece may end anywhere. Feed passes each finished line to
 * TakeLine, which stores fields until an empty line completes the event.
 */
#include "event_stream_reader.hpp"

namespace vexlo::cloudload {

bool EventStreamReader::Feed(std::string_view bytes, std::vector<StreamEvent>& events) {
    if (bad_) return false;
    for (char c : bytes) {
        // A line ends at "\n", "\r" or "\r\n"; the "\n" of a "\r\n" ends nothing more.
        if (c == '\n' && afterCarriageReturn_) {
            afterCarriageReturn_ = false;
            continue;
        }
        afterCarriageReturn_ = c == '\r';
        if (c == '\n' || c == '\r') {
            TakeLine(line_, events);
            line_.clear();
            continue;
        }
        if (line_.size() >= MAX_LINE) {
            bad_ = true;
            return false;
        }
        line_ += c;
    }
    return true;
}

void EventStreamReader::TakeLine(std::string_view line, std::vector<StreamEvent>& events) {
    if (line.empty()) {
        // An event without a data line is dropped, yet its name is still cleared so that it cannot
        // pass to the next one.
        if (haveData_) {
            events.push_back({event_.empty() ? "message" : event_, data_});
        }
        event_.clear();
        data_.clear();
        haveData_ = false;
        return;
    }
    if (line.front() == ':') return;
    const std::size_t colon = line.find(':');
    // Without a colon the whole line is the field name and the value stays empty.
    std::string_view field = line.substr(0, colon);
    std::string_view value;
    if (colon != std::string_view::npos) {
        value = line.substr(colon + 1);
        if (value.starts_with(' ')) value.remove_prefix(1);
    }
    if (field == "event") {
        event_ = std::string(value);
    } else if (field == "data") {
        if (haveData_) data_ += '\n';
        data_ += value;
        haveData_ = true;
    }
}

}  // namespace vexlo::cloudload
