/*
 * Compares descriptions and answers questions about their platforms; the three Has queries scan cu
 * itself instead of the summary flags tp, f, j and r, and give false for an empty list.
 */
#include "core/level/level_description.hpp"

#include <algorithm>

namespace vexlo {

bool LevelDescription::IsSameAs(const LevelDescription& other) const {
    return i == other.i && t == other.t && a == other.a && tp == other.tp && f == other.f &&
           j == other.j && r == other.r && d == other.d && p == other.p && c == other.c &&
           ra == other.ra && s == other.s && l == other.l && cu == other.cu;
}

bool LevelDescription::HasInstruction(CubeInstruction instruction) const {
    return std::any_of(cu.begin(), cu.end(),
                       [&](const SimpleCubeDescriptor& cube) { return cube.i == ToInt(instruction); });
}

bool LevelDescription::HasTeleport() const {
    // A partner cell of (0, 0, 0) means no teleporter, which works because that cell belongs to
    // the start platform.
    return std::any_of(cu.begin(), cu.end(),
                       [](const SimpleCubeDescriptor& cube) { return cube.d != IntVector3{}; });
}

bool LevelDescription::HasFallingWood() const {
    return std::any_of(cu.begin(), cu.end(),
                       [](const SimpleCubeDescriptor& cube) { return cube.f == 1; });
}

}  // namespace vexlo
