/*
 * Sends log lines to two replaceable sinks held in pointers that are never null, because an empty
 * slot points at a sink that drops lines. The helpers look up the sink on every call, so a swap
 * takes effect from the next line. The pointers own nothing: an installed sink must outlive its
 * time in the slot.
 */
#include "core/platform/logs.hpp"

namespace vexlo {

namespace {

class DroppingSink final : public LogSink {
public:
    void Write(std::string_view) override {}
};

DroppingSink dropping;
LogSink* developerSink = &dropping;
LogSink* crashReportSink = &dropping;

// The default is reported as nullptr, so the result can be passed back later to restore whatever
// was there.
LogSink* Swap(LogSink*& slot, LogSink* sink) {
    LogSink* previous = slot;
    slot = sink != nullptr ? sink : &dropping;
    return previous == &dropping ? nullptr : previous;
}

}  // namespace

LogSink& Logs::Developer() { return *developerSink; }
LogSink& Logs::CrashReport() { return *crashReportSink; }
LogSink* Logs::SetDeveloper(LogSink* sink) { return Swap(developerSink, sink); }
LogSink* Logs::SetCrashReport(LogSink* sink) { return Swap(crashReportSink, sink); }

void DeveloperLog::Log(std::string_view message) { Logs::Developer().Write(message); }

void DeveloperLog::LogError(std::string_view message) {
    std::string line = "error: ";
    line += message;
    Logs::Developer().Write(line);
}

void CrashReportLog::Log(std::string_view message) { Logs::CrashReport().Write(message); }

ScopedLogCapture::ScopedLogCapture()
    : previousDeveloper_(Logs::SetDeveloper(&developer)),
      previousCrashReport_(Logs::SetCrashReport(&crashReport)) {}

// Nested captures must end in reverse order, or an outer sink would be put back after its own
// capture ended.
ScopedLogCapture::~ScopedLogCapture() {
    Logs::SetDeveloper(previousDeveloper_);
    Logs::SetCrashReport(previousCrashReport_);
}

}  // namespace vexlo
