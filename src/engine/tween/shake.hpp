// The path of a shake: a zigzag of offsets around the rest position, each roughly opposite the
// last, ending back at rest. Seeded, so a shake repeats exactly.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace vexlo {

struct ShakeSettings {
    float duration = 0.5f;
    glm::vec3 strength{1.0f};  // largest offset along each axis; 0 keeps the axis still
    int vibrato = 10;          // offsets per second
    float randomness = 90;     // degrees each offset may stray from the opposite of the last
    bool fadeOut = true;       // offsets shrink to nothing toward the end
};

// The offsets the shake passes through in equal steps of time, after starting at rest; the last
// one is zero.
std::vector<glm::vec3> ShakeOffsets(const ShakeSettings& settings, std::uint64_t seed);

// The offset at `progress` (0 to 1) along the path from rest through `offsets`.
glm::vec3 ShakeOffsetAt(const std::vector<glm::vec3>& offsets, float progress);

// One step of a small, portable pseudo-random generator (SplitMix64).
std::uint64_t NextRandom(std::uint64_t& state);

}  // namespace vexlo
