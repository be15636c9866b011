/*
 * Hashes integer lattice points into repeatable values and blends the four around a sample into
 * smooth noise; no state is kept between calls.
 */
#include "game/art/noise.hpp"

#include <glm/glm.hpp>

#include <cmath>

namespace vexlo::art {

float Hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps on overflow, so negative coordinates and large products stay well
    // defined.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float Noise(float u, float v, int cells, int seed) {
    const float x = u * static_cast<float>(cells);
    const float y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    auto corner = [&](int cx, int cy) {
        // The double modulo brings negative indices back into range: with 4 cells, -1 becomes 3
        // and 4 becomes 0, so opposite edges match.
        return Hash(((cx % cells) + cells) % cells, ((cy % cells) + cells) % cells, seed);
    };
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    return glm::mix(glm::mix(corner(x0, y0), corner(x0 + 1, y0), sx),
                    glm::mix(corner(x0, y0 + 1), corner(x0 + 1, y0 + 1), sx), sy);
}

}  // namespace vexlo::art
