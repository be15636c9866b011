// Listens on the database for the commits of every node (LISTEN/NOTIFY) on a connection and a
// thread of its own, and wakes whoever waits for a commit after the one they have seen.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "cloud/store/store.hpp"

namespace vexlo::cloud {

class PostgresChangeListener final {
  public:
    // The channel every node's commits are announced on, with the commit's last seq as payload.
    static constexpr const char* CHANNEL = "vexlo_changes";

    // `latest` reads the newest committed seq; it is asked on start and after every reconnection,
    // so that a commit announced while the listener was away still wakes the waiters.
    PostgresChangeListener(std::string url, std::function<Result<CommitSeq>()> latest);
    ~PostgresChangeListener();
    PostgresChangeListener(const PostgresChangeListener&) = delete;
    PostgresChangeListener& operator=(const PostgresChangeListener&) = delete;

    // Seen a commit at `seq` (announced, or made on this node).
    void Saw(CommitSeq seq);
    CommitSeq Latest() const { return latest_.load(); }
    bool WaitForChanges(CommitSeq after, std::chrono::milliseconds timeout);

  private:
    void Listen();

    const std::string url_;
    const std::function<Result<CommitSeq>()> readLatest_;
    std::atomic<CommitSeq> latest_{0};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
};

}  // namespace vexlo::cloud
