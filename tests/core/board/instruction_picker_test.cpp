/*
 * Checks which buttons the instruction panel offers and what a press does. A click on a platform
 * selects it and opens its picker, a press goes through the platform's instruction, and an
 * accepted press changes the platform, hides the panel and clears the selection. PressPickerButton
 * reports whether the press was accepted, so refused presses are checked through its result and
 * the unchanged instruction. Most tests play a straight four-cell level through PlayedLevel; the
 * tutorial test wires the manager itself so that it can pass in the gates.
 */
#include "core/board/instruction_picker.hpp"

#include <gtest/gtest.h>

#include "core/tutorial/tutorial_gates.hpp"
#include "tests/core/board/played_level.hpp"

namespace vexlo::test {
namespace {

// The map is drawn with z growing upwards, so the two plain cells between S and E are (0, 1) and
// (0, 2), the ones the tests click. The flags decide whether jump and rewind are offered.
LevelDescription Line(bool jump, bool rewind) {
    LevelDescription level = MapLevel({
        "E",
        ".",
        ".",
        "S",
    });
    level.j = jump;
    level.r = rewind;
    return level;
}

// Each flag enables only its own button, on standard and featured levels alike. Created levels
// offer both even with the two flags off.
TEST(InstructionPicker, OffersJumpAndRewindByTheLevelsFlagsOrOnCreatedLevels) {
    struct Case {
        bool jump;
        bool rewind;
        Page page;
        bool jumpOffered;
        bool rewindOffered;
    };
    const std::vector<Case> cases = {
        {false, false, Page::StandardLevels, false, false},
        {true, false, Page::StandardLevels, true, false},
        {false, true, Page::FeaturedLevels, false, true},
        {false, false, Page::CreatedLevels, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jump << c.rewind << static_cast<int>(c.page));
        PlayedLevel level(Line(c.jump, c.rewind), c.page, false);
        Cube& cube = *level.At(0, 1);
        level.manager->ClickInLevel({0, 0, 1}, 0);
        const InstructionPicker& picker = cube.instruction.picker;
        // Stops the row here if the click opened nothing, since the button states below describe
        // an open panel.
        ASSERT_TRUE(picker.shown);
        EXPECT_EQ(picker[PickerButton::Jump].enabled, c.jumpOffered);
        EXPECT_EQ(picker[PickerButton::Jump].available, c.jumpOffered);
        EXPECT_EQ(picker[PickerButton::Rewind].enabled, c.rewindOffered);
        EXPECT_TRUE(picker[PickerButton::Left].enabled);

        // A greyed button does nothing; an offered one places its instruction.
        EXPECT_EQ(cube.instruction.PressPickerButton(PickerButton::Jump), c.jumpOffered);
        EXPECT_EQ(cube.instruction.instruction,
                  c.jumpOffered ? CubeInstruction::Jump : CubeInstruction::None);
    }
}

// The Remove button is decided when the panel opens, from what the platform holds then: disabled
// on the first click, enabled on the second because Up was placed in between. Removing also brings
// the instruction count back to 0.
TEST(InstructionPicker, RemoveButtonFollowsThePlatformAndEveryPressClosesThePicker) {
    PlayedLevel level(Line(false, false), Page::StandardLevels, false);
    Cube& cube = *level.At(0, 1);
    EXPECT_FALSE(cube.instruction.PressPickerButton(PickerButton::Up));  // the panel is hidden

    level.manager->ClickInLevel({0, 0, 1}, 0);
    EXPECT_FALSE(cube.instruction.picker[PickerButton::Remove].enabled);
    EXPECT_FALSE(cube.instruction.picker[PickerButton::Remove].available);
    EXPECT_TRUE(cube.instruction.PressPickerButton(PickerButton::Up));
    EXPECT_FALSE(cube.instruction.picker.shown);
    EXPECT_EQ(level.manager->SelectedCube(), nullptr);

    level.manager->ClickInLevel({0, 0, 1}, 0);
    EXPECT_TRUE(cube.instruction.picker[PickerButton::Remove].enabled);
    EXPECT_TRUE(cube.instruction.picker[PickerButton::Remove].available);
    EXPECT_TRUE(cube.instruction.PressPickerButton(PickerButton::Remove));
    EXPECT_EQ(cube.instruction.instruction, CubeInstruction::None);
    EXPECT_EQ(level.levelScreen.instructionsNumber, 0);
    EXPECT_EQ(level.manager->SelectedCube(), nullptr);
}

TEST(InstructionPicker, TutorialFocusLeavesOneButtonAndClosesTheBoardUntilItEnds) {
    TutorialGates gates;
    RecordingLevelScreen screen;
    LevelManagerSetup setup;
    // The manager receives plain pointers to the gates and the screen, so both are declared before
    // it and are destroyed after it.
    setup.gates = &gates;
    setup.levelScreen = &screen;
    setup.levelDescription = std::make_shared<LevelDescription>(Line(false, false));
    LevelManager manager(setup);
    manager.InitializeAllLevelCubesArray(true);
    Cube& cube = *manager.GetCubeAtPosition({0, 0, 1});
    manager.ClickInLevel({0, 0, 1}, 0);

    // Focus shuts things on three levels: the screen's buttons are disabled, the gates take no
    // board click, and the picker accepts only the focused button.
    cube.InstructionCanvasFocusOn(CubeInstruction::Up);
    EXPECT_EQ(screen.reports, std::vector<std::string>{"EnableButtons(false)"});
    EXPECT_EQ(gates.clickPosition, TutorialGates::NO_TAP);
    // This is the very platform whose picker is open, so not even a click on the selected cell
    // gets through.
    EXPECT_FALSE(gates.AcceptsClick({0, 0, 1}));
    EXPECT_EQ(cube.instruction.picker.focusedButton, PickerButton::Up);
    EXPECT_FALSE(cube.instruction.PressPickerButton(PickerButton::Down));
    EXPECT_EQ(cube.instruction.instruction, CubeInstruction::None);

    cube.InstructionCanvasStopFocus();
    EXPECT_EQ(screen.reports.back(), "EnableButtons(true)");
    EXPECT_FALSE(gates.RestrictsClicks());
    EXPECT_FALSE(cube.instruction.picker.focusedButton.has_value());
    // Ending the focus restores the level's own choice of buttons rather than enabling the whole
    // panel, so Jump stays off because the level's flag is off.
    EXPECT_FALSE(cube.instruction.picker[PickerButton::Jump].enabled);
    EXPECT_TRUE(cube.instruction.PressPickerButton(PickerButton::Down));
    EXPECT_EQ(cube.instruction.instruction, CubeInstruction::Down);
}

TEST(InstructionPicker, FocusOnNoneHighlightsTheRemoveButton) {
    PlayedLevel level(Line(false, false), Page::StandardLevels, false);
    Cube& cube = *level.At(0, 2);
    // The platform needs an instruction before the click, otherwise the panel would open with
    // Remove disabled and the press below would be refused.
    cube.instruction.SetLeftInstruction();
    level.manager->ClickInLevel({0, 0, 2}, 0);
    cube.InstructionCanvasFocusOn(CubeInstruction::None);
    EXPECT_EQ(cube.instruction.picker.focusedButton, PickerButton::Remove);
    EXPECT_TRUE(cube.instruction.PressPickerButton(PickerButton::Remove));
    EXPECT_EQ(cube.instruction.instruction, CubeInstruction::None);
}

}  // namespace
}  // namespace vexlo::test
