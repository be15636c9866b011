/*
 * Forges the first built-in level in several ways and checks that its claim to have a solution
 * survives only when the instructions on its platforms really clear it. ProvenSolutionClears()
 * gives the verdict on a level. DropUnprovenSolution() acts on it: it takes an unproven claim away
 * and returns true, and returns false when the claim holds or there is none to drop.
 */
#include "core/board/proven_solution.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "core/browse/built_in_levels.hpp"
#include "core/level/level_serializer.hpp"

namespace vexlo {
namespace {

// Level 1: start (0,0), platforms (0,1), (0,2) with Right, (1,2) and the end (2,2).
LevelDescription LevelOne() {
    return *LevelSerializer::Deserialize(StandardLevelsInfos().front().descriptionCompressed);
}

// Returns a reference into the level, so assigning through it changes the level. A cell without a
// platform throws, so no case can quietly change nothing.
SimpleCubeDescriptor& At(LevelDescription& level, int x, int z) {
    for (SimpleCubeDescriptor& cube : level.cu) {
        if (cube.p.x == x && cube.p.z == z) return cube;
    }
    throw std::logic_error("no platform there");
}

TEST(ProvenSolution, OnlyInstructionsThatClearTheLevelKeepTheClaim) {
    const struct {
        const char* name;
        std::function<void(LevelDescription&)> forge;
        bool clears;
    } cases[] = {
        {"as shipped", [](LevelDescription&) {}, true},
        {"instruction taken away", [](LevelDescription& l) { At(l, 0, 2).i = 0; }, false},
        {"wrong turn", [](LevelDescription& l) { At(l, 0, 2).i = 4; }, false},
        {"value no instruction has", [](LevelDescription& l) { At(l, 0, 2).i = 9; }, false},
        {"jump the level does not offer", [](LevelDescription& l) { At(l, 0, 1).i = 5; }, false},
        {"instruction on the end platform", [](LevelDescription& l) { At(l, 2, 2).i = 3; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDescription level = LevelOne();
        c.forge(level);
        // Asked first, because the next call may change the level.
        EXPECT_EQ(ProvenSolutionClears(level), c.clears);
        EXPECT_EQ(DropUnprovenSolution(level), !c.clears);
        EXPECT_EQ(level.i, c.clears ? 1 : 0);
    }
}

TEST(ProvenSolution, ALevelClaimingNoSolutionIsLeftAlone) {
    LevelDescription level = LevelOne();
    level.i = 0;
    // The same change costs the level its claim in the test above; here there is no claim, so
    // nothing is dropped.
    At(level, 0, 2).i = 0;
    EXPECT_FALSE(DropUnprovenSolution(level));
    EXPECT_EQ(level.i, 0);
}

}  // namespace
}  // namespace vexlo
