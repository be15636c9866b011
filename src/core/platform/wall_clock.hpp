// Calendar time, for timestamps in file names; game timing uses the scheduler instead.
#pragma once

#include <cstdint>

namespace vexlo {

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::int64_t NowUnixSeconds() const = 0;
};

// A clock that reads a set time; tests move it by hand.
class FixedWallClock final : public WallClock {
public:
    explicit FixedWallClock(std::int64_t unixSeconds = 0) : now(unixSeconds) {}
    std::int64_t NowUnixSeconds() const override { return now; }

    std::int64_t now;
};

}  // namespace vexlo
