// The main menu's framing and its background levels, without a window.
#include <gtest/gtest.h>

#include <set>

#include "core/board/run_rules.hpp"
#include "game/art/main_menu_scenery.hpp"

namespace vexlo::art {
namespace {

// Collects the cells the tobble lands on.
class Landings final : public RunEventListener {
  public:
    // The set keeps a cell once however often the run passes over it, so only the places visited
    // matter, not their order.
    void OnRunEvent(const RunEvent& event) override {
        if (event.kind == RunEventKind::Landed) cells.insert({event.x, event.z});
    }
    std::set<std::pair<int, int>> cells;
};

// The background level must run for ever over all its platforms, or the menu's tobble drowns.
TEST(MenuStageTest, EachStageLevelLoopsForEverOverAllItsPlatforms) {
    for (MainMenuScreen screen : {MainMenuScreen::Play, MainMenuScreen::Create}) {
        const LevelDescription level = MainMenuScenery::StageLevel(screen);
        ASSERT_FALSE(level.cu.empty());
        RunBoard board = RunBoard::FromDescription(level, RunRules::DEFAULT_SPEED, Page::MainMenu);
        // The instructions go on before Start, so the run meets the complete route from its first
        // step.
        for (const SimpleCubeDescriptor& cube : level.cu) {
            ASSERT_TRUE(board.PlaceInstruction(cube.p.x, cube.p.z, ToCubeInstruction(cube.i)).ok());
        }
        RunState state = RunRules::Start(board);
        Landings landings;
        EXPECT_EQ(RunRules::AdvanceToEnd(board, state, &landings), RunOutcome::Loop);
        // A Loop outcome alone is not enough: a tobble circling over only some of the platforms
        // would also loop, so each cube's cell must be among the landings.
        for (const SimpleCubeDescriptor& cube : level.cu) {
            EXPECT_TRUE(landings.cells.count({cube.p.x, cube.p.z})) << cube.p.x << "," << cube.p.z;
        }
    }
    // The Main screen has no stage, so its level is empty, matching the missing origin checked in
    // the next test.
    EXPECT_TRUE(MainMenuScenery::StageLevel(MainMenuScreen::Main).cu.empty());
}

TEST(MenuStageTest, TheTobbleRestsWhereTheMenuExpectsAndTheCameraLooksLikeTheLevels) {
    // The origin is optional, and comparing it with a plain vector fails cleanly when it is empty
    // instead of reading a missing value.
    EXPECT_EQ(MainMenuScenery::StageOrigin(MainMenuScreen::Play), glm::vec3(9.95f, 0.0f, 2.57f));
    EXPECT_EQ(MainMenuScenery::StageOrigin(MainMenuScreen::Create), glm::vec3(-9.08f, 0.0f, -2.3f));
    EXPECT_FALSE(MainMenuScenery::StageOrigin(MainMenuScreen::Main).has_value());
    const glm::vec3 f = MainMenuScenery::CameraForward();
    // The squares 0.0225, 0.7276 and 0.25 add up to about 1, so this is a unit vector; it looks
    // about 58.5 degrees below the horizontal, toward +z.
    EXPECT_NEAR(f.x, -0.150f, 0.002f);
    EXPECT_NEAR(f.y, -0.853f, 0.002f);
    EXPECT_NEAR(f.z, 0.500f, 0.002f);
    EXPECT_EQ(MainMenuScenery::CameraPosition(MainMenuScreen::Play),
              glm::vec3(10.93f, 8.36f, 0.17f));
    // Each stage shows in the lower half of its screen, in portrait and in landscape.
    for (MainMenuScreen screen : {MainMenuScreen::Play, MainMenuScreen::Create}) {
        for (float aspect : {720.0f / 1280.0f, 1280.0f / 720.0f}) {
            const PerspectiveCamera camera =
                MainMenuScenery::Camera(MainMenuScenery::CameraPosition(screen), aspect);
            // Viewport coordinates run from 0 to 1 with y growing upward, so a y between 0.15 and
            // 0.5 is the lower half, clear of the bottom edge.
            const glm::vec3 v = camera.WorldToViewportPoint(*MainMenuScenery::StageOrigin(screen));
            EXPECT_GT(v.x, 0.3f);
            EXPECT_LT(v.x, 0.7f);
            EXPECT_GT(v.y, 0.15f);
            EXPECT_LT(v.y, 0.5f);
        }
    }
    // The focus lies on the plane y = 0, the same height as the stage origins.
    const glm::vec3 focus =
        MainMenuScenery::FocusOf(MainMenuScenery::CameraPosition(MainMenuScreen::Main));
    EXPECT_NEAR(focus.y, 0.0f, 1e-5f);
    // A back sign maps to the screen it leaves, not to the one it returns to.
    EXPECT_EQ(MainMenuScenery::ScreenOf(MenuSign::BackFromCreate), MainMenuScreen::Create);
    EXPECT_EQ(MainMenuScenery::ScreenOf(MenuSign::FeaturedPuzzles), MainMenuScreen::Play);
}

TEST(MenuStageTest, PickBoxesHitWhatTheyHoldAndMissTheRest) {
    PickBox box;
    box.center = {1, 2, 3};
    const float c = std::cos(0.6f), s = std::sin(0.6f);
    // The axes are unit length and perpendicular, turned 0.6 radians about y. Each half size is
    // measured along its own axis: 1.0 along the first, 0.1 along the last.
    box.axes = {glm::vec3(c, 0, -s), glm::vec3(0, 1, 0), glm::vec3(s, 0, c)};
    box.halfSize = {1.0f, 0.5f, 0.1f};
    struct Case {
        Ray ray;
        bool hits;
    };
    // Offsets along the turned axes decide the last three: 0.9 is within the half length of 1.0,
    // 1.1 is beyond it, and 0.3 is beyond the half thickness of 0.1. A box aligned with the world
    // axes and drawn around this one would be hit by the last ray, so that case proves the
    // rotation is used.
    const Case cases[] = {
        {{{1, 10, 3}, {0, -1, 0}}, true},                        // straight down through the middle
        {{{1, 2, 3}, {0, 0, 1}}, true},                          // from inside
        {{{1, 10, 3}, {0, 1, 0}}, false},                        // pointing away
        {{{1 + 0.9f * c, 10, 3 - 0.9f * s}, {0, -1, 0}}, true},  // near the end of its long axis
        {{{1 + 1.1f * c, 10, 3 - 1.1f * s}, {0, -1, 0}}, false},  // just past it
        {{{1 + 0.3f * s, 10, 3 + 0.3f * c}, {0, -1, 0}}, false},  // beside its thin side
    };
    for (const Case& k : cases) EXPECT_EQ(box.Hit(k.ray).has_value(), k.hits);
    // Hit gives the distance along the ray to the first face: the top is at 2 + 0.5 = 2.5, and 10
    // - 2.5 = 7.5.
    EXPECT_NEAR(*box.Hit({{1, 10, 3}, {0, -1, 0}}), 7.5f, 1e-4f);
}

}  // namespace
}  // namespace vexlo::art
