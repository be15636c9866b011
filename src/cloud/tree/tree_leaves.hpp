// A subtree put back together from its leaf rows, as both stores keep it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cloud/store/store.hpp"

namespace vexlo::cloud {

// A leaf row: its full path and its value as stored JSON text.
using TreeLeaf = std::pair<std::string, std::string>;

// The value at `base` built from the leaves at or under it (others are skipped); null without any.
Result<Json> AssembleTree(const std::vector<TreeLeaf>& leaves, const TreePathText& base);

}  // namespace vexlo::cloud
