/*
 * Tests popups and the motion helpers on simulated time, so that moments inside an animation can
 * be checked exactly. The popup fixture advances a scheduler, the tweens and the UI together in
 * small frames, and a fake audio output stamps each clip with the scheduler's time. Popups share
 * one static visibility flag, which the fixture clears before each test. The motion tests need no
 * popup and drive the tween engine alone.
 */
#include "game/ui/menu/popup_prompt.hpp"

#include <gtest/gtest.h>

#include "game/ui/menu/motion_utils.hpp"

namespace vexlo {
namespace {

// Keeps every clip with the time it was played, which lets a test check the order and spacing of
// sounds. Loops are ignored and never reported as playing.
class TimedAudio final : public AudioOutput {
  public:
    explicit TimedAudio(const Scheduler& clock) : clock_(clock) {}
    void PlayClip(SoundClip clip) override { plays.emplace_back(clock_.Now(), clip); }
    void StartLoop(SoundClip) override {}
    void StopLoop(SoundClip) override {}
    bool IsLoopPlaying(SoundClip) const override { return false; }
    int Count(SoundClip clip) const {
        int n = 0;
        for (const auto& [time, played] : plays) n += played == clip ? 1 : 0;
        return n;
    }
    std::vector<double> TimesOf(SoundClip clip) const {
        std::vector<double> times;
        for (const auto& [time, played] : plays) {
            if (played == clip) times.push_back(time);
        }
        return times;
    }
    std::vector<std::pair<double, SoundClip>> plays;

