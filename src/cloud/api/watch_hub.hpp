// The open watches of this node, fed from the store's change feed, so that writes of every node
// (and of the operator's commands) reach them in commit order.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cloud/http/http_message.hpp"
#include "cloud/store/store.hpp"

namespace vexlo::cloud {

enum class WatchKind { Tree, Messages };

class Watch final {
  public:
    Watch(WatchKind kind, TreePathText path, std::optional<std::int64_t> expiresUnix)
        : kind_(kind), path_(std::move(path)), expiresUnix_(expiresUnix) {}

    // Events arriving before the stream is open wait here and follow its first event.
    void Attach(const std::shared_ptr<EventSink>& sink);
    void Deliver(std::string text);
    void Finish();
    bool Gone() const;

    WatchKind kind() const { return kind_; }
    const TreePathText& path() const { return path_; }
    const std::optional<std::int64_t>& expiresUnix() const { return expiresUnix_; }

  private:
    const WatchKind kind_;
    const TreePathText path_;
    const std::optional<std::int64_t> expiresUnix_;
    mutable std::mutex mutex_;
    bool attached_ = false;
    bool finished_ = false;
    std::weak_ptr<EventSink> sink_;
    std::vector<std::string> pending_;
};

// The text of one server-sent event.
std::string PutEvent(std::string_view relativePath, const Json& data);
std::string MessageEvent(const Json& message);
std::string CancelEvent();
// The event a change makes for a watch of `watchedPath`, none when it does not concern it.
std::optional<std::string> TreeEventFor(const TreePathText& watchedPath, const Change& change);

class WatchHub final {
  public:
    WatchHub(Store& store, std::function<std::int64_t()> nowUnix);
    ~WatchHub();

    void Start();
    // Ends every watch's stream and the feed's thread.
    void Stop();
    // The watch gets every change committed after the commits its first value may show: add it
    // before reading that value.
    void Add(const std::shared_ptr<Watch>& watch);
    std::size_t Count() const;

  private:
    void Follow();
    void Dispatch(const std::vector<Change>& changes);
    void CancelExpired();

    Store& store_;
    std::function<std::int64_t()> nowUnix_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Watch>> watches_;
    std::atomic<bool> running_{false};
    std::thread thread_;
};

}  // namespace vexlo::cloud
