// What the level catalogue keeps for the whole run, so that coming back from a level shows the
// same campaign strings and the same featured order, filter and page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/browse/level_filter.hpp"
#include "core/community/sort_type.hpp"

namespace vexlo {

struct LevelsSelectionRunState {
    std::optional<std::vector<std::string>> standardLevels;  // built on the first display
    SortType featuredLevelsSortType = SortType::None;
    int featuredLevelsCurrentPage = -1;  // -1: the featured list was not shown in this run
    std::vector<std::string> currentFeaturedLevels;  // as shown, sorted and filtered
    std::vector<std::string> nonFilteredCurrentFeaturedLevels;
    std::uint8_t currentFilter = ALL_LEVELS_FILTER;
    bool puzzlesSorted = false;
    bool puzzlesFiltered = false;
};

}  // namespace vexlo
