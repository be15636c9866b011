// One whole load run: users signed in, puzzles seeded, then the watch, write and read phases in
// turn, and the server's resident memory watched all along.
#pragma once

#include <optional>
#include <string>

#include "load_options.hpp"

namespace vexlo::cloudload {

struct LoadFigures {
    std::optional<double> watchP99Ms;  // none: the phase was not run
    std::optional<double> writesPerSecond;
    std::optional<double> writeP99Ms;
    std::optional<double> readsPerSecond;
    std::optional<double> rssMib;
};

// The figures, or none with `error` saying what went wrong; stops by itself within a bounded time.
std::optional<LoadFigures> RunLoad(const LoadOptions& options, std::string& error);

// The figures as one line: "watch-p99-ms=… writes-per-s=… write-p99-ms=… reads-per-s=… rss-mib=…",
// with "-" for a figure of a phase that was not run.
std::string FormatFigures(const LoadFigures& figures);

}  // namespace vexlo::cloudload
