// Sliders (whole-number steps, pointer positions), toggles and their notifications.
#include <gtest/gtest.h>

#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_system.hpp"

namespace vexlo::ui {
namespace {

// Each event carries the mouse's id, so a Down, the Moves after it and the Up belong to one press.
PointerEvent Pointer(PointerPhase phase, float x, float y) {
    return {phase, MOUSE_POINTER_ID, x, y};
}

TEST(Slider, ClampsAndStepsValues) {
    struct Case {
        float min, max;
        bool whole;
        float input, expected;
    };
    // With whole steps on, 2.4 becomes 2 and the limits still hold: 9 ends at 5 and -1 at 0. With
    // them off, 0.33 passes unrounded and just the limits apply, so 7 ends at 1.
    const Case cases[] = {
        {0, 5, true, 2.4f, 2}, {0, 5, true, 2.6f, 3},
        {0, 5, true, 2.5f, 2},  // halves to even
        {0, 5, true, 3.5f, 4}, {0, 5, true, -1, 0},
        {0, 5, true, 9, 5},    {0, 1, false, 0.33f, 0.33f},
        {0, 1, false, 7, 1},   {0.5f, 4.5f, true, 0.6f, 1},  // steps stay in range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " " << c.input);
        Slider slider;
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeNumbers = c.whole;
        slider.SetValue(c.input);
        EXPECT_FLOAT_EQ(slider.value(), c.expected);
    }
}

TEST(Slider, NotifiesChangesOnly) {
    Slider slider;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> seen;
    slider.onValueChanged = [&](float v) { seen.push_back(v); };
    slider.SetValue(3.2f);
    // 2.9 rounds to 3, which the slider already holds, so no second 3 is recorded.
    slider.SetValue(2.9f);
    // Passing false stores 4 without calling onValueChanged. The next line then moves from 4 to 5,
    // half of the 0 to 10 range, and that change is reported.
    slider.SetValue(4, false);
    slider.SetNormalizedValue(0.5f);
    EXPECT_EQ(seen, (std::vector<float>{3, 5}));
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);
}

TEST(Slider, PointerSetsTheValueAlongTheTrack) {
    UiSystem ui;
    ui.SetWindowSize({1080, 1920});
    Slider& slider = ui.AddCanvas("settings").Add<Slider>("volumeSlider");
    // 840 wide and 80 high: the handle's centre travels from x 160 to 920.
    slider.rect = RectTransform::Anchored({0.5f, 0.5f}, {0, 0}, {840, 80});
    // Four whole steps over 760 pixels of travel put neighbouring values 190 pixels apart.
    slider.maxValue = 4;
    slider.wholeNumbers = true;
    std::vector<float> seen;
    slider.onValueChanged = [&](float v) { seen.push_back(v); };

    // Positions before the track's start are held at the minimum. The slider is already at 0, so
    // this press adds nothing to seen.
    ui.HandleEvent(Pointer(PointerPhase::Down, 130, 960));  // left of the track's start
    EXPECT_FLOAT_EQ(slider.value(), 0);
    // x = 616 is 2.4 steps along the track and rounds to 2.
    ui.HandleEvent(Pointer(PointerPhase::Move, 160 + 190 * 2.4f, 960));
    EXPECT_FLOAT_EQ(slider.value(), 2);
    // Dragging keeps working outside the slider, up to the end.
    ui.HandleEvent(Pointer(PointerPhase::Move, 2000, 400));
    EXPECT_FLOAT_EQ(slider.value(), 4);
    ui.HandleEvent(Pointer(PointerPhase::Up, 2000, 400));
    // The release ended the drag, so this move to the position of 0 leaves the value at 4.
    ui.HandleEvent(Pointer(PointerPhase::Move, 160, 960));
    EXPECT_FLOAT_EQ(slider.value(), 4);
    EXPECT_EQ(seen, (std::vector<float>{2, 4}));

    // A press at the start of the track would give 0 if the slider still took it.
    slider.interactable = false;
    ui.HandleEvent(Pointer(PointerPhase::Down, 160, 960));
    ui.HandleEvent(Pointer(PointerPhase::Up, 160, 960));
    EXPECT_FLOAT_EQ(slider.value(), 4);
}

TEST(Toggle, FlipsOnClickAndShowsItsCheckMark) {
    UiSystem ui;
    ui.SetWindowSize({1080, 1920});
    Canvas& canvas = ui.AddCanvas("settings");
    Toggle& toggle = canvas.Add<Toggle>("soundToggle");
    toggle.rect = RectTransform::Anchored({0.5f, 0.5f}, {0, 0}, {120, 120});
    Image& check = toggle.Add<Image>("soundToggleCheckImage");
    toggle.graphic = check.handle();
    std::vector<bool> seen;
    toggle.onValueChanged = [&](bool on) { seen.push_back(on); };

    // The silent form still has to show the check mark; only the notification is left out, so seen
    // starts with the false of the first tap.
    toggle.SetIsOn(true, false);
    EXPECT_TRUE(check.activeSelf());
    ASSERT_TRUE(ui.Tap("soundToggle").ok());
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.activeSelf());
    // A tap on the check mark reaches the toggle.
    ASSERT_TRUE(ui.Tap("soundToggle").ok());
    // The tap before this one switched the toggle on again, which it must, because Tap refuses a
    // hidden widget and the check mark is hidden while the toggle is off.
    ASSERT_TRUE(ui.Tap("soundToggleCheckImage").ok());
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    // The last tap left the toggle off, so setting it off again is no change and seen stays at
    // three entries.
    toggle.SetIsOn(false);
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace vexlo::ui
