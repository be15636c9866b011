// The game's two diagnostic logs: the developer log (errors such as a solution that does not match
// its level) and the crash-report log (stored data that failed to decode). The platform layer
// installs sinks that write to files and stderr; tests install memory sinks; by default lines are
// dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexlo {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(std::string_view line) = 0;
};

class Logs final {
public:
    static LogSink& Developer();
    static LogSink& CrashReport();
    // Installs a sink (nullptr restores the default that drops lines); returns the previous one.
    static LogSink* SetDeveloper(LogSink* sink);
    static LogSink* SetCrashReport(LogSink* sink);
};

// Developer-log helpers with the levels the game uses.
namespace DeveloperLog {
void Log(std::string_view message);
void LogError(std::string_view message);
}  // namespace DeveloperLog

namespace CrashReportLog {
void Log(std::string_view message);
}  // namespace CrashReportLog

// Keeps every line in memory; used by tests and by tools that report lines themselves.
class MemoryLogSink final : public LogSink {
public:
    void Write(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// Installs memory sinks for the developer and crash-report logs for the lifetime of the object.
class ScopedLogCapture final {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    MemoryLogSink developer;
    MemoryLogSink crashReport;

private:
    LogSink* previousDeveloper_;
    LogSink* previousCrashReport_;
};

}  // namespace vexlo
