// Listeners told when the game language changes, and the handle that keeps one registered.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vexlo {

class LanguageChangeListeners final {
  public:
    struct Entry {
        std::uint64_t id;
        std::function<void()> listener;
    };
    std::uint64_t Add(std::function<void()> listener);
    void Remove(std::uint64_t id);
    // Calls every listener in the order they were added; a listener removed by an earlier one
    // during the same call is skipped, one added is first called at the next change.
    void Notify() const;
    std::size_t size() const { return entries_.size(); }

  private:
    std::vector<Entry> entries_;
    std::uint64_t next_ = 1;
};

// Move-only; the listener stays registered until the handle is reset or destroyed. The handle may
// outlive the manager it came from.
class LanguageChangeSubscription final {
  public:
    LanguageChangeSubscription() = default;
    LanguageChangeSubscription(std::weak_ptr<LanguageChangeListeners> listeners, std::uint64_t id)
        : listeners_(std::move(listeners)), id_(id) {}
    LanguageChangeSubscription(LanguageChangeSubscription&& other) noexcept
        : listeners_(std::move(other.listeners_)), id_(std::exchange(other.id_, 0)) {}
    LanguageChangeSubscription& operator=(LanguageChangeSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            listeners_ = std::move(other.listeners_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    LanguageChangeSubscription(const LanguageChangeSubscription&) = delete;
    LanguageChangeSubscription& operator=(const LanguageChangeSubscription&) = delete;
    ~LanguageChangeSubscription() { Reset(); }

    void Reset();

  private:
    std::weak_ptr<LanguageChangeListeners> listeners_;
    std::uint64_t id_ = 0;
};

}  // namespace vexlo
