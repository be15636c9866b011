// The reader of watch streams (the game's client, the load tool): any bytes, cut anywhere, give
// the same events as whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/net/event_stream_parser.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The first byte picks the cut and isn't part of the stream. The + 1 allows a cut after the
    // last byte: for 10 bytes and a first byte of 25, 25 % 11 cuts after 3.
    const std::size_t cut = stream.empty() ? 0 : data[0] % (stream.size() + 1);
    std::vector<vexlo::StreamEvent> wholeEvents;
    std::vector<vexlo::StreamEvent> pieceEvents;
    vexlo::EventStreamParser whole([&](const vexlo::StreamEvent& event) { wholeEvents.push_back(event); });
    vexlo::EventStreamParser pieces([&](const vexlo::StreamEvent& event) { pieceEvents.push_back(event); });
    whole.Feed(stream);
    // A cut may fall inside a line, so the parser has to carry the unfinished part over to the
    // second Feed.
    pieces.Feed(stream.substr(0, cut));
    pieces.Feed(stream.substr(cut));
    // Equal counts must be established first, as the loop indexes both vectors by the length of
    // one.
    if (wholeEvents.size() != pieceEvents.size()) std::abort();
    for (std::size_t i = 0; i < wholeEvents.size(); ++i) {
        if (wholeEvents[i].event != pieceEvents[i].event || wholeEvents[i].data != pieceEvents[i].data) {
            std::abort();
        }
    }
    return 0;
}
