/*
 * Keeps listeners under increasing ids and calls them from a snapshot of those ids, while a
 * subscription removes its own entry when reset.
 */
#include "core/i18n/language_change_subscription.hpp"

#include <algorithm>

namespace vexlo {

std::uint64_t LanguageChangeListeners::Add(std::function<void()> listener) {
    entries_.push_back({next_, std::move(listener)});
    return next_++;
}

void LanguageChangeListeners::Remove(std::uint64_t id) {
    std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
}

void LanguageChangeListeners::Notify() const {
    // Listeners may add or remove entries while they run, which would invalidate an iterator over
    // entries_, so only ids are kept and each is looked up anew.
    std::vector<std::uint64_t> ids;
    ids.reserve(entries_.size());
    for (const auto& entry : entries_) ids.push_back(entry.id);
    for (const std::uint64_t id : ids) {
        auto at = std::find_if(entries_.begin(), entries_.end(),
                               [id](const Entry& entry) { return entry.id == id; });
        if (at == entries_.end()) continue;
        // A copy, so that a listener may remove itself while it runs.
        const std::function<void()> listener = at->listener;
        listener();
    }
}

void LanguageChangeSubscription::Reset() {
    // Ids start at 1, so 0 marks an empty or moved-from handle.
    if (auto listeners = listeners_.lock(); listeners && id_ != 0) listeners->Remove(id_);
    listeners_.reset();
    id_ = 0;
}

}  // namespace vexlo
