/*
 * Checks which platforms of a solution are revealed as hints, and in which order. Small helpers
 * build level descriptions in code and turn the resulting hints into short strings, so an expected
 * walk reads as one literal. The walk starts at (0, 0) heading Up, follows the instructions it
 * lands on and lists each platform once, at its first visit. The share asked for, in tenths,
 * limits how many are returned; a walk that ends or repeats itself returns fewer.
 */
#include "core/board/level_hints.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vexlo {
namespace {

struct Platform {
    int x;
    int z;
    CubeInstruction i = CubeInstruction::None;
    bool end = false;
};

// The start at (0, 0) is not listed, as the walk begins there anyway. List order is kept, which
// lets tests shuffle it to show that it does not matter.
LevelDescription Level(std::initializer_list<Platform> platforms) {
    LevelDescription level;
    level.i = 1;
    for (const Platform& p : platforms) {
        level.cu.push_back(
            {{p.x, 0, p.z}, static_cast<std::uint8_t>(p.end), 0, ToInt(p.i), {}, {}});
    }
    return level;
}

// Each end names the other as its destination and both share one colour. The two entries go to the
// end of the list, so on a level of two platforms they become cu[2] and cu[3].
void AddTeleporterPair(LevelDescription& level, IntVector3 a, IntVector3 b) {
    level.cu.push_back({a, 0, 0, 0, b, {100, 85, 31}});
    level.cu.push_back({b, 0, 0, 0, a, {100, 85, 31}});
}

// Writes x,z,instruction for each hint, joined by semicolons in the order given. No hints give an
// empty string.
std::string Format(const std::vector<HintLocation>& hints) {
    std::string text;
    for (const HintLocation& h : hints) {
        if (!text.empty()) text += ';';
        text += std::to_string(h.x) + ',' + std::to_string(h.z) + ',' + std::to_string(h.i);
    }
    return text;
}

constexpr auto U = CubeInstruction::Up;
constexpr auto D = CubeInstruction::Down;
constexpr auto R = CubeInstruction::Right;
constexpr auto L = CubeInstruction::Left;
constexpr auto J = CubeInstruction::Jump;
constexpr auto W = CubeInstruction::Rewind;

// The count is total times tenths over ten. Halves go to the even neighbour: 5 x 5 gives 2.5 and
// so 2, while 7 x 5 gives 3.5 and so 4. The rows {1, 1} and {2, 0} would round to 0 and are lifted
// to 1.
TEST(LevelHints, CountRoundsHalvesToEvenWithAMinimumOfOne) {
    struct Case {
        int total;
        int tenths;
        int count;
    };
    const Case cases[] = {{5, 5, 2},  {3, 5, 2},  {1, 1, 1}, {7, 5, 4}, {9, 5, 4},
                          {10, 3, 3}, {4, 10, 4}, {2, 0, 1}, {6, 9, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(HintsCount(c.total, c.tenths), c.count) << c.total << " x " << c.tenths;
    }
}

// A spiral with five turns: (0,1) Right, (2,1) Up, (2,3) Left, (0,3) Up, (0,4) Right to the end.
LevelDescription Spiral() {
    return Level({{0, 1, R},
                  {1, 1},
                  {2, 1, U},
                  {2, 2},
                  {2, 3, L},
                  {1, 3},
                  {0, 3, U},
                  {0, 4, R},
                  {1, 4, {}, true}});
}

TEST(LevelHints, RevealsTheFirstPlatformsAlongTheSolutionsRun) {
    struct Case {
        int tenths;
        const char* hints;
    };
    // With five instructions, one tenth is 0.5, which rounds to 0 and is lifted to 1, and seven
    // tenths is 3.5, which rounds to 4.
    const Case cases[] = {
        {1, "0,1,3"},
        {5, "0,1,3;2,1,1"},  // 2.5 rounds to 2
        {7, "0,1,3;2,1,1;2,3,4;0,3,1"},
        {10, "0,1,3;2,1,1;2,3,4;0,3,1;0,4,3"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(HintedPlatforms(Spiral(), c.tenths)), c.hints);
}

TEST(LevelHints, WalkOrderIsTheRunsOrderNotTheListOrder) {
    // Listed end first and the turns backwards; a jump skips (0,2), whose Left is never met.
    const LevelDescription level =
        Level({{2, 4, {}, true}, {2, 3, U}, {0, 3, R}, {0, 2, L}, {0, 1, J}, {1, 3}});
    // The jump on (0,1) lands on (0,3), Right leads over (1,3) to (2,3), and Up reaches the end.
    // All tenths are asked for, yet only three of the four instructions come back, because the
    // walk never meets the fourth.
    EXPECT_EQ(Format(HintedPlatforms(level, 10)), "0,1,5;0,3,3;2,3,1");
}

TEST(LevelHints, TeleporterCarriesTheWalkOnePastItsPartnerWithoutReadingIt) {
    LevelDescription level = Level({{3, 6, R}, {4, 6, {}, true}});
    // The walk enters at (0,1) heading Up, comes out at (3,4) and moves straight on to (3,5) with
    // the same heading.
    AddTeleporterPair(level, {0, 0, 1}, {3, 0, 4});
    level.cu.push_back({{3, 0, 5}, 0, 0, ToInt(U), {}, {}});
    // Reading the partner's own value would turn the walk Left at (3,4).
    level.cu[3].i = ToInt(L);
    EXPECT_EQ(Format(HintedPlatforms(level, 10)), "3,5,1;3,6,3");
}

TEST(LevelHints, RewindBacksOffThreeLandingsAndKeepsTheHeading) {
    // (0,1) Right, (1,1), (2,1) Rewind back to the start heading Right: (1,0) Up, (1,1) again,
    // (1,2) Right and the end at (2,2). The second visit of (1,1) reads nothing new.
    const LevelDescription level =
        Level({{0, 1, R}, {1, 1}, {2, 1, W}, {1, 0, U}, {1, 2, R}, {2, 2, {}, true}});
    EXPECT_EQ(Format(HintedPlatforms(level, 10)), "0,1,3;2,1,6;1,0,1;1,2,3");
    // Four instructions at five tenths make 2, so the list is cut right after the rewind.
    EXPECT_EQ(Format(HintedPlatforms(level, 5)), "0,1,3;2,1,6");
}

// Obeying Up again at (0,1) would lead back to (0,2) and the same rewind, a loop that never
// reaches (1,1).
TEST(LevelHints, RewindLandingIsNotObeyedAgain) {
    // (0,1) Up, (0,2) Right, (1,2), (2,2) Rewind back to (0,1), whose Up is not read again: the
    // walk keeps heading Right to (1,1) Right, (2,1) and the end at (3,1).
    const LevelDescription level =
        Level({{0, 1, U}, {0, 2, R}, {1, 2}, {2, 2, W}, {1, 1, R}, {2, 1}, {3, 1, {}, true}});
    EXPECT_EQ(Format(HintedPlatforms(level, 10)), "0,1,1;0,2,3;2,2,6;1,1,3");
}

// Several rows keep an instruction the walk cannot reach, so it cannot stop by having found them
// all. It has to end by itself when it leaves the board, has too few landings to rewind over, or
// goes round in circles. What was met before that point is still returned.
TEST(LevelHints, MalformedDescriptionsEndTheWalkSafely) {
    struct Case {
        const char* name;
        LevelDescription level;
        const char* hints;
    };
    LevelDescription unknownInstruction = Level({{0, 1, R}, {1, 1}, {2, 1}});
    // Written straight into the description, as a raw number that none of the named instructions
    // uses. The platform holding it is not hinted.
    unknownInstruction.cu[2].i = 9;
    const Case cases[] = {
        {"no instructions", Level({{0, 1}, {0, 2, {}, true}}), ""},
        {"solution leaves the board", Level({{0, 1, L}, {2, 2, U}}), "0,1,4"},
        {"rewind on the second landing", Level({{0, 1}, {0, 2, W}, {3, 3, U}}), "0,2,6"},
        {"unknown instruction value", unknownInstruction, "0,1,3"},
        {"rewind loop that never meets the last instruction",
         Level({{0, 1, U}, {0, 2, U}, {0, 3, W}, {4, 4, U}}), "0,1,1;0,2,1;0,3,6"},
        {"circle that never meets the last instruction",
         Level({{0, 1, R}, {1, 1, D}, {1, 0, L}, {-1, 0, U}, {-1, 1, R}, {5, 5, U}}),
         "0,1,3;1,1,2;1,0,4;-1,0,1;-1,1,3"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(HintedPlatforms(c.level, 10)), c.hints) << c.name;
}

}  // namespace
}  // namespace vexlo
