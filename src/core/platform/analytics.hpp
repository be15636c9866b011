// Analytics events sent by the game (sorting and filtering of community puzzles, hints, level
// start and end). The desktop build has no analytics service and writes them to the developer log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// Writes each event as one developer-log line: "analytics: level_sort sort_type=TopRated".
class LocalAnalytics final : public Analytics {
  public:
    void LogEvent(std::string_view name,
                  const std::vector<AnalyticsParameter>& parameters) override;
};

}  // namespace vexlo
