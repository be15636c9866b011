/*
 * Tests where the level screen's widgets rest and how its animations move, turn and scale them.
 * Screen lays out a canvas for a window size, Play hands one animation to the widgets, and the
 * clock runs the shared tween engine to a chosen time. Anchored positions can be read straight
 * after a clock run, while window rectangles need a new ui.Layout() first.
 */
#include "game/ui/level/level_screen_widgets.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/ui/ui_system.hpp"
#include "tests/engine/tween/tween_clock.hpp"

namespace vexlo::test {
namespace {

using E = LevelUiElement;

// A level screen without a level. The order of the members matters: the canvas comes from ui, the
// widgets take the canvas and the tweens, and the clock takes the tweens, so each must be declared
// after what it uses.
struct Screen {
    // A landscape window lays the screen out on a landscape reference, as the game scene does.
    explicit Screen(glm::vec2 window) {
        if (window.x > window.y) {
            canvas.referenceResolution = {ui::REFERENCE_RESOLUTION.y, ui::REFERENCE_RESOLUTION.x};
        }
        ui.SetWindowSize(window);
        // ApplyLayout below is given the canvas size that results from this pass; the second pass
        // then turns the new anchors into window rectangles.
        ui.Layout();
        widgets.ApplyLayout(LevelScreenWidgets::OrientationFor(canvas.size()), canvas.size());
        ui.Layout();
    }
    // The window rectangle of an element at rest (none: the count badge); the middle button
    // rests risen above the start button.
    ui::Rect RestingRect(std::optional<E> element) {
        // The badge has no LevelUiElement of its own and is reached as the parent of the count's
        // text. It is measured where it stands, so it must not have been slid away before.
        ui::Widget& widget = element ? *widgets.WidgetOf(*element)
                                     : *widgets.instructionsNumberText.parent();
        // The widget is moved to its resting place only for the measurement and put back
        // afterwards, so elements can be measured in any order whatever animation they are in.
        const glm::vec2 saved = widget.rect.anchoredPosition;
        if (element) {
            widget.rect.anchoredPosition = widgets.NormalPosition(*element);
            if (*element == E::NextButton) {
                widget.rect.anchoredPosition.y += LevelScreenWidgets::MIDDLE_BUTTON_RISE;
            }
        }
        ui.Layout();
        const ui::Rect rect = widget.WindowRect();
        widget.rect.anchoredPosition = saved;
        ui.Layout();
        return rect;
    }
    // Takes the duration before the delay, while the animation itself lists the delay first.
    // Play(SlideIn, BackButton, Bottom, 1.0, 0.3) is a one second slide that starts after 0.3
    // seconds.
    void Play(UiAnimationKind kind, E element, AppearFrom from = AppearFrom::Left,
              double duration = 0, double delay = 0, UiEase ease = UiEase::OutSine) {
        widgets.Play({kind, element, 0, from, delay, duration, ease});
    }

