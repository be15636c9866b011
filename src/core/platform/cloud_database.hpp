// The community server as the game's core sees it: a JSON tree read once, in order or watched,
// written and pushed to, a device sign-in, a health check and the push messages. Every answer
// and event is delivered on the main thread, from Poll(); nothing here blocks.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace vexlo {

struct CloudAnswer {
    // The server answered 2xx; `value` then holds the answer's JSON.
    bool ok = false;
    // 0 when the server could not be reached at all.
    int status = 0;
    nlohmann::json value;
    std::string error;
};

struct CloudSession {
    std::string uid;
    std::string token;
    std::string name;
    std::int64_t expires = 0;  // Unix seconds
};

struct CloudOrderedQuery {
    std::string orderBy;
    int limit = 0;
    bool fromLast = false;  // the last `limit` children instead of the first
};

struct CloudWatchEvent {
    enum class Kind { Put, Cancel, Error };
    Kind kind = Kind::Put;
    // Put: the path of the change relative to the watched one ("/" for the value itself).
    std::string path;
    nlohmann::json data;
    std::string error;
};

class CloudDatabase {
  public:
    using OnAnswer = std::function<void(const CloudAnswer&)>;
    using OnSession = std::function<void(const std::optional<CloudSession>&, const std::string&)>;
    using OnWatchEvent = std::function<void(const CloudWatchEvent&)>;
    using OnMessage = std::function<void(const std::string& title, const std::string& body)>;
    using WatchId = std::uint64_t;

    virtual ~CloudDatabase() = default;

    virtual void Health(OnAnswer onAnswer) = 0;
    // The session, or none and the reason.
    virtual void SignIn(const std::string& device, const std::string& secret,
                        const std::string& name, OnSession onSession) = 0;
    // The token sent with every later call; empty: none.
    virtual void SetToken(const std::string& token) = 0;

    virtual void ReadOnce(const std::string& path, OnAnswer onAnswer) = 0;
    // Answers a JSON array of {"key", "value"} in ascending order of the child.
    virtual void ReadOrdered(const std::string& path, const CloudOrderedQuery& query,
                             OnAnswer onAnswer) = 0;
    virtual void Set(const std::string& path, const nlohmann::json& value, OnAnswer onAnswer) = 0;
    // A new child under a generated key; the answer is {"name": KEY}.
    virtual void Push(const std::string& path, const nlohmann::json& value, OnAnswer onAnswer) = 0;

    // Events of the value at `path` until StopWatch; a watch whose stream breaks is opened again.
    virtual WatchId Watch(const std::string& path, OnWatchEvent onEvent) = 0;
    virtual void StopWatch(WatchId id) = 0;
    // The push messages for every client, for as long as the database lives.
    virtual void WatchMessages(OnMessage onMessage) = 0;

    // The last request or stream reached the server.
    virtual bool Connected() const = 0;
    // Delivers every answer and event that has arrived since the last call.
    virtual void Poll() = 0;
};

}  // namespace vexlo
