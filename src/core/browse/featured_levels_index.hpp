// Lookups over the shipped featured puzzles, rebuilt each time the catalogue opens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/browse/level_info.hpp"

namespace vexlo {

class FeaturedLevelsIndex final {
  public:
    explicit FeaturedLevelsIndex(const std::vector<LevelInfo>& featuredLevelsInfo);

    // The level strings in the shipped order.
    const std::vector<std::string>& featuredLevelsCompressed() const {
        return featuredLevelsCompressed_;
    }
    std::optional<std::int32_t> HashcodeOf(const std::string& levelString) const;
    std::optional<std::uint8_t> CharacteristicsOf(const std::string& levelString) const;
    const std::string* CompressedOf(std::int32_t hashcode) const;

  private:
    std::vector<std::string> featuredLevelsCompressed_;
    std::unordered_map<std::string, std::int32_t> featuredLevelCompressedToHashcode_;
    std::unordered_map<std::int32_t, std::string> featuredLevelHashcodeToCompressed_;
    std::unordered_map<std::string, std::uint8_t> featuredLevelCompressedToCharacteristics_;
};

// True when some record of the list has that hash code.
bool IsFeaturedLevelHashcode(std::int32_t hashcode, const std::vector<LevelInfo>& featuredLevels);

}  // namespace vexlo
