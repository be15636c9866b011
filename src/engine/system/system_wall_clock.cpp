/*
 * Reads the system clock and cuts its time since the epoch to whole seconds.
 */
#include "engine/system/system_wall_clock.hpp"

#include <chrono>

namespace vexlo {

std::int64_t SystemWallClock::NowUnixSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace vexlo
