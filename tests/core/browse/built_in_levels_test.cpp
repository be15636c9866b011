/*
 * Checks the text format of the built-in level list and the feature bits stored with each level.
 * The helper builds valid lines with a matching hash code, and the tests parse them, write one
 * back, or damage one field at a time to see the exact error.
 */
#include "core/browse/built_in_levels.hpp"

#include <gtest/gtest.h>

#include "core/level/level_hash.hpp"

namespace vexlo {
namespace {

const std::string LEVEL = "QUJD";  // any base64 text: the list does not decode levels

// Fields are separated by single spaces: index, hash code, features, level string. The hash is
// computed from the string, so the line passes the hash check.
std::string Line(int index, const std::string& levelString, int features = 0) {
    return std::to_string(index) + ' ' + std::to_string(LevelHashCode(levelString)) + ' ' +
           std::to_string(features) + ' ' + levelString;
}

TEST(BuiltInLevels, ReadsLinesSkippingCommentsAndBlankLines) {
    // The second level is on the fourth line yet carries index 2: indexes count levels, not lines.
    // Its line ends in a carriage return, which must not end up in the level string.
    const std::string text =
        "# header\n" + Line(1, LEVEL, 5) + "\n\n" + Line(2, "QUJE", 15) + "\r\n# trailing comment";
    const Result<std::vector<LevelInfo>> infos = ParseLevelInfos(text);
    ASSERT_TRUE(infos) << infos.error();
    ASSERT_EQ(infos.value().size(), 2u);
    EXPECT_EQ(infos.value()[0].hashcode, LevelHashCode(LEVEL));
    EXPECT_EQ(infos.value()[0].characteristics, 5);
    EXPECT_EQ(infos.value()[1].descriptionCompressed, "QUJE");
    EXPECT_EQ(FormatLevelInfoLine(2, infos.value()[1]), Line(2, "QUJE", 15));
    EXPECT_TRUE(ParseLevelInfos("").value().empty());
}

TEST(BuiltInLevels, MalformedLinesAreNamed) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string hash = std::to_string(LevelHashCode(LEVEL));
    // Errors name the line counted from 1 and report the first problem found. The last case has a
    // well-formed hash code that simply does not belong to the string.
    const Case cases[] = {
        {Line(2, LEVEL), "line 1: index 2 where 1 was expected"},
        {Line(1, LEVEL) + "\n" + Line(1, LEVEL), "line 2: index 1 where 2 was expected"},
        {"x " + hash + " 0 " + LEVEL, "line 1: bad index 'x'"},
        {"1 12ab 0 " + LEVEL, "line 1: bad hash code '12ab'"},
        {"1 " + hash + " 16 " + LEVEL, "line 1: bad features '16', expected 0 to 15"},
        {"1 " + hash + " 0", "line 1: the level string is missing or not base64"},
        {"1 " + hash + " 0 QU JD", "line 1: the level string is missing or not base64"},
        {"1 7 0 " + LEVEL,
         "line 1: hash code 7 is not the hash of the level string (" + hash + ")"},
    };
    for (const Case& c : cases) {
        const Result<std::vector<LevelInfo>> infos = ParseLevelInfos(c.text);
        ASSERT_FALSE(infos) << c.text;
        EXPECT_EQ(infos.error(), c.error);
    }
}

TEST(BuiltInLevels, CharacteristicsFollowTheFeatureFlags) {
    LevelDescription level;
    EXPECT_EQ(CharacteristicsOf(level), 0);
    level.j = 1;
    level.f = 1;
    EXPECT_EQ(CharacteristicsOf(level),
              LevelCharacteristic::Jump | LevelCharacteristic::FallingWood);
    level.tp = 1;
    level.r = 1;
    // All four flags together give 15, the highest features value the parser accepts.
    EXPECT_EQ(CharacteristicsOf(level), 15);
}

}  // namespace
}  // namespace vexlo
