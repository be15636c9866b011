/*
 * Rebuilds one JSON value from flat leaf rows by walking the keys of each path below the base.
 */
#include "cloud/tree/tree_leaves.hpp"

#include "cloud/tree/tree_path.hpp"

namespace vexlo::cloud {

Result<Json> AssembleTree(const std::vector<TreeLeaf>& leaves, const TreePathText& base) {
    Json tree = nullptr;
    for (const auto& [path, text] : leaves) {
        Json leaf = Json::parse(text, nullptr, false);
        if (leaf.is_discarded()) return Error{"a stored value is not JSON"};
        // A leaf at the base itself is the whole value.
        if (path == base) return leaf;
        const std::optional<std::string_view> below = PathBelow(path, base);
        if (!below) continue;
        Json* node = &tree;
        for (const std::string_view key : SplitPath(*below)) {
            // Makes way for the key: operator[] with a key throws on a scalar.
            if (!node->is_object()) *node = Json::object();
            node = &(*node)[std::string(key)];
        }
        *node = std::move(leaf);
    }
    return tree;
}

}  // namespace vexlo::cloud
