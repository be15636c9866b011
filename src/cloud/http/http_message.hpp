// What the HTTP plumbing hands to the service and takes back: plain values, no Beast types.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace vexlo::cloud {

struct HttpRequest {
    std::string method;
    std::string target;  // as sent: path and query, still percent-escaped
    std::string authorization;
    std::string accept;
    std::string body;
    std::string remote;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
};

// Where a watch's events go: a long-lived connection with a send queue.
class EventSink {
  public:
    virtual ~EventSink() = default;
    // Queues an event's text; safe from any thread.
    virtual void Send(std::string text) = 0;
    // Sends what is queued, then closes the connection.
    virtual void Finish() = 0;
};

// The answer to a watch request: the first event, and what to call once the stream is open.
struct WatchStart {
    std::string firstEvent;
    std::function<void(const std::shared_ptr<EventSink>&)> attach;
};

using HttpOutcome = std::variant<HttpResponse, WatchStart>;

// For the log line: who asked, if anyone.
struct HandledRequest {
    HttpOutcome outcome;
    std::string uid;
};

class RequestHandler {
  public:
    virtual ~RequestHandler() = default;
    // Runs on a thread of the server's pool; may block on the store.
    virtual HandledRequest Handle(const HttpRequest& request) = 0;
    // The answer for a request the plumbing refused itself (body too large, bad syntax).
    virtual HttpResponse ErrorResponse(int status, const std::string& message) = 0;
};

}  // namespace vexlo::cloud
