// How the community server's answers and stream events read: JSON bodies, errors as
// {"error": TEXT}, sessions, watch events and push messages. Everything here takes outside input
// and refuses what does not fit instead of trusting it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/platform/cloud_database.hpp"
#include "engine/net/event_stream_parser.hpp"

namespace vexlo::cloud_wire {

// An HTTP answer: status 0 with `transportError` when the server was not reached.
CloudAnswer ReadAnswer(int status, std::string_view body, std::string_view transportError = "");
// A sign-in answer's session, or none when a field is missing or of the wrong type.
std::optional<CloudSession> ReadSession(const nlohmann::json& value);
// A watch's event; none for keep-alives and events of no meaning.
std::optional<CloudWatchEvent> ReadWatchEvent(const StreamEvent& event);
// A push message's title and body; none when it is not one.
std::optional<std::pair<std::string, std::string>> ReadPushMessage(const StreamEvent& event);

}  // namespace vexlo::cloud_wire
