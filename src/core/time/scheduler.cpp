/*
 * Keeps pending calls in an unsorted list and searches it for the earliest due one each time
 * Advance needs the next. One counter supplies both the handle and the order that breaks ties.
 */
#include "core/time/scheduler.hpp"

#include <algorithm>

namespace vexlo {

Scheduler::Handle Scheduler::After(double delay, std::function<void()> call, const void* owner) {
    const Handle handle = next_++;
    entries_.push_back({now_ + std::max(0.0, delay), handle, handle, owner, std::move(call)});
    return handle;
}

void Scheduler::Cancel(Handle handle) {
    std::erase_if(entries_, [&](const Entry& e) { return e.handle == handle; });
}

void Scheduler::CancelOwner(const void* owner) {
    if (owner == nullptr) return;
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner; });
}

bool Scheduler::IsPending(Handle handle) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.handle == handle; });
}

bool Scheduler::HasPending(const void* owner) const {
    return owner != nullptr &&
           std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.owner == owner; });
}

void Scheduler::Advance(double dt) {
    // Time jumps to the end of the step before any call runs. With Advance(1) from 0, a call due
    // at 0.2 that asks for a delay of 0.5 gets 1.5, not 0.7.
    now_ += std::max(0.0, dt);
    for (;;) {
        auto due = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->due > now_) continue;
            if (due == entries_.end() || it->due < due->due || (it->due == due->due && it->order < due->order)) {
                due = it;
            }
        }
        if (due == entries_.end()) return;
        // The entry is taken out before the call runs, because the call may add or cancel entries
        // and so invalidate the iterator. During its own call a handle is no longer pending.
        std::function<void()> call = std::move(due->call);
        entries_.erase(due);
        call();
    }
}

}  // namespace vexlo
