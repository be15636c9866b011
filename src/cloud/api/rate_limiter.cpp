/*
 * Gives each user a token bucket behind one mutex: Allow refills it by the time passed, then takes
 * one token if it can.
 */
#include "cloud/api/rate_limiter.hpp"

#include <algorithm>

namespace vexlo::cloud {

bool RateLimiter::Allow(const std::string& uid, std::chrono::steady_clock::time_point now) {
    std::lock_guard lock(mutex_);
    // Full buckets are forgotten now and then, so idle users cost no memory.
    if (now - lastSweep_ > std::chrono::seconds(10)) {
        std::erase_if(buckets_, [&](const auto& entry) {
            // An empty bucket is full again after one second, so two idle seconds lose nothing.
            return now - entry.second.refilled > std::chrono::seconds(2);
        });
        lastSweep_ = now;
    }
    auto [at, added] = buckets_.try_emplace(uid, Bucket{perSecond_, now});
    Bucket& bucket = at->second;
    if (!added) {
        const double seconds = std::chrono::duration<double>(now - bucket.refilled).count();
        // At 20 a second, 4 tokens become 14 after half a second.
        bucket.tokens = std::min(perSecond_, bucket.tokens + seconds * perSecond_);
        bucket.refilled = now;
    }
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

}  // namespace vexlo::cloud
