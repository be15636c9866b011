#include "game/ui/level/level_screen_widgets.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_system.hpp"
#include "tests/engine/tween/tween_clock.hpp"

namespace vexlo::test {
namespace {

using E = LevelWidget;

struct Screen {
    explicit Screen(glm::vec2 window) {
        ui.SetWindowSize(window);
        ui.Layout();
        view.ApplyLayout(LevelScreenWidgets::OrientationFor(canvas.size()), canvas.size());
        ui.Layout();
    }
    ui::Rect RestingRect(E element) {
        ui::Widget& widget = view.WidgetOf(element);
        const glm::vec2 saved = widget.rect.anchoredPosition;
        widget.rect.anchoredPosition = view.NormalPosition(element);
        if (element == E::Next) widget.rect.anchoredPosition.y += LevelScreenWidgets::MIDDLE_BUTTON_RISE;
        ui.Layout();
        const ui::Rect rect = widget.WindowRect();
        widget.rect.anchoredPosition = saved;
        ui.Layout();
        return rect;
    }

    ui::UiSystem ui;
    ui::Canvas& canvas = ui.AddCanvas("levelScreen");
    TweenEngine tweens;
    LevelScreenWidgets view{canvas, nullptr, tweens};
};

bool Overlap(const ui::Rect& a, const ui::Rect& b) { return !a.Intersect(b).empty(); }

TEST(LevelScreenWidgets, NothingOverlapsInAnyStateInPortraitOrLandscape) {
    // What each state of the screen shows together.
    const std::vector<std::vector<E>> states = {
        {E::LevelTitle, E::LevelCreator, E::InstructionsCount, E::Hints, E::Back, E::Start,
         E::Clear},
        {E::LevelTitle, E::LevelCreator, E::InstructionsCount, E::Retry, E::FailedText},
        {E::LevelTitle, E::LevelCreator, E::InstructionsCount, E::Retry, E::Next, E::ClearedText},
    };
    for (const glm::vec2 window : {glm::vec2(720, 1280), glm::vec2(1280, 720), glm::vec2(540, 960),
                                   glm::vec2(1920, 1080)}) {
        SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
        Screen screen(window);
        const ui::Rect whole{0, 0, window.x, window.y};
        for (const std::vector<E>& state : states) {
            for (std::size_t a = 0; a < state.size(); ++a) {
                const ui::Rect ra = screen.RestingRect(state[a]);
                EXPECT_EQ(ra.Intersect(whole), ra) << static_cast<int>(state[a]) << " off screen";
                for (std::size_t b = a + 1; b < state.size(); ++b) {
                    EXPECT_FALSE(Overlap(ra, screen.RestingRect(state[b])))
                        << static_cast<int>(state[a]) << " overlaps " << static_cast<int>(state[b]);
                }
            }
        }
    }
}

TEST(LevelScreenWidgets, MessagesWaitOffScreenOnEveryWindow) {
    for (const glm::vec2 window : {glm::vec2(720, 1280), glm::vec2(1280, 720), glm::vec2(2400, 720)}) {
        SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
        Screen screen(window);
        for (const E message : {E::FailedText, E::ClearedText}) {
            const ui::Rect rect = screen.view.WidgetOf(message).WindowRect();
            EXPECT_TRUE(rect.Intersect({0, 0, window.x, window.y}).empty());
        }
    }
}

TEST(LevelScreenWidgets, SlidesEndAtTheRestingPlaceOrAwayFromIt) {
    Screen screen({720, 1280});
    testing::TweenClock clock(screen.tweens);
    LevelScreenWidgets& view = screen.view;
    bool arrived = false;
    view.UiIntro(E::Back, AppearFrom::Bottom, 0.3f, 1.0f, [&] { arrived = true; });
    EXPECT_EQ(view.backButton.rect.anchoredPosition,
              view.NormalPosition(E::Back) - glm::vec2(0, LevelScreenWidgets::SLIDE_OFFSET));
    clock.RunUntil(0.3 + LevelScreenWidgets::UI_INTRO_DURATION - 0.05);
    EXPECT_FALSE(arrived);
    clock.RunUntil(0.3 + LevelScreenWidgets::UI_INTRO_DURATION);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(view.backButton.rect.anchoredPosition, view.NormalPosition(E::Back));

    view.UiOutro(E::Hints, AppearFrom::Top, 0.0f, 0.3f);
    clock.RunUntil(clock.now() + LevelScreenWidgets::UI_OUTRO_DURATION * 0.3f);
    EXPECT_EQ(view.hintsButton.rect.anchoredPosition,
              view.NormalPosition(E::Hints) + glm::vec2(0, LevelScreenWidgets::SLIDE_OFFSET));
    // A new layout keeps an element that is away, away.
    view.ApplyLayout(ScreenOrientation::Landscape, {3413, 1920});
    EXPECT_EQ(view.hintsButton.rect.anchoredPosition,
              view.NormalPosition(E::Hints) + glm::vec2(0, LevelScreenWidgets::SLIDE_OFFSET));
}

TEST(LevelScreenWidgets, StartFlipsIntoRetryAndTheMiddleButtonComesAndGoes) {
    Screen screen({720, 1280});
    testing::TweenClock clock(screen.tweens);
    LevelScreenWidgets& view = screen.view;
    bool flipped = false;
    view.FlipButton(E::Start, E::Retry, [&] { flipped = true; });
    clock.RunUntil(LevelScreenWidgets::FLIP_HALF_DURATION + 0.05);
    EXPECT_FALSE(view.startButton.activeSelf());
    EXPECT_TRUE(view.retryButton.activeSelf());
    EXPECT_LT(view.retryButton.rect.localEulerAngles.y, 0.0f);
    clock.RunUntil(2 * LevelScreenWidgets::FLIP_HALF_DURATION + 0.05);
    EXPECT_TRUE(flipped);
    EXPECT_EQ(view.retryButton.rect.localEulerAngles.y, 0.0f);

    const double t0 = clock.now();
    view.ShowMiddleButton(E::Next, 1.0f);
    EXPECT_TRUE(view.nextButton.pressable());
    clock.RunUntil(t0 + 1.0 + LevelScreenWidgets::MIDDLE_BUTTON_DURATION);
    EXPECT_EQ(view.nextButton.rect.anchoredPosition,
              view.NormalPosition(E::Start) + glm::vec2(0, LevelScreenWidgets::MIDDLE_BUTTON_RISE));
    EXPECT_EQ(view.nextButton.rect.localScale, glm::vec3(1.0f));

    view.HideMiddleButton(E::Next, false);
    EXPECT_FALSE(view.nextButton.pressable());
    clock.RunUntil(clock.now() + LevelScreenWidgets::MIDDLE_BUTTON_DURATION);
    EXPECT_FALSE(view.nextButton.activeSelf());
    EXPECT_EQ(view.nextButton.rect.localScale, glm::vec3(0.0f));
}

TEST(LevelScreenWidgets, TheFailureTextBouncesInAndLeavesToTheLeft) {
    Screen screen({1280, 720});
    testing::TweenClock clock(screen.tweens);
    LevelScreenWidgets& view = screen.view;
    bool landed = false;
    view.ShowLevelFailed("IN THE WATER!", [&] { landed = true; });
    clock.RunUntil(LevelScreenWidgets::MESSAGE_DURATION);
    EXPECT_TRUE(landed);
    EXPECT_EQ(view.levelFailedText.text, "IN THE WATER!");
    EXPECT_EQ(view.levelFailedText.rect.anchoredPosition, view.NormalPosition(E::FailedText));
    view.HideLevelFailed();
    clock.RunUntil(2 * LevelScreenWidgets::MESSAGE_DURATION);
    screen.ui.Layout();
    EXPECT_TRUE(view.levelFailedText.WindowRect().Intersect({0, 0, 1280, 720}).empty());
    EXPECT_LT(view.levelFailedText.rect.anchoredPosition.x, view.NormalPosition(E::FailedText).x);
}

}  // namespace
}  // namespace vexlo::test
