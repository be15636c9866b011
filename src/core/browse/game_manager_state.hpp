// What the game flow knows for the whole run: the page, the current level and the cache of decoded
// levels. The game manager owns one; the player data and the level screen read and update it.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "core/browse/page.hpp"
#include "core/level/level_description.hpp"

namespace vexlo {

struct GameManagerState {
    Page currentPage = Page::MainMenu;
    std::int32_t currentLevelHashCode = 0;  // 0: a new level being made in the editor
    std::shared_ptr<LevelDescription> currentLevelDescription;  // none for a new level
    std::unordered_map<std::int32_t, std::shared_ptr<LevelDescription>> levelsLoaded;
};

}  // namespace vexlo
