// The camera and area fields of a shipped level, computed the same way for every level so that
// all of them are framed alike.
#pragma once

#include <cstdint>
#include <vector>

#include "core/level/level_description.hpp"

namespace vexlo {

struct LevelFraming {
    IntVector3 c;         // area centre x100
    std::int32_t ra = 0;  // area radius x100
    IntVector3 p;         // camera start position x100
    std::int32_t d = 0;   // camera distance x100
};

// The area is the hull of the start cell and the listed platforms. The camera looks at the stored
// centre from the nearest distance of at least 7.5, in hundredths, at which every platform lies
// within the start margins at the reference aspect (13 at most); `d` is that distance when it
// exceeds 7.5, else 7.5.
LevelFraming FrameLevel(const std::vector<SimpleCubeDescriptor>& cu);

}  // namespace vexlo
