// Log sinks of the desktop build: each line goes to a log file in the data folder and, when
// asked, to stderr.
#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "core/platform/logs.hpp"

namespace vexlo {

class FileLogSink final : public LogSink {
public:
    // An empty path writes to stderr only.
    FileLogSink(const std::filesystem::path& path, std::string prefix, bool alsoStderr);
    void Write(std::string_view line) override;

private:
    std::mutex mutex_;
    std::ofstream file_;
    std::string prefix_;
    bool alsoStderr_;
};

}  // namespace vexlo
