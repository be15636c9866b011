// An RGBA8 picture in memory, rows from the top; what textures are made from and readbacks give.
#pragma once

#include <cstdint>
#include <vector>

namespace vexlo {

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

class Image final {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }

    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 color);
    // Mirrors the rows (GL reads the bottom row first).
    void FlipVertically();

    const std::uint8_t* data() const { return pixels_.data(); }
    std::uint8_t* data() { return pixels_.data(); }
    std::size_t byteSize() const { return pixels_.size(); }

    friend bool operator==(const Image&, const Image&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace vexlo
