// An RGBA colour with components from 0 to 1, as the views draw it.
#pragma once

namespace vexlo {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
};

}  // namespace vexlo
