// Campaign level 1 played through the whole level screen, as a player would: taps and swipes on
// the screen points of its cells, the picker, start, the run frame by frame and its outcome.
#include <gtest/gtest.h>

#include "core/browse/built_in_levels.hpp"
#include "core/level/level_serializer.hpp"
#include "tests/core/ui/level/level_screen_fixture.hpp"

namespace vexlo::test {
namespace {

using E = LevelUiElement;

// Plays the first built-in campaign level on a LevelScreen and checks the board, the interface
// state and what reached the fakes. The fixture loads the level and waits out the opening flight,
// so a test begins while the player plans. It then places the turn by tap or swipe, or leaves it
// out, and calls StartAndRun, which has to come after the instructions are placed.
LevelDescription ShippedLevel(std::size_t index) {
    const std::vector<LevelInfo>& campaign = StandardLevelsInfos();
    const Result<LevelDescription> level =
        LevelSerializer::DeserializeOrError(campaign.at(index).descriptionCompressed);
    EXPECT_TRUE(level.ok());
    // EXPECT_TRUE records a failure without leaving the function, so a failed result still needs a
    // description to return.
    return level.ok() ? level.value() : LevelDescription{};
}

constexpr std::int32_t NEXT_LEVEL = 20202;

struct LevelOnePlay : ::testing::Test {
    // Options is static because it is called while the fixture's own member is still being built.
    LevelOnePlay() : screen(ShippedLevel(0), Options()) { screen.Open(); }
    static ScreenOptions Options() {
        ScreenOptions options;
        options.nextLevel = NEXT_LEVEL;
        return options;
    }
    // A failed ASSERT ends this helper but not the test that called it.
    void StartAndRun() {
        ASSERT_TRUE(screen.Element(E::StartButton).pressable);
        screen.Ui().StartLevel();
        screen.RunToTheEnd();
    }
    LevelScreen screen;
};

TEST_F(LevelOnePlay, TapThePlatformPickRightAndStart) {
    ASSERT_EQ(screen.Ui().State(), LevelScreenState::Planning);
    // The flight ended at the stored camera and told the tutorials.
    EXPECT_EQ(screen.view.Count(LevelUiSound::LevelIntro), 1);
    // 4242 is the default hash code in ScreenOptions.
    EXPECT_EQ(screen.tutorial.levelStarts, std::vector<std::int32_t>{4242});
    screen.Tap(0, 2);
    Cube& turn = *screen.At(0, 2);
    ASSERT_EQ(screen.Level().SelectedCube(), &turn);
    // The press sets the instruction and also ends the selection, as the next two checks show.
    ASSERT_TRUE(turn.instruction.PressPickerButton(PickerButton::Right));
    EXPECT_EQ(turn.instruction.instruction, CubeInstruction::Right);
    EXPECT_EQ(screen.Level().SelectedCube(), nullptr);
    EXPECT_TRUE(screen.Element(E::ClearButton).pressable);

    StartAndRun();
    EXPECT_EQ(screen.Level().GetPlayerMove().Outcome(), RunOutcome::Cleared);
    EXPECT_EQ(screen.Ui().State(), LevelScreenState::Cleared);
    EXPECT_EQ(screen.Ui().GetLevelClearedButton(), E::NextButton);
    EXPECT_TRUE(screen.Element(E::NextButton).active);
    EXPECT_TRUE(screen.Element(E::NextButton).pressable);
    EXPECT_TRUE(screen.Ui().levelClearedShown);
    EXPECT_EQ(screen.records.cleared, 1);
    EXPECT_EQ(screen.tutorial.Parameters(GameEvent::EndOfSalto).size(), 1u);

    screen.Ui().GoToNextLevel();
    ASSERT_EQ(screen.gameFlow.loads.size(), 1u);
    EXPECT_EQ(screen.gameFlow.loads[0].first, NEXT_LEVEL);
}

TEST_F(LevelOnePlay, SwipeThePathFromTheTurnToTheEnd) {
    // Down on the turn's platform, along to its right-hand neighbour, up.
    PointerFrame down = screen.PointerAt(0, 2, true);
    // PointerAt fills in only the hold and the position; down marks the single frame in which the
    // press begins.
    down.down = true;
    screen.scene->Update(LevelScreen::FRAME, down);
    // The held pointer moves a tenth of a cell per frame, so the input sees a path from one cell
    // to the next and not a jump. The release then lands on cell (1, 2).
    for (float x = 0.1f; x <= 1.0f; x += 0.1f) {
        screen.scene->Update(LevelScreen::FRAME, screen.PointerAt(x, 2, true));
    }
    PointerFrame up = screen.PointerAt(1, 2, false);
    up.up = true;
    screen.scene->Update(LevelScreen::FRAME, up);
    EXPECT_EQ(screen.At(0, 2)->instruction.instruction, CubeInstruction::Right);
    EXPECT_EQ(screen.Level().SelectedCube(), nullptr);
    EXPECT_FALSE(screen.scene->Input().Trail().Points().empty());

    StartAndRun();
    EXPECT_EQ(screen.Ui().State(), LevelScreenState::Cleared);
    EXPECT_TRUE(screen.Element(E::NextButton).pressable);
}

TEST_F(LevelOnePlay, WithoutTheTurnItFallsAndARetryPutsItBack) {
    // No instruction is placed, yet start has to be pressable, which StartAndRun asserts.
    StartAndRun();
    EXPECT_EQ(screen.Level().GetPlayerMove().Outcome(), RunOutcome::InWater);
    EXPECT_EQ(screen.Ui().State(), LevelScreenState::Failed);
    EXPECT_EQ(screen.Ui().levelFailedTextKey, "In the water");
    screen.Frames(0.6);
    ASSERT_TRUE(screen.Element(E::RetryButton).pressable);

    screen.Ui().RetryLevel();
    screen.Frames(0.7);
    EXPECT_EQ(screen.Ui().State(), LevelScreenState::Planning);
    EXPECT_FALSE(screen.Ui().levelFailedShown);
    EXPECT_TRUE(screen.Element(E::StartButton).active);
    EXPECT_EQ(screen.Level().GetPlayerMove().Phase(), RunPhase::Standing);
    // The retry must leave no mark of the failed run on the board.
    EXPECT_FALSE(screen.At(0, 1)->steppedOn);

    // Taps reach the board again once the run is retried.
    screen.Tap(0, 2);
    EXPECT_EQ(screen.Level().SelectedCube(), screen.At(0, 2));
}

}  // namespace
}  // namespace vexlo::test
