/*
 * Carries committed changes from the store to open event streams. One thread runs Follow, which
 * waits on the store, has Dispatch turn each batch into event texts for the matching watches, then
 * ends watches whose time is up. A watch holds its texts until Attach gives it a sink, and keeps
 * that sink weakly, so a dropped connection makes it Gone and a later pass removes it. The hub's
 * lock is taken before a watch's.
 */
#include "cloud/api/watch_hub.hpp"

#include "cloud/tree/tree_path.hpp"
#include "cloud/tree/tree_value.hpp"

namespace vexlo::cloud {

namespace {

constexpr std::size_t CHANGES_PER_READ = 1000;
constexpr std::chrono::milliseconds FEED_WAIT{1000};

}  // namespace

// The lock covers the whole hand-over, so a Deliver on another thread cannot put its text ahead of
// the pending ones. A watch finished before it had a sink passes that end on here.
void Watch::Attach(const std::shared_ptr<EventSink>& sink) {
    std::lock_guard lock(mutex_);
    attached_ = true;
    sink_ = sink;
    for (std::string& text : pending_) sink->Send(std::move(text));
    pending_.clear();
    if (finished_) sink->Finish();
}

void Watch::Deliver(std::string text) {
    std::lock_guard lock(mutex_);
    if (finished_) return;
    if (!attached_) {
        pending_.push_back(std::move(text));
        return;
    }
    if (auto sink = sink_.lock()) sink->Send(std::move(text));
}

void Watch::Finish() {
    std::lock_guard lock(mutex_);
    finished_ = true;
    if (auto sink = sink_.lock()) sink->Finish();
}

bool Watch::Gone() const {
    std::lock_guard lock(mutex_);
    // An empty weak pointer also reports expired, so without the test of attached_ a watch still
    // waiting for its stream would be removed.
    return finished_ || (attached_ && sink_.expired());
}

std::string PutEvent(std::string_view relativePath, const Json& data) {
    const Json payload = {{"path", "/" + std::string(relativePath)}, {"data", data}};
    return "event: put\ndata: " + payload.dump() + "\n\n";
}

std::string MessageEvent(const Json& message) {
    return "event: message\ndata: " + message.dump() + "\n\n";
}

std::string CancelEvent() {
    return "event: cancel\ndata: null\n\n";
}

std::optional<std::string> TreeEventFor(const TreePathText& watchedPath, const Change& change) {
    if (change.kind != ChangeKind::Value) return std::nullopt;
    // For a watch on a/b, a change at a/b/c is sent as path /c with its own value, and a change at
    // a is sent as path / with the part of its value found at b.
    if (const auto below = PathBelow(change.path, watchedPath)) {
        return PutEvent(*below, change.value);
    }
    if (const auto above = PathBelow(watchedPath, change.path)) {
        return PutEvent("", ValueAt(change.value, *above));
    }
    return std::nullopt;
}

WatchHub::WatchHub(Store& store, std::function<std::int64_t()> nowUnix)
    : store_(store), nowUnix_(std::move(nowUnix)) {}

WatchHub::~WatchHub() {
    Stop();
}

void WatchHub::Start() {
    running_ = true;
    thread_ = std::thread([this] { Follow(); });
}

void WatchHub::Stop() {
    if (!running_.exchange(false)) return;
    // Joined before the lock is taken: Follow needs that lock to end its pass, so holding it here
    // would block the join forever.
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    for (const auto& watch : watches_) watch->Finish();
    watches_.clear();
}

void WatchHub::Add(const std::shared_ptr<Watch>& watch) {
    // The feed's thread holds this lock while it dispatches, so the watch sees every batch that
    // comes after the moment it is added, and no batch only in part.
    std::lock_guard lock(mutex_);
    watches_.push_back(watch);
}

std::size_t WatchHub::Count() const {
    std::lock_guard lock(mutex_);
    return watches_.size();
}

void WatchHub::Follow() {
    Result<CommitSeq> start = store_.LatestSeq();
    CommitSeq last = start ? start.value() : 0;
    while (running_) {
        store_.WaitForChanges(last, FEED_WAIT);
        if (!running_) break;
        Result<std::vector<Change>> changes = store_.ChangesSince(last, CHANGES_PER_READ);
        if (changes && !changes.value().empty()) {
            Dispatch(changes.value());
            // A failed read leaves this as it was, so the next pass asks for the same changes
            // again.
            last = changes.value().back().seq;
        }
        CancelExpired();
    }
}

void WatchHub::Dispatch(const std::vector<Change>& changes) {
    std::lock_guard lock(mutex_);
    std::erase_if(watches_, [](const auto& watch) { return watch->Gone(); });
    for (const Change& change : changes) {
        if (change.kind == ChangeKind::Message) {
            const std::string text = MessageEvent(change.value);
            for (const auto& watch : watches_) {
                if (watch->kind() == WatchKind::Messages) watch->Deliver(text);
            }
            continue;
        }
        for (const auto& watch : watches_) {
            if (watch->kind() != WatchKind::Tree) continue;
            if (auto text = TreeEventFor(watch->path(), change)) watch->Deliver(std::move(*text));
        }
    }
}

void WatchHub::CancelExpired() {
    const std::int64_t now = nowUnix_();
    std::lock_guard lock(mutex_);
    std::erase_if(watches_, [&](const auto& watch) {
        // An expiry equal to now counts as expired. The cancel event goes before Finish, because
        // Deliver drops texts once the watch is finished.
        if (!watch->expiresUnix() || *watch->expiresUnix() > now) return watch->Gone();
        watch->Deliver(CancelEvent());
        watch->Finish();
        return true;
    });
}

}  // namespace vexlo::cloud
