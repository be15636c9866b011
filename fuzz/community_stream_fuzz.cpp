// Feeds arbitrary bytes to the readers of the community server's event streams (cut into two
// pieces at a point the input chooses) and answers: events, watch events, push messages and
// sessions are read or refused, never trusted.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/net/cloud_wire.hpp"
#include "engine/net/event_stream_parser.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t cut = data[0] % (input.size() + 1);
    const int status = 100 + data[1] * 2;

    vexlo::EventStreamParser parser([](const vexlo::StreamEvent& event) {
        if (const auto watch = vexlo::cloud_wire::ReadWatchEvent(event)) {
            if (watch->kind == vexlo::CloudWatchEvent::Kind::Put && watch->path.empty()) {
                __builtin_trap();
            }
        }
        (void)vexlo::cloud_wire::ReadPushMessage(event);
    });
    if (parser.Feed(input.substr(0, cut))) parser.Feed(input.substr(cut));

    const vexlo::CloudAnswer answer = vexlo::cloud_wire::ReadAnswer(status, input);
    if (answer.ok != (status >= 200 && status < 300)) __builtin_trap();
    if (!answer.ok && answer.error.empty()) __builtin_trap();
    if (answer.ok) {
        if (const auto session = vexlo::cloud_wire::ReadSession(answer.value)) {
            if (session->uid.empty() || session->token.empty()) __builtin_trap();
        }
    }
    return 0;
}
