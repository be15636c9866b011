// Opens many watches of one puzzle's rating score, changes it a few times through a rating mark
// and times each change's arrival at every watch.
#pragma once

// Boost 1.74's awaitable.hpp uses std::exchange without including it.
#include <utility>

#include <boost/asio/awaitable.hpp>
#include <optional>
#include <string>

#include "load_context.hpp"

namespace vexlo::cloudload {

struct WatchFigures {
    double p99Ms = 0;
    int opened = 0;
    int missed = 0;  // arrivals that never came within the round's limit
};

boost::asio::awaitable<std::optional<WatchFigures>> RunWatchPhase(LoadContext& context, int watches,
                                                                  std::string& error);

}  // namespace vexlo::cloudload
