// A dictionary that a writer of plain records can store: before writing, its entries are laid out
// as two parallel lists; after reading, the lists are folded back into the map.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

namespace vexlo {

template <typename TKey, typename TValue>
struct SerializableDictionary {
    std::vector<TKey> keys;             // written
    std::vector<TValue> values;         // written, parallel to keys
    std::map<TKey, TValue> dictionary;  // the live map, not written

    static SerializableDictionary New() { return {}; }

    // Lays the map out in `keys` and `values`, index by index, in the map's order.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        keys.reserve(dictionary.size());
        values.reserve(dictionary.size());
        for (const auto& [key, value] : dictionary) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    // Builds a new map from the lists (a later duplicate key replaces an earlier one), then drops
    // the lists. Lists of different lengths pair up as far as the shorter one goes.
    void OnAfterDeserialize() {
        std::map<TKey, TValue> rebuilt;
        const std::size_t count = std::min(keys.size(), values.size());
        for (std::size_t index = 0; index < count; ++index) {
            rebuilt.insert_or_assign(keys[index], std::move(values[index]));
        }
        dictionary = std::move(rebuilt);
        keys = {};
        values = {};
    }
};

}  // namespace vexlo
