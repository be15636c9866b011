// Analytics events sent by the game (sorting and filtering of community puzzles, hints, level
// start and end). The desktop build has no analytics service and writes them to a local log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/platform/logs.hpp"

namespace vexlo {

struct AnalyticsParameter {
    std::string name;
    std::string value;
};

class Analytics {
  public:
    virtual ~Analytics() = default;
    virtual void LogEvent(std::string_view name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
};

// Writes each event as one line, "analytics: level_sort sort_type=TopRated", to `sink` (the
// developer log when none is given).
class LocalAnalytics final : public Analytics {
  public:
    explicit LocalAnalytics(LogSink* sink = nullptr) : sink_(sink) {}
    void LogEvent(std::string_view name,
                  const std::vector<AnalyticsParameter>& parameters) override;

  private:
    LogSink* sink_;
};

}  // namespace vexlo
