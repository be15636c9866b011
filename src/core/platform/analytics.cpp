/*
 * Joins an event's name and its name=value pairs, in the order given and without escaping, into a
 * single line for the sink or the developer log.
 */
#include "core/platform/analytics.hpp"

#include "core/platform/logs.hpp"

namespace vexlo {

void LocalAnalytics::LogEvent(std::string_view name,
                              const std::vector<AnalyticsParameter>& parameters) {
    std::string line = "analytics: ";
    line += name;
    for (const AnalyticsParameter& parameter : parameters) {
        line += ' ';
        line += parameter.name;
        line += '=';
        line += parameter.value;
    }
    if (sink_ != nullptr) {
        sink_->Write(line);
    } else {
        DeveloperLog::Log(line);
    }
}

}  // namespace vexlo
