/*
 * Checks that a level string is picked out of pasted text, whatever surrounds it, and that text
 * without a complete one gives nothing.
 */
#include "core/level/level_string_search.hpp"

#include <gtest/gtest.h>

#include "core/browse/built_in_levels.hpp"

namespace vexlo {
namespace {

TEST(LevelStringSearch, FindsTheLevelInWhatAPlayerPastes) {
    const std::string level = StandardLevelsInfos()[3].descriptionCompressed;
    // The string cut by eight characters must give no result, not a shortened one, and the long
    // run of letters and digits in the address must not pass for a level. In the last case the
    // spaces alone fill the limit, so adding the level exceeds it.
    const struct {
        const char* name;
        std::string text;
        std::optional<std::string> found;
    } cases[] = {
        {"alone", level, level},
        {"with a line break", level + "\n", level},
        {"in the share message", "Try this level on Vexlo!\nPlay on Android and iOS!\n" + level,
         level},
        {"quoted", "\"" + level + "\".", level},
        {"cut short", level.substr(0, level.size() - 8), std::nullopt},
        {"web address", "https://vexlo.game/levels?id=12345678901234567890", std::nullopt},
        {"empty", "", std::nullopt},
        {"too long to search", std::string(MAX_SEARCHED_TEXT, ' ') + level, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindLevelString(c.text), c.found);
    }
}

}  // namespace
}  // namespace vexlo
