// The layout of a level (its platforms and their kinds) up to mirroring, rotation and shifting,
// used to tell whether two levels are the same puzzle drawn differently.
#pragma once

#include <string>

#include "core/level/level_description.hpp"

namespace vexlo {

// A text that two descriptions share exactly when some mirror or quarter turn of one board,
// shifted, gives the other: the same cells holding the same kinds of platform (start, stone,
// wood, end, teleporters paired alike). Instructions, colours, camera and lilies are left out.
std::string CanonicalLayout(const LevelDescription& levelDescription);

}  // namespace vexlo
