// One level: the record behind every level string. Field names are the JSON keys, and their
// declaration order is the order in which the JSON writer emits them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/level/cube_instruction.hpp"

namespace vexlo {

struct IntVector3 {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    friend bool operator==(const IntVector3&, const IntVector3&) = default;
};

// Smallest and largest cell coordinates over the platforms and the origin.
struct LevelBounds {
    std::int32_t mx = 0;
    std::int32_t mz = 0;
    std::int32_t Mx = 0;
    std::int32_t Mz = 0;

    friend bool operator==(const LevelBounds&, const LevelBounds&) = default;
};

// One listed platform (the start platform at the origin is never listed).
struct SimpleCubeDescriptor {
    IntVector3 p;        // cell (y is 0)
    std::uint8_t e = 0;  // 1 for the end platform
    std::uint8_t f = 0;  // 1 for a falling (wooden) platform
    std::int32_t i = 0;  // CubeInstruction; always None on a teleporter
    IntVector3 d;        // a teleporter's partner cell; (0, 0, 0) on any other platform
    IntVector3 c;        // a teleporter pair's colour, red, green, blue x100

    friend bool operator==(const SimpleCubeDescriptor&, const SimpleCubeDescriptor&) = default;
};

struct LevelDescription {
    std::uint8_t i = 0;  // 1 when the instructions in cu are a proven solution
    std::string t = "untitled";
    std::string a = "anonymous";
    std::uint8_t tp = 0;  // some platform is a teleporter
    std::uint8_t f = 0;   // some platform falls
    std::uint8_t j = 0;   // the solution uses Jump
    std::uint8_t r = 0;   // the solution uses Rewind
    std::int32_t d = 0;   // camera distance x100
    IntVector3 p;         // camera start position x100
    IntVector3 c;         // level-area centre x100
    std::int32_t ra = 0;  // level-area radius x100
    LevelBounds b;
    IntVector3 s;  // small water lily x100
    IntVector3 l;  // large water lily x100
    std::vector<SimpleCubeDescriptor> cu;

    // Same level: every field but the bounds; texts compared exactly.
    bool IsSameAs(const LevelDescription& other) const;
    bool HasInstruction(CubeInstruction instruction) const;
    bool HasTeleport() const;
    bool HasFallingWood() const;
};

}  // namespace vexlo