  private:
    // Held by reference, so the scheduler must outlive this object. The fixture ensures it by
    // declaring the scheduler first.
    const Scheduler& clock_;
};

class PopupTest : public ::testing::Test {
  protected:
    PopupTest() {
        ui.SetWindowSize({1080.0f, 1920.0f});
        // The flag is static and outlives a test, so a popup left open by an earlier one would
        // otherwise be seen here.
        PopupPrompt::IsPopupVisible = false;
    }
    PopupPrompt::Services Services() { return {ui, tweens, sounds}; }
    void Frame(float dt = 0.01f) {
        // The clock moves before the tweens do, so a sound started by a tween in this frame is
        // stamped with the end of the frame.
        scheduler.Advance(dt);
        tweens.Update(dt);
        ui.Update(dt);
    }
    void RunFor(double seconds) {
        // Adding a half rounds to the nearest frame. Without it, a quotient that comes out just
        // below a whole number would lose a frame.
        const int frames = static_cast<int>(seconds / 0.01 + 0.5);
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Presses a button with a pointer, as a finger would.
    void Press(ui::Button& button) {
        // The window rectangle comes from the layout, so that has to be current before the centre
        // is taken.
        ui.Layout();
        const ui::Rect r = button.WindowRect();
        const float x = r.x + r.width / 2;
        const float y = r.y + r.height / 2;
        ui.HandleEvent(PointerEvent{PointerPhase::Down, 1, x, y});
        ui.HandleEvent(PointerEvent{PointerPhase::Up, 1, x, y});
    }

    ui::UiSystem ui;
    TweenEngine tweens;
    Scheduler scheduler;
    MemoryPreferenceStore store;
    PlayerPreferences preferences{store, ""};
    TimedAudio audio{scheduler};
    SoundManager sounds{audio, preferences, scheduler};
};

TEST_F(PopupTest, BottomPopupSlidesInAndPopsItsButtonsOneAfterTheOther) {
    PopupPrompt popup(Services(), "exitGamePrompt", AppearFrom::Bottom, true);
    // Read before Show, which moves the panel away from its resting place.
    const glm::vec2 rest = popup.startPosition;
    EXPECT_FALSE(popup.canvas.activeSelf());

    PopupPrompt::Show(popup, 0);
    EXPECT_TRUE(popup.canvas.activeSelf());
    EXPECT_TRUE(PopupPrompt::IsPopupVisible);
    // The sum replaces y and keeps x: from a rest of (30, 60) it gives (30, 60 - 1360), that is
    // (30, -1300).
    EXPECT_EQ(popup.popupPanelRectTransform.rect.anchoredPosition,
              rest + glm::vec2(0, -1300 - rest.y));
    EXPECT_EQ(popup.declineImage.rect.localScale.x, 0.0f);

    // The slide is over at 0.3 s, and the buttons are still at scale zero because the first one
    // starts to grow only then.
    RunFor(0.3);
    EXPECT_NEAR(popup.popupPanelRectTransform.rect.anchoredPosition.y, rest.y, 1e-3f);
    EXPECT_NEAR(popup.popupPanelBlocksRaycasts.color.a, 0.5f, 1e-3f);
    EXPECT_EQ(popup.declineImage.rect.localScale.x, 0.0f);
    RunFor(0.15);  // the close button is growing, the accept button still waits
    EXPECT_GT(popup.declineImage.rect.localScale.x, 0.5f);
    EXPECT_EQ(popup.acceptImage->rect.localScale.x, 0.0f);
    // Brings the time to 0.95 s, long enough for the accept button, which starts at 0.55 s, to
    // settle.
    RunFor(0.5);
    EXPECT_FLOAT_EQ(popup.declineImage.rect.localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(popup.acceptImage->rect.localScale.x, 1.0f);

    const std::vector<double> instructions = audio.TimesOf(SoundClip::instructionSound);
    ASSERT_EQ(instructions.size(), 2u);
    // The tolerance is just over one frame of 0.01 s, since a sound can start only when a frame is
    // processed.
    EXPECT_NEAR(instructions[0], 0.3, 0.011);
    EXPECT_NEAR(instructions[1], 0.55, 0.011);
    // Exactly zero, because Show plays this sound itself before any frame has run.
    EXPECT_EQ(audio.TimesOf(SoundClip::titleEntranceSound), std::vector<double>{0.0});
}

TEST_F(PopupTest, OffScreenPositions) {
    const glm::vec2 rest{30.0f, 60.0f};
    // Only the axis of the slide is replaced, by 1000 sideways or 1300 up and down. The other
    // coordinate stays at rest, so the panel moves in a straight line.
    EXPECT_EQ(OffScreenPosition(AppearFrom::Left, rest), glm::vec2(-1000, 60));
    EXPECT_EQ(OffScreenPosition(AppearFrom::Right, rest), glm::vec2(1000, 60));
    EXPECT_EQ(OffScreenPosition(AppearFrom::Top, rest), glm::vec2(30, 1300));
    EXPECT_EQ(OffScreenPosition(AppearFrom::Bottom, rest), glm::vec2(30, -1300));
}

TEST_F(PopupTest, NoticeWithoutAcceptPlaysOneInstructionSound) {
    PopupPrompt notice(Services(), "scanPrompt", AppearFrom::Left, false);
    // The last constructor argument decides whether there is an accept button. Without one the
    // pointer is null, so code that uses it has to check.
    EXPECT_EQ(notice.acceptImage, nullptr);
    PopupPrompt::Show(notice, 0);
    RunFor(1);
    EXPECT_EQ(audio.Count(SoundClip::instructionSound), 1);
}

TEST_F(PopupTest, DeclineHidesRunsItsCallbackAndHidesTheCanvasAfterTheSlide) {
    PopupPrompt popup(Services(), "exitGamePrompt", AppearFrom::Top, true);
    int declined = 0;
    popup.onDecline = [&] { ++declined; };
    PopupPrompt::Show(popup, 0);
    RunFor(1);
    Press(popup.declineImage);
    // The callback, the cleared flag and the disabled button all take effect with the press. Only
    // the canvas waits, as it has to stay active for the slide out to be seen.
    EXPECT_EQ(declined, 1);
    EXPECT_FALSE(PopupPrompt::IsPopupVisible);
    EXPECT_FALSE(popup.declineImage.interactable);
    EXPECT_EQ(audio.Count(SoundClip::buttonSound), 1);
    EXPECT_TRUE(popup.canvas.activeSelf());
    // One frame more than the 0.3 s slide, so the end of the tween has surely been handled.
    RunFor(0.31);
    EXPECT_FALSE(popup.canvas.activeSelf());
    EXPECT_NEAR(popup.popupPanelRectTransform.rect.anchoredPosition.y, 1300.0f, 1e-3f);
    EXPECT_NEAR(popup.popupPanelBlocksRaycasts.color.a, 0.0f, 1e-3f);
}

TEST_F(PopupTest, AcceptWithDontHideStaysUpAndPulses) {
    PopupPrompt popup(Services(), "settingsPrompt", AppearFrom::Right, true);
    popup.dontHideWhenAccepted = true;
    int accepted = 0;
    popup.onAccept = [&] { ++accepted; };
    PopupPrompt::Show(popup, 0);
    RunFor(1);
    Press(*popup.acceptImage);
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(PopupPrompt::IsPopupVisible);
    // Catches the pulse near its peak. Half a second later the scale is back at one and the button
    // can be pressed again.
    RunFor(0.06);
    EXPECT_GT(popup.acceptImage->rect.localScale.x, 1.2f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(popup.acceptImage->rect.localScale.x, 1.0f);
    EXPECT_TRUE(popup.canvas.activeSelf());
    EXPECT_TRUE(popup.acceptImage->interactable);
}

TEST_F(PopupTest, DelayedShowWaitsAndDiesWithThePopup) {
    {
        PopupPrompt popup(Services(), "hintsPrompt", AppearFrom::Bottom, true);
        PopupPrompt::Show(popup, 2);
        // 199 frames end just short of the two seconds, and the next two carry the time past them.
        RunFor(1.99);
        EXPECT_FALSE(popup.canvas.activeSelf());
        EXPECT_FALSE(PopupPrompt::IsPopupVisible);
        RunFor(0.02);
        EXPECT_TRUE(popup.canvas.activeSelf());
        EXPECT_TRUE(PopupPrompt::IsPopupVisible);
    }
    // The popup above was destroyed while showing, so the flag is reset by hand to give the last
    // check a known start.
    PopupPrompt::IsPopupVisible = false;
    {
        PopupPrompt popup(Services(), "hintsPrompt", AppearFrom::Bottom, true);
        PopupPrompt::Show(popup, 1);
    }
    // Runs well past the delay of a popup that is already gone. A show that was still pending
    // would now work on a destroyed object.
    RunFor(2);
    EXPECT_FALSE(PopupPrompt::IsPopupVisible);
    EXPECT_TRUE(ui.canvases().empty());
}

TEST_F(PopupTest, HidingAnyPopupClearsTheSharedFlag) {
    PopupPrompt first(Services(), "first", AppearFrom::Bottom, true);
    PopupPrompt second(Services(), "second", AppearFrom::Top, false);
    PopupPrompt::Show(first, 0);
    PopupPrompt::Show(second, 0);
    RunFor(1);
    // The flag is a single bool and not a count of open popups, so it turns false although the
    // first popup is still up.
    second.Hide();
    EXPECT_FALSE(PopupPrompt::IsPopupVisible);
    EXPECT_TRUE(first.canvas.activeSelf());
}

class MotionTest : public ::testing::Test {
  protected:
    void RunFor(double seconds) {
        // Steps of 0.0125 s divide the durations used here evenly, so the middle of a motion falls
        // on a frame: 0.125 s is ten of them.
        const int frames = static_cast<int>(seconds / 0.0125 + 0.5);
        for (int i = 0; i < frames; ++i) tweens.Update(0.0125f);
    }
    TweenEngine tweens;
    TweenTarget target;
    ui::Widget sign;
};

TEST_F(MotionTest, PulseWithoutPopPassesThroughZero) {
    int middle = 0;
    MotionUtils::TweenScaleAndBack(tweens, target, sign, 1.0f, false, [&] { ++middle; });
    // Nine frames, one short of the middle, to show that the callback does not come early.
    RunFor(0.1125);
    EXPECT_EQ(middle, 0);
    RunFor(0.0125);
    EXPECT_EQ(middle, 1);
    EXPECT_NEAR(sign.rect.localScale.x, 0.0f, 1e-4f);
    RunFor(0.125);
    EXPECT_FLOAT_EQ(sign.rect.localScale.x, 1.0f);
    EXPECT_FALSE(tweens.IsTweening(target));
}

TEST_F(MotionTest, PulseWithPopOvershootsQuickly) {
    MotionUtils::TweenScaleAndBack(tweens, target, sign, 2.0f, true);
    RunFor(0.0625);
    // The peak is 2.5, a quarter above the target of 2, and comes after a quarter of the 0.25 s.
    EXPECT_NEAR(sign.rect.localScale.x, 2.5f, 1e-4f);
    RunFor(0.1875);
    EXPECT_FLOAT_EQ(sign.rect.localScale.y, 2.0f);
}

TEST_F(MotionTest, AppearPopStartsAtZeroOvershootsAndSettles) {
    int done = 0;
    MotionUtils::AppearPop(tweens, target, sign, glm::vec3(1.0f, 2.0f, 1.0f), 0.5f, 0.25f,
                           [&] { ++done; });
    // Set by the call itself and not by the first update, so the widget cannot be seen at full
    // size during the delay.
    EXPECT_EQ(sign.rect.localScale, glm::vec3(0.0f));
    RunFor(0.5);
    EXPECT_NEAR(sign.rect.localScale.y, 0.0f, 1e-5f);
    // The delay of 0.5 s is over and this is the growth of 0.25 s, which ends above the target.
    // The last 0.05 s bring it back to exactly the target.
    RunFor(0.25);
    EXPECT_NEAR(sign.rect.localScale.y, 2.5f, 1e-4f);
    RunFor(0.05);
    EXPECT_EQ(sign.rect.localScale, glm::vec3(1.0f, 2.0f, 1.0f));
    EXPECT_EQ(done, 1);
}

TEST_F(MotionTest, FlipTurnsEdgeOnJumpsToTheOtherSideAndFacesAgain) {
    std::vector<float> atMiddle;
    bool complete = false;
    MotionUtils::Flip(
        tweens, target, sign, 90.0f, 0.5f,
        [&] { atMiddle.push_back(sign.rect.localEulerAngles.y); }, [&] { complete = true; });
    RunFor(0.25);
    ASSERT_EQ(atMiddle.size(), 1u);
    // The callback still sees 90 degrees, while the angle read afterwards is -90. So it runs
    // before the jump, when the widget is edge-on and its content can be swapped unseen.
    EXPECT_NEAR(atMiddle[0], 90.0f, 1e-3f);
    EXPECT_NEAR(sign.rect.localEulerAngles.y, -90.0f, 1e-3f);
    RunFor(0.125);
    EXPECT_GT(sign.rect.localEulerAngles.y, -90.0f);
    EXPECT_LT(sign.rect.localEulerAngles.y, 0.0f);
    RunFor(0.125);
    EXPECT_NEAR(sign.rect.localEulerAngles.y, 0.0f, 1e-3f);
    EXPECT_TRUE(complete);

    // The last argument adds one second, so 1.25 s is again the middle, just after the jump by
    // half a turn: -86.5 + 180 = 93.5. Both callbacks may be empty.
    MotionUtils::Flip(tweens, target, sign, -86.5f, 0.5f, {}, {}, 1.0f);
    RunFor(1.25);
    EXPECT_NEAR(sign.rect.localEulerAngles.y, 93.5f, 1e-3f);
}

}  // namespace
}  // namespace vexlo
