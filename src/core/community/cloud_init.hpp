// The start of the cloud services, once per run: the server's health is asked at start, and from
// a good answer on the services count as started and push messages are shown to the player.
#pragma once

#include <string>

#include "core/platform/cloud_database.hpp"

namespace vexlo {

// Shows a push message: an in-game banner and, where the desktop offers one, a notification.
class PushMessageSink {
  public:
    virtual ~PushMessageSink() = default;
    virtual void ShowMessage(const std::string& title, const std::string& body) = 0;
};

class CloudInit final {
  public:
    // `database` none: a run without cloud services.
    CloudInit(CloudDatabase* database, PushMessageSink* messages)
        : database_(database), messages_(messages) {}

    // Asks the server's health unless the services started already (or a check runs).
    void Start();
    // The services started in this run and the server was reachable at the last request.
    bool CloudReady() const;
    bool cloudReady() const { return cloudReady_; }

    // A push message; one without a title and body shows nothing.
    void OnMessageReceived(const std::string& title, const std::string& body);

  private:
    CloudDatabase* database_;
    PushMessageSink* messages_;
    bool cloudReady_ = false;
    bool checking_ = false;
};

}  // namespace vexlo
