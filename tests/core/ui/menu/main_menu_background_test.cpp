#include "core/ui/menu/main_menu_background.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// A ring of eight platforms round an empty middle, through the start at its left side: the
// instructions send the tobble round it for ever.
LevelDescription Ring() {
    const auto cube = [](int x, int z, CubeInstruction instruction) {
        SimpleCubeDescriptor c;
        c.p = {x, 0, z};
        c.i = ToInt(instruction);
        return c;
    };
    LevelDescription level;
    level.cu = {cube(0, 1, CubeInstruction::Right), cube(1, 1, CubeInstruction::None),
                cube(2, 1, CubeInstruction::Down),  cube(2, 0, CubeInstruction::None),
                cube(2, -1, CubeInstruction::Left), cube(1, -1, CubeInstruction::None),
                cube(0, -1, CubeInstruction::Up)};
    level.b = {0, -1, 2, 1};
    return level;
}

TEST(MainMenuBackground, StagesLayOutTheirInstructionsAndRunUntilTheMenuCloses) {
    MainMenuBackground background({{Ring()}, {Ring()}});
    background.Start();
    ASSERT_EQ(background.StageCount(), 2u);
    LevelManager& level = background.Level(0);
    const Cube* corner = level.GetCubeAtPosition({2, 0, 1});
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->instruction.instruction, CubeInstruction::Down);

    // Nothing moves before the game manager starts the runs.
    background.Update(5.0);
    EXPECT_FALSE(level.GetPlayerMove().HasStarted());

    background.StartLevel();
    std::vector<Vector3> visited;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        background.Update(1.0 / 60.0);
        visited.push_back(level.GetPlayerMove().CurrentHorizontalPosition());
    }
    EXPECT_TRUE(level.GetPlayerMove().State().IsRunning());
    EXPECT_TRUE(background.Level(1).GetPlayerMove().State().IsRunning());
    // It went round: it was at the far corner and back on the start more than once.
    const auto near = [&](Vector3 at) {
        int times = 0;
        bool inside = false;
        for (const Vector3& p : visited) {
            const bool now = (p - at).SqrMagnitude() < 0.05f;
            if (now && !inside) ++times;
            inside = now;
        }
        return times;
    };
    EXPECT_GT(near({2, 0, -1}), 2);
    EXPECT_GT(near({0, 0, 0}), 2);
    EXPECT_EQ(near({1, 0, 0}), 0);
}

}  // namespace
}  // namespace vexlo
