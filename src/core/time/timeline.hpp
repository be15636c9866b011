// A short list of timed steps, taken in time order (steps due at the same moment in the order they
// were added). Unlike the scheduler it holds plain values and hands each step back with its exact
// due time, so a simulation can run its steps at the moment they fall due inside a frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace vexlo {

template <typename Step>
class Timeline final {
  public:
    struct Entry {
        double due;
        std::uint64_t order;
        Step step;
    };

    void Add(double due, Step step) { entries_.push_back({due, next_++, step}); }
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }

    // +infinity when nothing is pending.
    double NextDue() const {
        const auto it = Earliest();
        return it == entries_.end() ? std::numeric_limits<double>::infinity() : it->due;
    }

    // Removes and returns the earliest step; the timeline must not be empty.
    Entry PopNext() {
        const auto it = Earliest();
        Entry entry = *it;
        entries_.erase(it);
        return entry;
    }

  private:
    typename std::vector<Entry>::const_iterator Earliest() const {
        return std::min_element(entries_.begin(), entries_.end(),
                                [](const Entry& a, const Entry& b) {
                                    return a.due < b.due || (a.due == b.due && a.order < b.order);
                                });
    }

    std::vector<Entry> entries_;
    std::uint64_t next_ = 0;
};

}  // namespace vexlo
