/*
 * Translates raw server replies and stream events into the typed values of the cloud client.
 * Parsing runs with exceptions off, so malformed JSON becomes a discarded value that fails the
 * is_object checks. ReadAnswer reports trouble in its error text, while the other readers return
 * nullopt for input they cannot use.
 */
#include "engine/net/cloud_wire.hpp"

namespace vexlo::cloud_wire {

namespace {

using Json = nlohmann::json;

// A missing key, a value of another type and a non-object all give an empty string, so callers
// have one case to test.
std::string StringField(const Json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

CloudAnswer ReadAnswer(int status, std::string_view body, std::string_view transportError) {
    CloudAnswer answer;
    answer.status = status;
    // Status 0 means no HTTP reply arrived, so the body is not looked at.
    if (status == 0) {
        answer.error = transportError.empty() ? "the server could not be reached"
                                              : std::string(transportError);
        return answer;
    }
    Json value = Json::parse(body.begin(), body.end(), nullptr, false);
    const bool parsed = !value.is_discarded();
    answer.ok = status >= 200 && status < 300;
    if (answer.ok) {
        // A plain-text answer (the health check's "ok") stays text.
        answer.value = parsed ? std::move(value) : Json(std::string(body));
        return answer;
    }
    // Works for unparsed bodies too: a 502 with an HTML page has no error field and becomes
    // "status 502".
    answer.error = StringField(value, "error");
    if (answer.error.empty()) answer.error = "status " + std::to_string(status);
    return answer;
}

// Needs a numeric expires and a non-empty uid and token; a missing name is accepted as empty.
std::optional<CloudSession> ReadSession(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    CloudSession session{StringField(value, "uid"), StringField(value, "token"),
                         StringField(value, "name"), 0};
    const auto expires = value.find("expires");
    if (expires == value.end() || !expires->is_number()) return std::nullopt;
    // Servers may write the number as a float; the cast drops the fraction, so 1700.9 becomes
    // 1700.
    if (expires->is_number_float()) {
        session.expires = static_cast<std::int64_t>(expires->get<double>());
    } else {
        session.expires = expires->get<std::int64_t>();
    }
    if (session.uid.empty() || session.token.empty()) return std::nullopt;
    return session;
}

// Events other than put and cancel give nullopt, as does a put without a path.
std::optional<CloudWatchEvent> ReadWatchEvent(const StreamEvent& event) {
    if (event.event == "cancel") {
        return CloudWatchEvent{CloudWatchEvent::Kind::Cancel, "", nullptr,
                               "the server no longer allows this read"};
    }
    if (event.event != "put") return std::nullopt;
    const Json value = Json::parse(event.data, nullptr, false);
    if (!value.is_object()) return std::nullopt;
    const std::string path = StringField(value, "path");
    if (path.empty()) return std::nullopt;
    const auto data = value.find("data");
    // A put without data carries JSON null, the same as one whose data is null.
    return CloudWatchEvent{CloudWatchEvent::Kind::Put, path, data == value.end() ? Json() : *data,
                           ""};
}

std::optional<std::pair<std::string, std::string>> ReadPushMessage(const StreamEvent& event) {
    if (event.event != "message") return std::nullopt;
    const Json value = Json::parse(event.data, nullptr, false);
    if (!value.is_object()) return std::nullopt;
    // Either text may be empty; the message is still returned.
    return std::make_pair(StringField(value, "title"), StringField(value, "body"));
}

}  // namespace vexlo::cloud_wire
