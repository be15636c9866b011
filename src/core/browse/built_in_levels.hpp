// The levels that ship with the game: the campaign, the featured community puzzles and the newly
// sent puzzles, read from the lists embedded at build time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/browse/level_info.hpp"
#include "core/level/level_description.hpp"
#include "core/util/result.hpp"

namespace vexlo {

// The community puzzles shipped with the game, in shipped order.
struct LevelInfosStorage {
    std::vector<LevelInfo> featuredLevelsInfo;
    std::vector<LevelInfo> newPuzzles;
};

// The campaign in play order and the shipped puzzles. Parsed once; a malformed line is written to
// the crash-report log and left out.
const std::vector<LevelInfo>& StandardLevelsInfos();
const LevelInfosStorage& ShippedLevelInfosStorage();
const std::vector<LevelInfo>& FeaturedLevelsInfos();  // ShippedLevelInfosStorage's featured list
const std::vector<LevelInfo>& NewPuzzles();           // and its new puzzles

// One list as shipped: a line per level, "INDEX HASH FEATURES LEVEL_STRING", indices counting
// from 1, the hash that of the level string and the features a LevelCharacteristic value; empty
// lines and lines starting with '#' are skipped. Fails on the first malformed line, naming it.
Result<std::vector<LevelInfo>> ParseLevelInfos(std::string_view text);

// The same line for one level, as ParseLevelInfos reads it.
std::string FormatLevelInfoLine(std::size_t index, const LevelInfo& levelInfo);

// The LevelCharacteristic bits of a description's feature flags.
std::uint8_t CharacteristicsOf(const LevelDescription& levelDescription);

}  // namespace vexlo
