// One built-in level or featured puzzle as shipped: its hash code, its features and its string.
#pragma once

#include <cstdint>
#include <string>

namespace vexlo {

// Feature flags of a level (a byte of bits); ClearedOrNot is the extra filter bit for cleared
// puzzles.
struct LevelCharacteristic {
    static constexpr std::uint8_t Jump = 1;
    static constexpr std::uint8_t Teleport = 2;
    static constexpr std::uint8_t FallingWood = 4;
    static constexpr std::uint8_t Rewind = 8;
    static constexpr std::uint8_t ClearedOrNot = 16;
};

struct LevelInfo {
    std::int32_t hashcode = 0;
    std::uint8_t characteristics = 0;
    std::string descriptionCompressed;
};

}  // namespace vexlo
