/*
 * Appends each line to the log file under a mutex and flushes it at once; without an open file the
 * line goes to stderr, where the prefix is added.
 */
#include "engine/system/file_log_sink.hpp"

#include <iostream>

namespace vexlo {

FileLogSink::FileLogSink(const std::filesystem::path& path, std::string prefix, bool alsoStderr)
    : prefix_(std::move(prefix)), alsoStderr_(alsoStderr) {
    if (!path.empty()) file_.open(path, std::ios::app);
}

void FileLogSink::Write(std::string_view line) {
    std::lock_guard lock(mutex_);
    if (file_.is_open()) {
        file_ << line << '\n';
        file_.flush();
    }
    if (alsoStderr_ || !file_.is_open()) std::cerr << prefix_ << line << '\n';
}

}  // namespace vexlo
