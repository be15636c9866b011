/*
 * Converts a filter byte to and from separate toggles and tests levels against it. Each feature
 * bit set in the filter permits that feature; it does not demand it.
 */
#include "core/browse/level_filter.hpp"

#include "core/browse/level_info.hpp"

namespace vexlo {

FilterToggles FilterToggles::FromFilter(std::uint8_t filter) {
    return {(filter & LevelCharacteristic::Jump) != 0,
            (filter & LevelCharacteristic::Teleport) != 0,
            (filter & LevelCharacteristic::FallingWood) != 0,
            (filter & LevelCharacteristic::Rewind) != 0,
            (filter & LevelCharacteristic::ClearedOrNot) != 0};
}

// `filter` is a by-value copy that the lambda edits in turn: 31 with only jump and rewind off
// becomes 22.
std::uint8_t FilterToggles::ApplyTo(std::uint8_t filter) const {
    const auto set = [&](bool on, std::uint8_t bit) {
        filter = static_cast<std::uint8_t>(on ? (filter | bit) : (filter & ~bit));
    };
    set(jump, LevelCharacteristic::Jump);
    set(teleport, LevelCharacteristic::Teleport);
    set(fallingWood, LevelCharacteristic::FallingWood);
    set(rewind, LevelCharacteristic::Rewind);
    set(clearedOk, LevelCharacteristic::ClearedOrNot);
    return filter;
}

bool FilterMatch(std::uint8_t characteristics, std::int32_t levelHashcode,
                 std::uint8_t currentFilter, const LevelProgress& progress) {
    // Any feature outside the filter rejects the level: characteristics 5 (jump and falling wood)
    // against filter 27 leaves 4, so it fails.
    if ((characteristics & ~currentFilter) != 0) return false;
    if (levelHashcode == 0 || (currentFilter & LevelCharacteristic::ClearedOrNot) != 0) return true;
    return !progress.IsLevelCleared(levelHashcode);
}

}  // namespace vexlo
