// Writes per user: a bucket of 20 that refills at 20 a second.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vexlo::cloud {

class RateLimiter final {
  public:
    explicit RateLimiter(double perSecond) : perSecond_(perSecond) {}
    // Takes one write from the user's bucket; false when it is empty.
    bool Allow(const std::string& uid, std::chrono::steady_clock::time_point now);

  private:
    struct Bucket {
        double tokens = 0;
        std::chrono::steady_clock::time_point refilled;
    };
    double perSecond_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::chrono::steady_clock::time_point lastSweep_{};
};

}  // namespace vexlo::cloud
