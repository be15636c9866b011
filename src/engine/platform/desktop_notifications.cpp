/*
 * Queues messages from the game and shows them from a worker thread, calling libnotify through
 * symbols looked up at run time. The constructor starts the worker only when a session bus address
 * is set and the needed functions resolve; otherwise library_ stays null and posting does nothing.
 * Post and the worker share queue_ under mutex_, and wake_ signals a new message or the request to
 * quit. The destructor joins the worker, so the thread never outlives the members it uses.
 */
#include "engine/platform/desktop_notifications.hpp"

#include <dlfcn.h>

#include <cstdlib>

namespace vexlo {

namespace {

using NotifyInit = int (*)(const char*);
using NotificationNew = void* (*)(const char*, const char*, const char*);
using NotificationSetCategory = void (*)(void*, const char*);
using NotificationShow = int (*)(void*, void**);
using ObjectUnref = void (*)(void*);
using ErrorFree = void (*)(void*);

// Without a session bus libnotify would try to start one; the game never asks it to.
bool SessionBusPresent() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address != nullptr && *address != '\0';
}

// F must match the C function's real signature, since nothing checks the cast; a missing symbol
// gives null.
template <typename F>
F Symbol(void* library, const char* name) {
    return reinterpret_cast<F>(dlsym(library, name));
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::string appName, std::string category)
    : appName_(std::move(appName)), category_(std::move(category)) {
    if (!SessionBusPresent()) return;
    library_ = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) return;
    // These four are required. The category setter and g_error_free may be missing, and Run tests
    // them before each use.
    const bool complete = Symbol<NotifyInit>(library_, "notify_init") != nullptr &&
                          Symbol<NotificationNew>(library_, "notify_notification_new") != nullptr &&
                          Symbol<NotificationShow>(library_, "notify_notification_show") != nullptr &&
                          Symbol<ObjectUnref>(library_, "g_object_unref") != nullptr;
    if (!complete) {
        dlclose(library_);
        library_ = nullptr;
        return;
    }
    // Started last, because Run reads library_ and the two names without taking the lock.
    worker_ = std::thread([this] { Run(); });
}

DesktopNotifications::~DesktopNotifications() {
    if (worker_.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // Set under the lock so the worker cannot miss it between testing its condition and
            // going to sleep.
            quit_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }
    // libnotify keeps state of its own; unloading it under that state is not worth the risk.
}

void DesktopNotifications::Post(const std::string& title, const std::string& body) {
    if (library_ == nullptr) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        queue_.emplace_back(title, body);
    }
    wake_.notify_all();
}

void DesktopNotifications::Run() {
    const auto init = Symbol<NotifyInit>(library_, "notify_init");
    const auto create = Symbol<NotificationNew>(library_, "notify_notification_new");
    const auto setCategory =
        Symbol<NotificationSetCategory>(library_, "notify_notification_set_category");
    const auto show = Symbol<NotificationShow>(library_, "notify_notification_show");
    const auto unref = Symbol<ObjectUnref>(library_, "g_object_unref");
    const auto freeError = Symbol<ErrorFree>(library_, "g_error_free");
    bool initialised = false;
    while (true) {
        std::pair<std::string, std::string> message;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
            // Tested before the queue is read, so messages still waiting at shutdown are dropped.
            if (quit_) return;
            message = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs outside the lock, so Post need not wait for the service. A failed init drops this
        // message and is tried again with the next one.
        if (!initialised) initialised = init(appName_.c_str()) != 0;
        if (!initialised) continue;
        void* notification = create(message.first.c_str(), message.second.c_str(), nullptr);
        if (notification == nullptr) continue;
        if (setCategory != nullptr) setCategory(notification, category_.c_str());
        void* error = nullptr;
        show(notification, &error);
        if (error != nullptr && freeError != nullptr) freeError(error);
        unref(notification);
    }
}

}  // namespace vexlo