    ui::UiSystem ui;
    ui::Canvas& canvas = ui.AddCanvas("levelScreen");
    TweenEngine tweens;
    LevelScreenWidgets widgets{canvas, nullptr, tweens};
    testing::TweenClock clock{tweens};
};

bool Overlap(const ui::Rect& a, const ui::Rect& b) { return !a.Intersect(b).empty(); }

TEST(LevelScreenWidgets, NothingOverlapsInAnyStateInPortraitOrLandscape) {
    // Left empty, which RestingRect reads as the count's badge.
    const std::optional<E> badge;
    // What each state of the screen shows together: planning, failed, cleared.
    const std::vector<std::vector<std::optional<E>>> states = {
        {E::LevelTitle, E::LevelCreator, badge, E::HintsButton, E::BackButton, E::StartButton,
         E::ClearButton},
        {E::LevelTitle, E::LevelCreator, badge, E::RetryButton, E::LevelFailedText},
        {E::LevelTitle, E::LevelCreator, badge, E::RetryButton, E::NextButton,
         E::LevelClearedText},
    };
    for (const glm::vec2 window : {glm::vec2(720, 1280), glm::vec2(1280, 720), glm::vec2(540, 960),
                                   glm::vec2(1920, 1080)}) {
        SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
        Screen screen(window);
        const ui::Rect whole{0, 0, window.x, window.y};
        for (const auto& state : states) {
            for (std::size_t a = 0; a < state.size(); ++a) {
                const ui::Rect ra = screen.RestingRect(state[a]);
                // The part inside the window equals the whole rectangle only if nothing sticks
                // out.
                EXPECT_EQ(ra.Intersect(whole), ra) << a << " off screen";
                // Starting after a compares each pair once, 21 pairs for the seven planning
                // elements. A failure prints indexes into the state's list: in the planning state,
                // 2 and 3 are the badge and the hints button.
                for (std::size_t b = a + 1; b < state.size(); ++b) {
                    EXPECT_FALSE(Overlap(ra, screen.RestingRect(state[b])))
                        << a << " overlaps " << b;
                }
            }
        }
    }
}

TEST(LevelScreenWidgets, MessagesWaitOffScreenOnEveryWindow) {
    // The last window is far wider than the others, so a parking distance that only suits common
    // shapes would leave the text in view.
    for (const glm::vec2 window : {glm::vec2(720, 1280), glm::vec2(1280, 720), glm::vec2(2400, 720)}) {
        SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
        Screen screen(window);
        for (const E message : {E::LevelFailedText, E::LevelClearedText}) {
            // Parking takes effect at once; no clock frame is run, only the layout that refreshes
            // the rectangle.
            screen.Play(UiAnimationKind::TextOffScreen, message);
            screen.ui.Layout();
            const ui::Rect rect = screen.widgets.WidgetOf(message)->WindowRect();
            EXPECT_TRUE(rect.Intersect({0, 0, window.x, window.y}).empty());
        }
    }
}

TEST(LevelScreenWidgets, SlidesEndAtTheRestingPlaceOrAwayFromIt) {
    Screen screen({720, 1280});
    LevelScreenWidgets& widgets = screen.widgets;
    const glm::vec2 below{0, -LevelScreenWidgets::SLIDE_OFFSET};
    screen.Play(UiAnimationKind::SlideIn, E::BackButton, AppearFrom::Bottom, 1.0, 0.3);
    // The widget must jump to its starting place when the slide is ordered, not when the delay
    // ends, or it would show at rest for 0.3 seconds first.
    EXPECT_EQ(widgets.backButton.rect.anchoredPosition, widgets.NormalPosition(E::BackButton) + below);
    // RunUntil takes a moment on the clock, not a step. The slide lasts from 0.3 to 1.3, so 0.8 is
    // its middle and 1.3 its end.
    screen.clock.RunUntil(0.3 + 0.5);
    EXPECT_NE(widgets.backButton.rect.anchoredPosition, widgets.NormalPosition(E::BackButton));
    screen.clock.RunUntil(0.3 + 1.0);
    EXPECT_EQ(widgets.backButton.rect.anchoredPosition, widgets.NormalPosition(E::BackButton));

    // The title brings the count's badge with it.
    ui::Widget& badge = *widgets.instructionsNumberText.parent();
    // NormalPosition knows only elements, so the badge's resting place is remembered before the
    // title takes it along.
    const glm::vec2 badgeRest = badge.rect.anchoredPosition;
    screen.Play(UiAnimationKind::SlideOut, E::LevelTitle, AppearFrom::Top, 0.3);
    screen.Play(UiAnimationKind::SlideOut, E::HintsButton, AppearFrom::Top, 0.3);
    screen.clock.RunUntil(screen.clock.now() + 0.3);
    const glm::vec2 above{0, LevelScreenWidgets::SLIDE_OFFSET};
    EXPECT_EQ(widgets.hintsButton.rect.anchoredPosition, widgets.NormalPosition(E::HintsButton) + above);
    EXPECT_EQ(badge.rect.anchoredPosition, badgeRest + above);
    // A new layout keeps an element that is away, away.
    widgets.ApplyLayout(ScreenOrientation::Landscape, {1920, 1080});
    // NormalPosition now gives the landscape place, so the button has moved with the layout and
    // kept its offset from it.
    EXPECT_EQ(widgets.hintsButton.rect.anchoredPosition, widgets.NormalPosition(E::HintsButton) + above);

    // Editor elements have no widget here and are skipped.
    screen.Play(UiAnimationKind::SlideIn, E::NewCubeButton, AppearFrom::Left, 1.0);
    EXPECT_EQ(widgets.WidgetOf(E::NewCubeButton), nullptr);
}

TEST(LevelScreenWidgets, StartTurnsEdgeOnAndRetryTurnsBackToFaceThePlayer) {
    Screen screen({720, 1280});
    LevelScreenWidgets& widgets = screen.widgets;
    // The 0.3 seconds count for each half: the start face turns from 0 to 90 until 0.3, then the
    // retry face from -90 to 0 until 0.6. The samples at 0.15 and 0.45 are the middles of the
    // halves, and 0.65 lies just past the end.
    screen.Play(UiAnimationKind::FlipStartToRetry, E::StartButton, AppearFrom::Left, 0.3);
    // The retry face waits edge-on until the start face has turned away.
    EXPECT_EQ(widgets.retryButton.rect.localEulerAngles.y, -90.0f);
    screen.clock.RunUntil(0.15);
    EXPECT_GT(widgets.startButton.rect.localEulerAngles.y, 0.0f);
    EXPECT_LT(widgets.startButton.rect.localEulerAngles.y, 90.0f);
    screen.clock.RunUntil(0.45);
    EXPECT_GT(widgets.retryButton.rect.localEulerAngles.y, -90.0f);
    EXPECT_LT(widgets.retryButton.rect.localEulerAngles.y, 0.0f);
    screen.clock.RunUntil(0.65);
    EXPECT_EQ(widgets.retryButton.rect.localEulerAngles.y, 0.0f);
    // The start face must not be left at 90, or it would be edge-on when it is shown again.
    EXPECT_EQ(widgets.startButton.rect.localEulerAngles.y, 0.0f);
}

TEST(LevelScreenWidgets, TheMiddleButtonRisesGrowingAndGoesBackShrinking) {
    Screen screen({720, 1280});
    LevelScreenWidgets& widgets = screen.widgets;
    // Every position in this test is measured from the start button's place, including those of
    // the next and second back buttons.
    const glm::vec2 start = widgets.NormalPosition(E::StartButton);
    screen.Play(UiAnimationKind::MiddleButtonShow, E::NextButton, AppearFrom::Bottom, 0.5, 1.0);
    // The scale drops to zero when the animation is ordered, so the button stays unseen during the
    // one second delay.
    EXPECT_EQ(widgets.nextButton.rect.localScale, glm::vec3(0.0f));
    screen.clock.RunUntil(1.0 + 0.5);
    EXPECT_EQ(widgets.nextButton.rect.anchoredPosition,
              start + glm::vec2(0, LevelScreenWidgets::MIDDLE_BUTTON_RISE));
    EXPECT_EQ(widgets.nextButton.rect.localScale, glm::vec3(1.0f));

    screen.Play(UiAnimationKind::MiddleButtonHide, E::NextButton, AppearFrom::Bottom, 0.5);
    screen.clock.RunUntil(screen.clock.now() + 0.5);
    EXPECT_EQ(widgets.nextButton.rect.anchoredPosition, start);
    EXPECT_EQ(widgets.nextButton.rect.localScale, glm::vec3(0.0f));

    // This button was never shown here, yet leaving must still end a full slide below the start
    // button's place.
    screen.Play(UiAnimationKind::MiddleButtonLeave, E::BackButton2, AppearFrom::Bottom, 1.0);
    screen.clock.RunUntil(screen.clock.now() + 1.0);
    EXPECT_EQ(widgets.backButton2.rect.anchoredPosition,
              start - glm::vec2(0, LevelScreenWidgets::SLIDE_OFFSET));
}

TEST(LevelScreenWidgets, TheFailureTextBouncesInAndLeavesToTheLeft) {
    Screen screen({1280, 720});
    LevelScreenWidgets& widgets = screen.widgets;
    // Parks the text first, so that it comes in from outside the window and not from its resting
    // place.
    screen.Play(UiAnimationKind::TextOffScreen, E::LevelFailedText);
    screen.Play(UiAnimationKind::TextIn, E::LevelFailedText, AppearFrom::Left, 0.5, 0,
                UiEase::OutBounce);
    screen.clock.RunUntil(0.5);
    EXPECT_EQ(widgets.levelFailedText.rect.anchoredPosition,
              widgets.NormalPosition(E::LevelFailedText));
    screen.Play(UiAnimationKind::TextOut, E::LevelFailedText, AppearFrom::Left, 0.5, 0,
                UiEase::InSine);
    // The way out was ordered at 0.5 and lasts 0.5, so it ends at 1.0 on the clock.
    screen.clock.RunUntil(1.0);
    screen.ui.Layout();
    EXPECT_TRUE(widgets.levelFailedText.WindowRect().Intersect({0, 0, 1280, 720}).empty());
    // An empty intersection would hold on any side of the window; this one shows that the text
    // went left.
    EXPECT_LT(widgets.levelFailedText.rect.anchoredPosition.x,
              widgets.NormalPosition(E::LevelFailedText).x);
}

}  // namespace
}  // namespace vexlo::test
