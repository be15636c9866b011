/*
 * Drives the instruction picker through a real level: a click on a platform opens it, its buttons
 * place instructions, and a tutorial focus limits what can be pressed. The fixture replaces the
 * camera with a simple mapping from cells to window points, so a test decides where a platform
 * shows. Animations move only when the level's clock is advanced, and positions are current only
 * after an update and a layout.
 */
#include "game/ui/level/instruction_picker_view.hpp"

#include <gtest/gtest.h>

#include "engine/ui/ui_system.hpp"
#include "tests/engine/level/viewed_level.hpp"

namespace vexlo::test {
namespace {

constexpr glm::vec2 WINDOW{720, 1280};

// Level 1's board under a picker whose cells show where the test says: cell (x, z) at window
// point `origin` + (x, -z) x `spacing`.
struct PickerScreen {
    explicit PickerScreen(glm::vec2 origin, float spacing = 100.0f)
        : level(MapLevel({">.E", ".  ", "S  "})) {
        ui.SetWindowSize(WINDOW);
        level.boardView.SetPickerPresenter(&picker);
        // origin and spacing are captured by value, because the picker calls this mapping after
        // the constructor has returned.
        picker.Attach(level.manager->GetBoard(), [origin, spacing](const Vector3& p) {
            // Window y grows downward, so a larger z shows higher up: with origin (360, 800), cell
            // (0, 1) lands at (360, 700).
            return std::optional<glm::vec2>(origin + glm::vec2(p.x, -p.z) * spacing);
        });
        ui.Layout();
    }
    void Open(int x, int z) {
        // Clicks the cell as a player would, then gives the opening half a second to run before
        // the panel is placed and laid out.
        level.manager->ClickInLevel({static_cast<float>(x), 0, static_cast<float>(z)}, 0);
        level.Advance(0.5);
        picker.Update();
        ui.Layout();
    }

    // The order of these members matters: canvas refers into ui, and picker is built from canvas
    // and level.tweens, so it comes last and is destroyed first.
    ui::UiSystem ui;
    ui::Canvas& canvas = ui.AddCanvas("levelScreen");
    ViewedLevel level;
    InstructionPickerView picker{canvas, level.tweens};
};

TEST(InstructionPickerView, OpensWithTheButtonsThePickerOffersAndAPressPlacesAndCloses) {
    PickerScreen screen({360, 800});
    screen.Open(0, 1);
    InstructionPickerView& picker = screen.picker;
    ASSERT_TRUE(picker.IsOpen());
    EXPECT_TRUE(picker.panel.activeInHierarchy());
    EXPECT_TRUE(picker.ButtonOf(PickerButton::Up).pressable());
    // Level 1 offers neither Jump nor Rewind, and the platform holds nothing to remove.
    EXPECT_FALSE(picker.ButtonOf(PickerButton::Jump).pressable());
    EXPECT_FALSE(picker.ButtonOf(PickerButton::Rewind).pressable());
    EXPECT_FALSE(picker.ButtonOf(PickerButton::Remove).pressable());
    EXPECT_LT(picker.ButtonOf(PickerButton::Jump).alpha, 1.0f);

    picker.ButtonOf(PickerButton::Left).onClick();
    EXPECT_EQ(screen.level.At(0, 1).instruction.instruction, CubeInstruction::Left);
    // The picker counts as closed at once, while its panel stays active until the closing
    // animation has been advanced.
    EXPECT_FALSE(picker.IsOpen());
    screen.level.Advance(0.5);
    EXPECT_FALSE(picker.panel.activeSelf());

    // Open again: now there is something to remove.
    screen.Open(0, 1);
    EXPECT_TRUE(picker.ButtonOf(PickerButton::Remove).pressable());
}

TEST(InstructionPickerView, FloatsAboveItsPlatformOrBelowItAndStaysOnScreen) {
    struct Case {
        glm::vec2 cell;  // where the opened platform (0, 1) shows
        bool above;
    };
    const Case cases[] = {{{360, 900}, true}, {{360, 200}, false}, {{30, 700}, true}, {{700, 1250}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cell.x << "," << c.cell.y);
        // The added 100 cancels the shift of cell (0, 1), so the platform shows exactly at c.cell.
        PickerScreen screen(c.cell + glm::vec2(0, 100));
        screen.Open(0, 1);
        const ui::Rect panel = screen.picker.panel.WindowRect();
        EXPECT_GE(panel.x, 0.0f);
        EXPECT_GE(panel.y, 0.0f);
        EXPECT_LE(panel.x + panel.width, WINDOW.x);
        EXPECT_LE(panel.y + panel.height, WINDOW.y);
        // The case at y = 1250 is left out: that close to the bottom edge, only staying on screen
        // is checked.
        if (c.cell.y < WINDOW.y - 100) {
            EXPECT_EQ(panel.y + panel.height < c.cell.y, c.above);
            EXPECT_EQ(panel.y > c.cell.y, !c.above);
        }
    }
}

TEST(InstructionPickerView, ATutorialFocusPulsesOneButtonAndLeavesOnlyItPressable) {
    PickerScreen screen({360, 800});
    screen.Open(0, 1);
    screen.level.At(0, 1).InstructionCanvasFocusOn(CubeInstruction::Up);
    InstructionPickerView& picker = screen.picker;
    EXPECT_TRUE(picker.ButtonOf(PickerButton::Up).pressable());
    EXPECT_FALSE(picker.ButtonOf(PickerButton::Right).pressable());
    // One duration takes the button to its largest scale, and the second brings it back to 1.
    screen.level.Advance(InstructionPicker::FOCUS_PULSE_DURATION);
    EXPECT_NEAR(picker.ButtonOf(PickerButton::Up).rect.localScale.x,
                InstructionPicker::FOCUS_PULSE_SCALE, 0.02f);
    screen.level.Advance(InstructionPicker::FOCUS_PULSE_DURATION);
    EXPECT_NEAR(picker.ButtonOf(PickerButton::Up).rect.localScale.x, 1.0f, 0.02f);

    screen.level.At(0, 1).InstructionCanvasStopFocus();
    // Compared exactly: ending the focus resets the scale itself and doesn't leave it wherever the
    // pulse was.
    EXPECT_EQ(picker.ButtonOf(PickerButton::Up).rect.localScale, glm::vec3(1.0f));
    EXPECT_TRUE(picker.ButtonOf(PickerButton::Right).pressable());
}

}  // namespace
}  // namespace vexlo::test
