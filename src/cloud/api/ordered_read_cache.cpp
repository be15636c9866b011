#include "cloud/api/ordered_read_cache.hpp"

namespace vexlo::cloud {

namespace {

// Keys hold no control characters, so this names a query alone.
std::string QueryName(const OrderedQuery& query) {
    return query.path + '\n' + query.orderBy + '\n' + std::to_string(query.limit) +
           (query.from == LimitFrom::First ? "\nfirst" : "\nlast");
}

Result<std::string> ReadAnswer(Store& store, const OrderedQuery& query) {
    Result<std::vector<KeyedValue>> children = store.GetOrdered(query);
    if (!children) return Error{children.error()};
    Json list = Json::array();
    for (KeyedValue& child : children.value()) {
        list.push_back({{"key", std::move(child.key)}, {"value", std::move(child.value)}});
    }
    return list.dump();
}

}  // namespace

Result<std::string> OrderedReadCache::AnswerText(Store& store, const OrderedQuery& query) {
    // The latest commit is read before the children: a commit in between leaves the answer
    // marked older than it may be, so it is read again next time, never kept too long.
    Result<CommitSeq> latest = store.KnownLatestSeq();
    if (!latest) return ReadAnswer(store, query);
    const std::string name = QueryName(query);
    {
        std::lock_guard lock(mutex_);
        auto at = kept_.find(name);
        if (at != kept_.end() && at->second.seq == latest.value()) return *at->second.text;
    }
    Result<std::string> text = ReadAnswer(store, query);
    if (!text) return text;
    auto shared = std::make_shared<const std::string>(text.value());
    std::lock_guard lock(mutex_);
    if (kept_.size() >= MAX_KEPT && kept_.find(name) == kept_.end()) kept_.erase(kept_.begin());
    Kept& kept = kept_[name];
    // A slower reader of an older commit never replaces a newer answer.
    if (kept.text == nullptr || kept.seq <= latest.value()) kept = {latest.value(), shared};
    return text;
}

}  // namespace vexlo::cloud
