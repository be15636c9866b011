// The built-in campaign the game flow walks through.
#pragma once

#include <vector>

#include "core/browse/level_info.hpp"

namespace vexlo {

const std::vector<LevelInfo>& Campaign();

}  // namespace vexlo
