// Delayed calls in game time. The game advances one scheduler per frame; each call may name an
// owner, and cancelling the owner drops every call it still has pending.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vexlo {

class Scheduler final {
public:
    using Handle = std::uint64_t;

    // Runs `call` once, `delay` seconds of game time from now (0: at the next Advance).
    Handle After(double delay, std::function<void()> call, const void* owner = nullptr);
    void Cancel(Handle handle);
    void CancelOwner(const void* owner);
    bool IsPending(Handle handle) const;
    bool HasPending(const void* owner) const;

    // Moves time forward and runs every call that has come due, earliest first (calls due at the
    // same moment run in the order they were made). A call made while advancing that is already
    // due runs in the same Advance.
    void Advance(double dt);
    double Now() const { return now_; }

private:
    struct Entry {
        double due;
        std::uint64_t order;
        Handle handle;
        const void* owner;
        std::function<void()> call;
    };
    std::vector<Entry> entries_;
    double now_ = 0;
    std::uint64_t next_ = 1;
};

}  // namespace vexlo
