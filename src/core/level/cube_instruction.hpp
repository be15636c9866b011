// The instruction a platform holds, as stored in level strings and saved solutions.
#pragma once

#include <cstdint>

namespace vexlo {

enum class CubeInstruction : std::int32_t {
    None = 0,
    Up = 1,
    Down = 2,
    Right = 3,
    Left = 4,
    Jump = 5,
    Rewind = 6,
};

// Values outside 0..6 come only from malformed data; the game treats them as None.
inline CubeInstruction ToCubeInstruction(std::int32_t value) {
    return value >= 0 && value <= 6 ? static_cast<CubeInstruction>(value) : CubeInstruction::None;
}

inline std::int32_t ToInt(CubeInstruction instruction) {
    return static_cast<std::int32_t>(instruction);
}

}  // namespace vexlo
