/*
 * Copies a list of level records into lookups once, at construction, and answers queries without
 * changing them. The strings stay in list order, repeats included, while three hash maps lead from
 * string to hash code, back again, and from string to feature byte. A free function scans a raw
 * list instead, for callers with no index.
 */
#include "core/browse/featured_levels_index.hpp"

#include <algorithm>

namespace vexlo {

FeaturedLevelsIndex::FeaturedLevelsIndex(const std::vector<LevelInfo>& featuredLevelsInfo) {
    featuredLevelsCompressed_.reserve(featuredLevelsInfo.size());
    for (const LevelInfo& info : featuredLevelsInfo) {
        featuredLevelsCompressed_.push_back(info.descriptionCompressed);
        // The first record wins when the asset lists a puzzle twice.
        featuredLevelCompressedToHashcode_.emplace(info.descriptionCompressed, info.hashcode);
        // Each map keeps the first entry for its own key: two strings sharing a hash code both
        // give that code, but the code gives back only the first string.
        featuredLevelHashcodeToCompressed_.emplace(info.hashcode, info.descriptionCompressed);
        featuredLevelCompressedToCharacteristics_.emplace(info.descriptionCompressed,
                                                          info.characteristics);
    }
}

std::optional<std::int32_t> FeaturedLevelsIndex::HashcodeOf(const std::string& levelString) const {
    const auto it = featuredLevelCompressedToHashcode_.find(levelString);
    if (it == featuredLevelCompressedToHashcode_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::uint8_t> FeaturedLevelsIndex::CharacteristicsOf(
    const std::string& levelString) const {
    const auto it = featuredLevelCompressedToCharacteristics_.find(levelString);
    if (it == featuredLevelCompressedToCharacteristics_.end()) return std::nullopt;
    return it->second;
}

// The pointer refers into the map, so it must not outlive the index.
const std::string* FeaturedLevelsIndex::CompressedOf(std::int32_t hashcode) const {
    const auto it = featuredLevelHashcodeToCompressed_.find(hashcode);
    return it == featuredLevelHashcodeToCompressed_.end() ? nullptr : &it->second;
}

bool IsFeaturedLevelHashcode(std::int32_t hashcode, const std::vector<LevelInfo>& featuredLevels) {
    return std::any_of(featuredLevels.begin(), featuredLevels.end(),
                       [&](const LevelInfo& info) { return info.hashcode == hashcode; });
}

}  // namespace vexlo
