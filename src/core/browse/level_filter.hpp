// The filter of the featured list: one bit per allowed feature and one for cleared puzzles.
#pragma once

#include <cstdint>

#include "core/browse/level_progress.hpp"

namespace vexlo {

inline constexpr std::uint8_t ALL_LEVELS_FILTER = 31;

// The five toggles of the filter popup, each on when its bit is set.
struct FilterToggles {
    bool jump = true;
    bool teleport = true;
    bool fallingWood = true;
    bool rewind = true;
    bool clearedOk = true;

    friend bool operator==(const FilterToggles&, const FilterToggles&) = default;

    static FilterToggles FromFilter(std::uint8_t filter);
    // Sets or clears each toggle's bit, keeping any other bits of `filter`.
    std::uint8_t ApplyTo(std::uint8_t filter) const;
};

// False when the level uses a feature whose bit is off; otherwise true for hash code 0 or when
// cleared puzzles are allowed, and else only for a level not cleared yet.
bool FilterMatch(std::uint8_t characteristics, std::int32_t levelHashcode,
                 std::uint8_t currentFilter, const LevelProgress& progress);

}  // namespace vexlo
