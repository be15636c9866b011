// The load tool's reader of watch streams: any bytes, cut anywhere, give the same events as whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "event_stream_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t cut = stream.empty() ? 0 : data[0] % (stream.size() + 1);
    vexlo::cloudload::EventStreamReader whole;
    vexlo::cloudload::EventStreamReader pieces;
    std::vector<vexlo::cloudload::StreamEvent> wholeEvents;
    std::vector<vexlo::cloudload::StreamEvent> pieceEvents;
    whole.Feed(stream, wholeEvents);
    pieces.Feed(stream.substr(0, cut), pieceEvents);
    pieces.Feed(stream.substr(cut), pieceEvents);
    if (wholeEvents.size() != pieceEvents.size()) std::abort();
    for (std::size_t i = 0; i < wholeEvents.size(); ++i) {
        if (wholeEvents[i].event != pieceEvents[i].event || wholeEvents[i].data != pieceEvents[i].data) {
            std::abort();
        }
    }
    return 0;
}
