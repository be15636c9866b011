/*
 * Checks the queries that tell whether a level contains teleporters, falling wood or a given
 * instruction. A few named platforms are combined into short lists, each paired with the answers
 * it must give, and one loop puts the same questions to each list. The wood and the movement
 * instructions come last in their list, so a query for them that stopped at the first platform
 * would fail.
 */
#include "core/level/level_description.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vexlo {
namespace {

TEST(LevelDescription, FeatureQueriesLookAtEveryListedPlatform) {
    // The values run cell, end mark, wood, instruction, partner cell, colour. Empty braces stand
    // for all zeros, hence no partner or no colour.
    const SimpleCubeDescriptor stone{{0, 0, 1}, 0, 0, 0, {}, {}};
    const SimpleCubeDescriptor end{{0, 0, 2}, 1, 0, 0, {}, {}};
    const SimpleCubeDescriptor woodWithJump{{1, 0, 2}, 0, 1, 5, {}, {}};
    const SimpleCubeDescriptor rewind{{-1, 0, 1}, 0, 0, 6, {}, {}};
    // Only a partner cell makes a teleporter; a colour alone does not.
    const SimpleCubeDescriptor teleporter{{2, 0, 0}, 0, 0, 0, {-3, 0, -4}, {}};
    const SimpleCubeDescriptor colourOnly{{3, 0, 0}, 0, 0, 0, {}, {100, 85, 31}};
    struct Case {
        const char* name;
        std::vector<SimpleCubeDescriptor> cu;
        bool teleport;
        bool wood;
        // An instruction of 0 counts as None, so None is found as soon as one plain platform is
        // listed, but not in an empty list.
        std::vector<CubeInstruction> instructions;  // those HasInstruction finds
    };
    const Case cases[] = {
        {"no platforms", {}, false, false, {}},
        {"plain stone and the end", {stone, end}, false, false, {CubeInstruction::None}},
        {"instructions at the end of the list",
         {stone, end, rewind, woodWithJump},
         false,
         true,
         {CubeInstruction::None, CubeInstruction::Jump, CubeInstruction::Rewind}},
        {"teleporter", {teleporter, end}, true, false, {CubeInstruction::None}},
        {"a colour without a partner", {colourOnly}, false, false, {CubeInstruction::None}},
    };
    // Asking for all seven in each case also catches an instruction that is reported although no
    // platform carries it.
    const CubeInstruction all[] = {CubeInstruction::None,  CubeInstruction::Up,
                                   CubeInstruction::Down,  CubeInstruction::Right,
                                   CubeInstruction::Left,  CubeInstruction::Jump,
                                   CubeInstruction::Rewind};
    for (const Case& c : cases) {
        LevelDescription description;
        description.cu = c.cu;
        EXPECT_EQ(description.HasTeleport(), c.teleport) << c.name;
        EXPECT_EQ(description.HasFallingWood(), c.wood) << c.name;
        for (const CubeInstruction instruction : all) {
            const bool expected = std::find(c.instructions.begin(), c.instructions.end(),
                                            instruction) != c.instructions.end();
            EXPECT_EQ(description.HasInstruction(instruction), expected)
                << c.name << ", instruction " << ToInt(instruction);
        }
    }
}

}  // namespace
}  // namespace vexlo
