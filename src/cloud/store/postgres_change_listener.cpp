/*
 * Keeps the newest known commit seq in an atomic and wakes threads waiting for a later one. A
 * background thread connects, subscribes, reads the current seq and then waits for notifications;
 * after a failure it pauses and starts over. Notifications and local commits both go through Saw,
 * which never lowers the seq.
 */
#include "cloud/store/postgres_change_listener.hpp"

#include <charconv>
#include <pqxx/pqxx>

namespace vexlo::cloud {

namespace {

// How long one wait for a notification lasts, so that stopping is noticed soon.
constexpr long WAIT_MICROSECONDS = 200000;
constexpr auto RECONNECT_PAUSE = std::chrono::milliseconds(500);

// Runs on the listening thread, called by libpqxx from inside await_notification. It must not
// outlive the connection, so Listen declares it second.
class Receiver final : public pqxx::notification_receiver {
  public:
    Receiver(pqxx::connection_base& connection, PostgresChangeListener& listener)
        : pqxx::notification_receiver(connection, PostgresChangeListener::CHANNEL),
          listener_(listener) {}

    void operator()(const std::string& payload, int /*backendPid*/) override {
        CommitSeq seq = 0;
        const char* end = payload.data() + payload.size();
        if (std::from_chars(payload.data(), end, seq).ec == std::errc()) listener_.Saw(seq);
    }

  private:
    PostgresChangeListener& listener_;
};

}  // namespace

PostgresChangeListener::PostgresChangeListener(std::string url,
                                               std::function<Result<CommitSeq>()> latest)
    : url_(std::move(url)), readLatest_(std::move(latest)) {
    // Started in the body, when the other members are ready for the thread to use.
    thread_ = std::thread([this] { Listen(); });
}

PostgresChangeListener::~PostgresChangeListener() {
    stopping_ = true;
    changed_.notify_all();
    // Listen looks at stopping_ after each wait of at most 200 ms, so an idle connection doesn't
    // hold up the join for long.
    thread_.join();
}

void PostgresChangeListener::Saw(CommitSeq seq) {
    CommitSeq known = latest_.load();
    // A failed exchange reloads known. With latest_ at 7, Saw(6) changes nothing and wakes nobody.
    while (known < seq && !latest_.compare_exchange_weak(known, seq)) {
    }
    if (known < seq) {
        // Taking the mutex keeps the wake-up from falling between a waiter's check and its sleep.
        std::lock_guard lock(mutex_);
        changed_.notify_all();
    }
}

bool PostgresChangeListener::WaitForChanges(CommitSeq after, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The wait also ends on stopping, so the seq is compared again: true means a newer commit.
    return changed_.wait_for(lock, timeout, [&] { return latest_.load() > after || stopping_; }) &&
           latest_.load() > after;
}

void PostgresChangeListener::Listen() {
    while (!stopping_) {
        try {
            pqxx::connection connection(url_);
            Receiver receiver(connection, *this);
            // Listening now: anything committed before is read here, anything after announced.
            if (Result<CommitSeq> latest = readLatest_(); latest) Saw(latest.value());
            while (!stopping_) connection.await_notification(0, WAIT_MICROSECONDS);
        } catch (const std::exception&) {
            // The database went away; the store's own calls report that, this one tries again.
            std::unique_lock lock(mutex_);
            changed_.wait_for(lock, RECONNECT_PAUSE, [&] { return stopping_.load(); });
        }
    }
}

}  // namespace vexlo::cloud
