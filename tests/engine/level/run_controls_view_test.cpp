// The speed and step buttons on the level screen: where they rest in portrait and landscape (clear
// of every other control, a little apart from the start button, over no framed platform), and how
// they show the run controls and hand presses back.
#include "game/ui/level/run_controls_view.hpp"

#include <gtest/gtest.h>

#include "core/input/camera_controller.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/core/ui/level/level_screen_fixture.hpp"
#include "tests/engine/tween/tween_clock.hpp"

namespace vexlo::test {
namespace {

using E = LevelUiElement;

struct ControlsOnScreen {
    explicit ControlsOnScreen(glm::vec2 window) : level(Framed(LevelOne())) {
        // A landscape window lays the screen out on a landscape reference, as the game scene does.
        if (window.x > window.y) {
            canvas.referenceResolution = {ui::REFERENCE_RESOLUTION.y, ui::REFERENCE_RESOLUTION.x};
        }
        ui.SetWindowSize(window);
        ui.Layout();
        const ScreenOrientation orientation = LevelScreenWidgets::OrientationFor(canvas.size());
        widgets.ApplyLayout(orientation, canvas.size());
        view.ApplyLayout(orientation);
        level.Open();
        view.Attach(level.scene->Controls());
    }
    void Frames(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += LevelScreen::FRAME) {
            level.Frames(LevelScreen::FRAME);
            view.Update();
            clock.Frame(LevelScreen::FRAME);
        }
        ui.Layout();
    }
    // Where an element of the screen rests, in window pixels.
    ui::Rect Resting(E element) {
        ui::Widget& widget = *widgets.WidgetOf(element);
        const glm::vec2 now = widget.rect.anchoredPosition;
        widget.rect.anchoredPosition = widgets.NormalPosition(element);
        ui.Layout();
        const ui::Rect rect = widget.WindowRect();
        widget.rect.anchoredPosition = now;
        ui.Layout();
        return rect;
    }

    LevelScreen level;
    ui::UiSystem ui;
    ui::Canvas& canvas = ui.AddCanvas("levelScreen");
    TweenEngine tweens;
    LevelScreenWidgets widgets{canvas, nullptr, tweens};
    RunControlsView view{canvas, nullptr, tweens, nullptr};
    testing::TweenClock clock{tweens};
};

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    return !a.Intersect(b).empty();
}

ui::Rect Grown(const ui::Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

TEST(RunControlsView, RestBesideTheRunsButtonsClearOfEveryControlAndOfTheBoard) {
    constexpr float START_GAP = 8.0f;  // pixels left around the start button for a tutorial's hand
    for (const glm::vec2 window :
         {glm::vec2(720, 1280), glm::vec2(1280, 720), glm::vec2(540, 960), glm::vec2(1920, 1080)}) {
        SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
        ControlsOnScreen screen(window);
        screen.level.Ui().StartLevel();
        screen.Frames(0.5);
        ASSERT_TRUE(screen.view.speedButton.activeSelf());
        ASSERT_TRUE(screen.view.stepButton.activeSelf());
        const ui::Rect speed = screen.view.speedButton.WindowRect();
        const ui::Rect step = screen.view.stepButton.WindowRect();
        const ui::Rect whole{0, 0, window.x, window.y};
        EXPECT_FALSE(Overlap(speed, step));
        for (const ui::Rect& control : {speed, step}) {
            EXPECT_EQ(control.Intersect(whole), control) << "on screen";
            for (const E other : {E::StartButton, E::BackButton, E::ClearButton, E::HintsButton,
                                  E::LevelTitle, E::LevelCreator}) {
                EXPECT_FALSE(Overlap(control, screen.Resting(other))) << static_cast<int>(other);
            }
            EXPECT_FALSE(Overlap(control, Grown(screen.Resting(E::StartButton), START_GAP)));
            EXPECT_FALSE(control.Contains(window * 0.5f)) << "the board's middle";
            // The camera frames no platform under them.
            const float aspect = window.x / window.y;
            for (const glm::vec2 corner :
                 {glm::vec2(control.x, control.y), glm::vec2(control.x + control.width, control.y),
                  glm::vec2(control.x, control.y + control.height),
                  glm::vec2(control.x + control.width, control.y + control.height)}) {
                const Vector3 viewport{corner.x / window.x, 1.0f - corner.y / window.y, 1.0f};
                EXPECT_FALSE(CameraController::IsClearOfTheBars(viewport, aspect))
                    << corner.x << ", " << corner.y;
            }
        }
    }
}

TEST(RunControlsView, ShowsTheControlsAndHandsPressesBack) {
    ControlsOnScreen screen({720, 1280});
    RunControlsView& view = screen.view;
    EXPECT_TRUE(view.stepButton.activeSelf());
    EXPECT_TRUE(view.stepButton.pressable());
    EXPECT_FALSE(view.speedButton.activeSelf()) << "no speed to choose while planning";

    view.stepButton.onClick();
    ASSERT_TRUE(screen.level.Level().levelStarted);
    EXPECT_TRUE(view.speedButton.activeSelf()) << "sliding in";
    screen.Frames(RunControlsView::SLIDE_DURATION);
    EXPECT_TRUE(view.speedButton.pressable());
    EXPECT_EQ(view.speedText.text, "1×");
    view.speedButton.onClick();
    EXPECT_EQ(view.speedText.text, "2×");
    EXPECT_EQ(screen.level.scene->Controls().Speed(), 2);

    // Stepped to its end in the water: both leave, and take no presses on the way.
    for (int k = 0; k < 10 && screen.level.Level().GetPlayerMove().State().IsRunning(); ++k) {
        view.stepButton.onClick();
        screen.Frames(0.3);
    }
    ASSERT_EQ(screen.level.Level().GetPlayerMove().Outcome(), RunOutcome::InWater);
    EXPECT_FALSE(view.speedButton.pressable());
    EXPECT_FALSE(view.stepButton.pressable());
    screen.Frames(RunControlsView::SLIDE_DURATION);
    EXPECT_FALSE(view.speedButton.activeSelf());
    EXPECT_FALSE(view.stepButton.activeSelf());
}

}  // namespace
}  // namespace vexlo::test
