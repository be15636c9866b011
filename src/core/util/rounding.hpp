// Rounding of world values to whole numbers: to the nearest integer, halves to even.
#pragma once

#include <cmath>
#include <cstdint>

namespace vexlo {

inline double RoundHalfEven(double value) { return std::nearbyint(value); }

// Saturates at the int32 range so that a wild value from a bad file cannot overflow.
inline std::int32_t RoundToInt(double value) {
    const double r = std::nearbyint(value);
    if (!(r >= -2147483648.0)) return INT32_MIN;  // also catches NaN
    if (r > 2147483647.0) return INT32_MAX;
    return static_cast<std::int32_t>(r);
}

}  // namespace vexlo
