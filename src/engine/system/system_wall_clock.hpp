// The calendar clock of the machine.
#pragma once

#include "core/platform/wall_clock.hpp"

namespace vexlo {

class SystemWallClock final : public WallClock {
public:
    std::int64_t NowUnixSeconds() const override;
};

}  // namespace vexlo
