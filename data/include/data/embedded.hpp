// Data files compiled into the binaries. Each is declared here and defined by a source that the
// build generates from the file in data/.
#pragma once

#include <string_view>

namespace vexlo::embedded {

// data/i18n/localization.txt: every text of the game in seven languages.
extern const std::string_view localization_table;

// data/appearance/appearance_descriptions.json: the tobble's colour packs and hat packs.
extern const std::string_view appearance_descriptions;

// data/levels/campaign.txt, featured.txt and new_puzzles.txt: the shipped levels, one line each
// ("INDEX HASH FEATURES LEVEL_STRING").
extern const std::string_view campaign_levels;
extern const std::string_view featured_levels;
extern const std::string_view new_puzzles;

// data/tutorials/tutorials.txt: the tobble's tutorials, one block per level.
extern const std::string_view tutorials;

}  // namespace vexlo::embedded
