/*
 * Builds the whole path of a shake from a seed, then samples it by progress. ShakeOffsets threads
 * one local generator state through every draw, so the order of the draws is part of the result.
 * ShakeOffsetAt draws nothing: it interpolates linearly between the stored points, starting from a
 * rest point the vector does not hold.
 */
#include "engine/tween/shake.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace vexlo {

std::uint64_t NextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace {

// Uniform in [-1, 1).
float Signed(std::uint64_t& state) {
    // The top 24 bits divided by 2^23 lie in [0, 2), and a float holds each exactly, so the result
    // never rounds up to 1.
    return static_cast<float>(NextRandom(state) >> 40) / static_cast<float>(1u << 23) - 1.0f;
}

glm::vec3 Masked(glm::vec3 v, glm::vec3 mask) {
    return v * mask;
}

glm::vec3 RandomDirection(std::uint64_t& state, glm::vec3 mask) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Braces evaluate left to right, which fixes the draws to x, y, z.
        const glm::vec3 v = Masked({Signed(state), Signed(state), Signed(state)}, mask);
        const float length = glm::length(v);
        if (length > 0.05f && length <= 1.0f) return v / length;
    }
    // After 16 rejected points the mask's own diagonal serves; it needs at least one axis set.
    return glm::normalize(mask);
}

}  // namespace

std::vector<glm::vec3> ShakeOffsets(const ShakeSettings& settings, std::uint64_t seed) {
    // 10 per second over 0.5 s gives 5 points, the last zero. The minimum of 2 keeps `count - 1`
    // from being zero in the fade.
    const int count =
        std::max(2, static_cast<int>(std::lround(settings.vibrato * settings.duration)));
    std::vector<glm::vec3> offsets(static_cast<std::size_t>(count), glm::vec3(0.0f));
    const glm::vec3 mask{settings.strength.x != 0 ? 1.0f : 0.0f,
                         settings.strength.y != 0 ? 1.0f : 0.0f,
                         settings.strength.z != 0 ? 1.0f : 0.0f};
    if (mask == glm::vec3(0.0f)) return offsets;

    std::uint64_t state = seed;
    const float spread = glm::radians(std::clamp(settings.randomness, 0.0f, 180.0f));
    glm::vec3 direction = RandomDirection(state, mask);
    for (int i = 0; i + 1 < count; ++i) {
        if (i > 0) {
            // Turn the opposite of the last direction by up to `randomness` toward a random side.
            const glm::vec3 back = -direction;
            glm::vec3 side = RandomDirection(state, mask);
            // Leaves only the part perpendicular to `back`; with a single free axis nothing
            // remains, hence the length check below.
            side -= back * glm::dot(side, back);
            const float angle = Signed(state) * spread;
            glm::vec3 turned = back * std::cos(angle);
            if (glm::length(side) > 1e-4f) turned += glm::normalize(side) * std::sin(angle);
            turned = Masked(turned, mask);
            direction = glm::length(turned) > 1e-4f ? glm::normalize(turned) : back;
        }
        // With 5 points the fade runs 1, 0.75, 0.5, 0.25.
        const float fade = settings.fadeOut ? 1.0f - static_cast<float>(i) / (count - 1) : 1.0f;
        offsets[static_cast<std::size_t>(i)] = direction * glm::abs(settings.strength) * fade;
    }
    return offsets;
}

glm::vec3 ShakeOffsetAt(const std::vector<glm::vec3>& offsets, float progress) {
    if (offsets.empty() || progress <= 0.0f || progress >= 1.0f) return glm::vec3(0.0f);
    // With 5 offsets, progress 0.5 gives position 2.5: halfway from offsets[1] to offsets[2].
    const float position = progress * static_cast<float>(offsets.size());
    const auto index = std::min(offsets.size() - 1, static_cast<std::size_t>(position));
    const glm::vec3 from = index == 0 ? glm::vec3(0.0f) : offsets[index - 1];
    return from + (offsets[index] - from) * (position - static_cast<float>(index));
}

}  // namespace vexlo
