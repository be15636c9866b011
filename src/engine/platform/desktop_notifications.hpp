// Desktop notifications through libnotify, loaded when the game starts rather than linked, so the
// game runs where the library or a session bus is missing. Showing one talks to the notification
// service on a thread of its own; a failure only drops the notification.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace vexlo {

class DesktopNotifications final {
  public:
    // `category` names the game's notifications to the service.
    DesktopNotifications(std::string appName, std::string category);
    ~DesktopNotifications();
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    // A session bus is there and libnotify could be loaded.
    bool available() const { return library_ != nullptr; }
    void Post(const std::string& title, const std::string& body);

  private:
    void Run();

    std::string appName_;
    std::string category_;
    void* library_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<std::string, std::string>> queue_;
    bool quit_ = false;
    std::thread worker_;
};

}  // namespace vexlo
