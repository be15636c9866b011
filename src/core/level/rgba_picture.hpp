// A picture as plain pixels: rows from the top, four bytes a pixel (red, green, blue, alpha).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vexlo {

struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) *
                                   4;
    }
};

}  // namespace vexlo
