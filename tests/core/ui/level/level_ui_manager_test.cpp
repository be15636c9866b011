/*
 * Drives the level screen through its stages, from entrance and planning through a run, its
 * failure or clear, a retry and leaving, with the hints prompt and the solution search on the
 * side. The tests build a LevelScreen, whose view, tutorial, cloud, analytics and game flow record
 * what reaches them, then call the manager's handlers and compare the records with element flags
 * and state. Building the screen leaves it in Opening with the entrance animations already
 * recorded, and Open() takes it on to Planning. Timed effects appear as Frames() moves the screen
 * on, so the order of calls and the waits between them are part of what is checked.
 */
#include "core/ui/level/level_ui_manager.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/core/ui/level/level_screen_fixture.hpp"

namespace vexlo::test {
namespace {

using E = LevelUiElement;
using K = UiAnimationKind;

// Level 1: Up, Up, Right on (0, 2), the end at (2, 2).
LevelDescription One() {
    // Later checks depend on this title: the screen shows it in capitals as "LEVEL 1", and the
    // hints event carries it unchanged as "level_name=Level 1".
    LevelDescription level = LevelOne();
    level.t = "Level 1";
    level.a = "Bramwit";
    level.c = {67, 0, 133};
    level.ra = 149;
    level.p = {181, 650, -248};
    return level;
}

// Keeps the order in which the view recorded the animations, so the size of the result tells how
// often the element moved and index 0 is its first move. An element that did not move gives an
// empty list, so check the size before indexing.
std::vector<double> Delays(const RecordingScreenView& view, E element, K kind = K::SlideIn) {
    std::vector<double> delays;
    for (const UiAnimation& a : view.Of(element, kind)) delays.push_back(a.delay);
    return delays;
}

// Slide-ins follow one another 0.15 s apart, in the order the elements are listed. The creator's
// name leads on the featured page and pushes the rest back by one step, so the start button moves
// from 3 x 0.15 = 0.45 to 4 x 0.15 = 0.6. An element left out of the entrance is parked instead.
TEST(LevelScreenEntrance, SlidesInByPageWithTheClearButtonOnlyForPlacedInstructions) {
    struct Case {
        const char* name;
        Page page;
        bool saved;
        std::vector<std::pair<E, double>> slideIns;
        std::vector<E> parked;
    };
    const std::vector<Case> cases = {
        {"campaign",
         Page::StandardLevels,
         false,
         {{E::LevelTitle, 0}, {E::HintsButton, 0.15}, {E::BackButton, 0.3}, {E::StartButton, 0.45}},
         {E::ClearButton}},
        {"featured",
         Page::FeaturedLevels,
         false,
         {{E::LevelCreator, 0},
          {E::LevelTitle, 0.15},
          {E::HintsButton, 0.3},
          {E::BackButton, 0.45},
          {E::StartButton, 0.6}},
         {E::ClearButton}},
        // Restored instructions move nothing by themselves; the entrance brings the clear in.
        {"campaign with a saved solution",
         Page::StandardLevels,
         true,
         {{E::LevelTitle, 0},
          {E::HintsButton, 0.15},
          {E::BackButton, 0.3},
          {E::StartButton, 0.45},
          {E::ClearButton, 0.6}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenOptions options;
        options.page = c.page;
        // An entry holds x, z and the instruction's number. This one is the turn on (0, 2), where
        // 3 stands for Right, the same triple the leaving test finds stored after placing it by
        // hand.
        if (c.saved) options.savedSolution = PlayerSolutionSaver::PlayerSolution{{{0, 2, 3}}};
        // Open() is left out on purpose of this test: the constructor alone records the entrance,
        // and the state is still Opening when it is checked below.
        LevelScreen screen(One(), options);
        for (const auto& [element, delay] : c.slideIns) {
            const std::vector<double> delays = Delays(screen.view, element);
            // Stops the test before delays[0] would read an empty list, and also catches an
            // element that slides in twice.
            ASSERT_EQ(delays.size(), 1u) << static_cast<int>(element);
            EXPECT_NEAR(delays[0], delay, 1e-9) << static_cast<int>(element);
        }
        // Parking is recorded as an animation kind of its own, so a button kept off the screen
        // still leaves exactly one entry, while its SlideIn list stays empty.
        for (E element : c.parked) EXPECT_EQ(screen.view.Of(element, K::Park).size(), 1u);
        EXPECT_EQ(screen.Element(E::LevelCreator).active, c.page != Page::StandardLevels);
        EXPECT_FALSE(screen.Element(E::RetryButton).active);
        EXPECT_EQ(screen.Ui().State(), LevelScreenState::Opening);
        EXPECT_EQ(screen.Ui().levelTitleText, "LEVEL 1");
    }
}

// The editor comes in as one long cascade. Creator, title, back and mode buttons start 0.15 s
// apart up to 0.45, three background panels follow at 0.6, 0.7 and 0.8, and the tools go on in
// steps of 0.1 from 0.9 to 1.3. Moving one delay shifts the meaning of the others.
TEST(LevelScreenEntrance, CreationModeSlidesTheEditorInAndSelectsThePlatformTool) {
    LevelDescription level = One();
    // A zero here takes away the level's claim to a solution. With no search supplied, hasSolution
    // ends up false, which is why the hints button is parked below instead of sliding in.
    level.i = 0;
    LevelScreen screen(level, {Page::CreatedLevels});
    EXPECT_TRUE(screen.Ui().isLevelCreationMode);
    EXPECT_FALSE(screen.Ui().hasSolution);
    const std::vector<std::pair<E, double>> expected = {
        {E::LevelCreator, 0},           {E::LevelTitle, 0.15},       {E::BackButton, 0.3},
        {E::ToggleModeButton, 0.45},    {E::NewEndCubeButton, 0.9},  {E::NewCubeButton, 1.0},
        {E::NewFallingCubeButton, 1.1}, {E::NewTeleportButton, 1.2}, {E::DeleteButton, 1.3},
    };
    for (const auto& [element, delay] : expected) {
        const std::vector<double> delays = Delays(screen.view, element);
        ASSERT_EQ(delays.size(), 1u) << static_cast<int>(element);
        EXPECT_NEAR(delays[0], delay, 1e-9) << static_cast<int>(element);
    }
    // The panels share one element, so its three slides are told apart by their order alone. The
    // comparison is exact, without the tolerance used above, so the delays must come out as these
    // very doubles.
    EXPECT_EQ(Delays(screen.view, E::CreationButtonsBackground),
              (std::vector<double>{0.6, 0.7, 0.8}));
    for (E parked : {E::HintsButton, E::StartButton, E::RetryButton, E::ClearButton}) {
        EXPECT_EQ(screen.view.Of(parked, K::Park).size(), 1u) << static_cast<int>(parked);
    }
    // The platform tool is picked by the screen itself, as the test has pressed nothing up to this
    // point.
    EXPECT_EQ(screen.view.Of(E::NewCubeButton, K::SelectTool).size(), 1u);
    // No author name stored yet: the creator-name prompt after 2 s.
    ASSERT_FALSE(screen.view.shown.empty());
    // An entry pairs the popup with its delay in seconds, and the name prompt has to be the first
    // one shown.
    EXPECT_EQ(screen.view.shown[0], (std::pair{LevelPopup::ChooseCreatorName, 2.0}));
}

// Pressable is a flag apart from active. The title becomes pressable in creation mode though it is
// no button, and stays unpressable on a campaign level.
TEST(LevelScreenButtons, NothingIsPressableUntilTheFlightEndsAndCreationModeAddsTheEditor) {
    LevelScreen campaign(One());
    for (E button : {E::BackButton, E::StartButton, E::HintsButton}) {
        EXPECT_FALSE(campaign.Element(button).pressable);
    }
    campaign.Open();
    EXPECT_EQ(campaign.Ui().State(), LevelScreenState::Planning);
    // Retry is in this list although no run has started and the entrance leaves it inactive: being
    // pressable does not mean that it can be seen.
    for (E button : {E::BackButton, E::StartButton, E::HintsButton, E::RetryButton}) {
        EXPECT_TRUE(campaign.Element(button).pressable) << static_cast<int>(button);
    }
    EXPECT_FALSE(campaign.Element(E::DeleteButton).pressable);
    EXPECT_FALSE(campaign.Element(E::LevelTitle).pressable);

    // The values are positional, so they depend on the order in which ScreenOptions declares its
    // fields. A field inserted ahead of the last one used here would shift them.
    LevelScreen created(One(), {Page::CreatedLevels, 0, true, nullptr, {}, "Mo"});
    created.Open();
    for (E control : {E::ShareButton, E::NewCubeButton, E::DeleteButton, E::ToggleModeButton,
                      E::LevelTitle, E::LevelCreator}) {
        EXPECT_TRUE(created.Element(control).pressable) << static_cast<int>(control);
    }
    // The middle buttons are not the switch's.
    EXPECT_FALSE(created.Element(E::NextButton).pressable);
    EXPECT_FALSE(created.Element(E::BackButton2).pressable);
    // The switch reaches the creation-mode extras too, so the title is taken back along with the
    // ordinary buttons.
    created.Ui().EnableButtons(false);
    EXPECT_FALSE(created.Element(E::LevelTitle).pressable);
}

// Pressing start changes state, events and pressable flags at once, while the swap of start for
// retry waits for the flip to finish. The checks before Frames() cover the first group, those
// after it the second.
TEST(LevelScreenRun, StartFlipsIntoRetryAndPutsThePlanningButtonsAway) {
    ScreenOptions options;
    options.page = Page::FeaturedLevels;
    LevelScreen screen(One(), options);
    screen.Open();
    // A placed turn raises the instruction count, which brings the clear button in, so the run has
    // a clear button to put away as well.
    screen.At(0, 2)->instruction.SetRightInstruction();
    screen.Ui().StartLevel();
    EXPECT_EQ(screen.Ui().State(), LevelScreenState::Running);
    EXPECT_TRUE(screen.Level().levelStarted);
    EXPECT_EQ(screen.tutorial.Parameters(GameEvent::StartButton).size(), 1u);
    EXPECT_EQ(screen.view.Of(E::StartButton, K::FlipStartToRetry).size(), 1u);
    for (E button : {E::BackButton, E::ClearButton, E::HintsButton}) {
        EXPECT_FALSE(screen.Element(button).pressable);
    }
    // The two buttons leave by different edges, back through the bottom and hints through the top.
    EXPECT_EQ(screen.view.Of(E::BackButton, K::SlideOut)[0].direction, AppearFrom::Bottom);
    EXPECT_EQ(screen.view.Of(E::HintsButton, K::SlideOut)[0].direction, AppearFrom::Top);
    // Compares the whole string, so starting a run on a featured level must leave exactly one mark
    // and no other.
    EXPECT_EQ(screen.cloud.marks, "P");
    // The start button has to stay active while it is the thing being flipped. It gives way to
    // retry once the 0.32 s below have passed.
    EXPECT_TRUE(screen.Element(E::StartButton).active);
    screen.Frames(0.32);
    EXPECT_FALSE(screen.Element(E::StartButton).active);
    EXPECT_TRUE(screen.Element(E::RetryButton).active);
    // A second press during the run does nothing.
    screen.Ui().StartLevel();
    // The count is still 1 after the second press, so StartLevel() leaves a run under way alone
    // and does not raise its event again.
    EXPECT_EQ(screen.tutorial.Parameters(GameEvent::StartButton).size(), 1u);
}

// Three ways to fail go through the same sequence: the state turns to Failed at once, the text
// bounces in, the camera shakes as it lands, and retry is freed after that. Measured from the
// failure, the shake is on by 0.27 s and retry is pressable by 0.27 + 0.25 = 0.52 s.
TEST(LevelScreenRun, FailuresShowTheirTextShakeTheCameraAndFreeRetryOnceLanded) {
    struct Case {
        LevelDescription level;
        std::string key;
    };
    LevelDescription rewindsEarly = MapLevel({
        "E",
        "R",
        "S",
    });
    rewindsEarly.r = 1;
    LevelDescription missing = MapLevel({
        "E.",
        ".^",
        "S ",
    });
    const std::vector<Case> cases = {
        {One(), "In the water"},
        {rewindsEarly, "Can't rewind"},
        {missing, "Platforms missed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        LevelScreen screen(c.level);
        screen.Open();
        // The water case runs with nothing placed, so the cube keeps its direction and leaves the
        // path at the turn. The other two need instructions to reach their own kind of failure.
        if (c.key != "In the water") {
            for (const SimpleCubeDescriptor& d : c.level.cu) {
                // Zero means that the description has no instruction for this cube. Instructions
                // described outside the x = 0 column are left unplaced.
                if (d.i != 0 && d.p.x == 0) {
                    screen.At(d.p.x, d.p.z)
                        ->instruction.SetInstruction(ToCubeInstruction(d.i), false, false, false,
                                                     false);
                }
            }
        }
        // A tutorial pointer highlights a button meanwhile.
        screen.Ui().buttonToFocusOn = E::StartButton;
        screen.Ui().StartLevel();
        // The frame limit keeps a run that does not fail from hanging the test. The ASSERT after
        // the loop then reports the state it stopped in.
        for (int k = 0; k < 600 && screen.Ui().State() != LevelScreenState::Failed; ++k) {
            screen.Frames(LevelScreen::FRAME);
        }
        ASSERT_EQ(screen.Ui().State(), LevelScreenState::Failed);
        EXPECT_EQ(screen.Ui().levelFailedTextKey, c.key);
        // Retry stays locked until the failure text has landed, so a quick press cannot cut the
        // sequence short.
        EXPECT_FALSE(screen.Element(E::RetryButton).pressable);
        EXPECT_EQ(screen.view.Count(LevelUiSound::Failed), 1);
        const auto textIn = screen.view.Of(E::LevelFailedText, K::TextIn);
        ASSERT_EQ(textIn.size(), 1u);
        EXPECT_EQ(textIn[0].ease, UiEase::OutBounce);
        // Checked right at the failure to show that the shake waits for the text and does not
        // start with it.
        EXPECT_FALSE(screen.scene->Camera().isShaking);
        screen.Frames(0.27);
        EXPECT_TRUE(screen.scene->Camera().isShaking);
        screen.Frames(0.25);
        // The focus set before the run still names the start button as far as this test is
        // concerned, yet retry has to come free, or the player would be stuck on a failed run.
        EXPECT_TRUE(screen.Element(E::RetryButton).pressable);
    }
}

// The retry event goes out once at the press with no parameters and again between 0.58 and 0.63 s
// later with the number of retries so far. The second pass shows that the number grows, from {1}
// to {2}, and that a full cycle leaves nothing behind that would block the next.
TEST(LevelScreenRun, RetryRaisesItsEventTwiceAndBringsThePlanningButtonsBack) {
    LevelScreen screen(One());
    screen.Open();
    screen.Ui().RetryLevel();  // no run yet: nothing
    EXPECT_TRUE(screen.tutorial.Parameters(GameEvent::RetryButton).empty());

    for (int retry = 1; retry <= 2; ++retry) {
        SCOPED_TRACE(retry);
        screen.Ui().StartLevel();
        screen.RunToTheEnd();
        // Waits out the failure sequence, which keeps retry locked for roughly half a second.
        screen.Frames(0.6);
        // Drops the events of the start and the earlier pass, so the lists below hold what this
        // retry raised and nothing else.
        screen.tutorial.events.clear();
        screen.Ui().RetryLevel();
        EXPECT_EQ(screen.Ui().State(), LevelScreenState::Planning);
        EXPECT_FALSE(screen.Level().levelStarted);
        EXPECT_EQ(screen.tutorial.Parameters(GameEvent::RetryButton),
                  (std::vector<std::vector<float>>{{}}));
        // Just short of the second event, which must not have come yet. The next 0.05 s carry the
        // total to 0.63 s and past it.
        screen.Frames(0.58);
        EXPECT_EQ(screen.tutorial.Parameters(GameEvent::RetryButton).size(), 1u);
        screen.Frames(0.05);
        EXPECT_EQ(screen.tutorial.Parameters(GameEvent::RetryButton),
                  (std::vector<std::vector<float>>{{}, {static_cast<float>(retry)}}));
        EXPECT_EQ(screen.Ui().restartCount, retry);
        EXPECT_TRUE(screen.Element(E::StartButton).active);
        EXPECT_FALSE(screen.Element(E::RetryButton).active);
        EXPECT_TRUE(screen.Element(E::BackButton).pressable);
        EXPECT_TRUE(screen.Element(E::HintsButton).pressable);
        EXPECT_FALSE(screen.Ui().levelFailedShown);
        // The log also holds the entrance slide and, on the second pass, the one from the first
        // retry, so back() picks the latest. Returning takes 0.3 s.
        EXPECT_NEAR(screen.view.Of(E::BackButton, K::SlideIn).back().duration, 0.3, 1e-9);
    }
}

// The page, the next level's id, sharing and a declined sign-in decide together what a clear
// offers. A next level gives the next button, a created level that can be shared gives the share
// button, and the rest fall back to the way back. Where the rating prompt is due, the middle
// button is held back by the same 1 s.
TEST(LevelScreenCleared, MiddleButtonByPageAndNextLevelAndTheRatingPromptOnFeaturedPuzzles) {
    struct Case {
        const char* name;
        Page page;
        std::int32_t next;
        bool declinedSignIn;
        E middle;
        double delay;
        bool banner;
        bool rating;
        bool sharing = false;
    };
    const std::vector<Case> cases = {
        {"campaign with a next level", Page::StandardLevels, 99, false, E::NextButton, 0, true,
         false},
        {"last campaign level", Page::StandardLevels, 0, false, E::BackButton2, 0, true, false},
        {"created", Page::CreatedLevels, 0, false, E::ShareButton, 0, false, false, true},
        // Until created levels can be shared, their clear offers the way back.
        {"created, no sharing", Page::CreatedLevels, 0, false, E::BackButton2, 0, false, false,
         false},
        {"featured", Page::FeaturedLevels, 0, false, E::BackButton2, 1, true, true},
        {"featured, sign-in declined", Page::FeaturedLevels, 0, true, E::BackButton2, 0, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenOptions options;
        options.page = c.page;
        options.nextLevel = c.next;
        options.authorName = "Mo";
        options.sharing = c.sharing;
        LevelScreen screen(One(), options);
        // Written after the screen is built but before it opens, so the case depends on the key
        // being read later than the constructor.
        if (c.declinedSignIn) screen.store.SetInt(DONT_LOGIN_KEY, 1);
        screen.Open();
        // A created level opens in the editor, where no run starts, so it has to be switched to
        // play mode before the start press.
        if (c.page == Page::CreatedLevels) screen.ToPlayMode();
        screen.At(0, 2)->instruction.SetRightInstruction();
        screen.Ui().StartLevel();
        screen.RunToTheEnd();
        ASSERT_EQ(screen.Ui().State(), LevelScreenState::Cleared);
        EXPECT_EQ(screen.Ui().GetLevelClearedButton(), c.middle);
        EXPECT_TRUE(screen.Element(c.middle).active);
        EXPECT_TRUE(screen.Element(c.middle).pressable);
        // Exactly one show animation is expected, so a clear must not bring the button in twice.
        const auto show = screen.view.Of(c.middle, K::MiddleButtonShow);
        ASSERT_EQ(show.size(), 1u);
        EXPECT_EQ(show[0].delay, c.delay);
        EXPECT_EQ(screen.Ui().levelClearedShown, c.banner);
        bool rating = false;
        for (const auto& [popup, delay] : screen.view.shown) {
            // Looks through the whole list because other popups may have been shown before, and
            // counts a rating prompt only with its delay of 1 s.
            rating = rating || (popup == LevelPopup::RatePuzzle && delay == 1);
        }
        EXPECT_EQ(rating, c.rating);
        // Searches for the letter instead of comparing the string, since the start of a run can
        // add marks of its own ahead of it.
        EXPECT_NE(screen.cloud.marks.find('S'), std::string::npos);
        // The retry button stays for another go; retrying puts the middle button away.
        EXPECT_TRUE(screen.Element(E::RetryButton).pressable);
        screen.Ui().RetryLevel();
        // Retry takes the presses away at once but leaves the button active while it animates out.
        // It is gone after the 0.52 s below.
        EXPECT_FALSE(screen.Element(c.middle).pressable);
        screen.Frames(0.52);
        EXPECT_FALSE(screen.Element(c.middle).active);
    }
}

// Works on the level directly and skips both Open() and the screen's own handlers. The run itself
// still ends as Cleared, so the missing game flow silences the screen and not the rules.
TEST(LevelScreenCleared, WithoutAGameFlowAClearShowsNothing) {
    ScreenOptions options;
    options.gameFlow = false;
    LevelScreen screen(One(), options);
    screen.Level().StartLevel();
    // Placed while the first run is on its way. The turn outlives the retry, and the second run
    // clears by it.
    screen.At(0, 2)->instruction.SetRightInstruction();
    screen.Level().RetryLevel();
    screen.Level().StartLevel();
    screen.RunToTheEnd();
    EXPECT_EQ(screen.Level().GetPlayerMove().Outcome(), RunOutcome::Cleared);
    EXPECT_NE(screen.Ui().State(), LevelScreenState::Cleared);
    EXPECT_FALSE(screen.Element(E::BackButton2).active);
}

// The clear button moves when the count leaves zero or returns to it, not on each change: the
// first instruction slides it in, the second leaves it alone, and clearing both slides it out
// once.
TEST(LevelScreenInstructions, TheClearButtonFollowsTheCountExceptForRestoredSolutions) {
    LevelScreen screen(One());
    screen.Open();
    // Throws away the entrance animations so that the counts below start from nothing.
    screen.view.animations.clear();
    screen.At(0, 1)->instruction.SetUpInstruction();
    EXPECT_EQ(screen.Ui().instructionsNumber, 1);
    ASSERT_EQ(screen.view.Of(E::ClearButton, K::SlideIn).size(), 1u);
    EXPECT_NEAR(screen.view.Of(E::ClearButton, K::SlideIn)[0].duration, 0.3, 1e-9);
    EXPECT_TRUE(screen.Element(E::ClearButton).pressable);
    screen.At(0, 2)->instruction.SetLeftInstruction();
    // Still the one slide from the first instruction, although the count has gone from 1 to 2.
    EXPECT_EQ(screen.view.Of(E::ClearButton, K::SlideIn).size(), 1u);

    screen.Ui().ClearInstructions();
    EXPECT_EQ(screen.Ui().instructionsNumber, 0);
    ASSERT_EQ(screen.view.Of(E::ClearButton, K::SlideOut).size(), 1u);
    EXPECT_NEAR(screen.view.Of(E::ClearButton, K::SlideOut)[0].duration, 0.3, 1e-9);
    EXPECT_FALSE(screen.Element(E::ClearButton).pressable);
    EXPECT_EQ(screen.tutorial.Parameters(GameEvent::ClearButton).size(), 1u);

    // A restricting click gate keeps the clear button unpressable.
    screen.scene->Gates().clickPosition = {0, 0, 1};
    screen.At(0, 1)->instruction.SetUpInstruction();
    EXPECT_FALSE(screen.Element(E::ClearButton).pressable);

    screen.view.animations.clear();
    screen.Ui().UpdateInstructionsNumber(+1, true);
    EXPECT_TRUE(screen.view.Of(E::ClearButton, K::SlideIn).empty());
}

// Leaving by either button saves first and then plays the outro. The campaign half follows the
// next button after a clear; the created half goes back from the editor without any run.
TEST(LevelScreenLeaving, NextAndBackSaveTheSolutionAndLeaveWithTheOutro) {
    ScreenOptions options;
    options.nextLevel = 99;
    LevelScreen next(One(), options);
    next.Open();
    next.At(0, 2)->instruction.SetRightInstruction();
    next.Ui().StartLevel();
    next.RunToTheEnd();
    next.Ui().GoToNextLevel();
    // Stops here when nothing was stored, as the next lines look inside the optional.
    ASSERT_TRUE(next.solutions.stored.has_value());
    EXPECT_EQ(next.solutions.stored->i,
              (std::vector<PlayerSolutionSaver::InstructionLocation>{{0, 2, 3}}));
    // The id is the one given in the options, so the screen passes on what it was told and does
    // not count up from the current level.
    EXPECT_EQ(next.gameFlow.loads,
              (std::vector<std::pair<std::int32_t, std::string>>{{99, "the next level"}}));
    EXPECT_EQ(next.preferences.GetCurrentCampaignPage(), 1);
    EXPECT_EQ(next.Ui().State(), LevelScreenState::Leaving);
    EXPECT_EQ(next.view.Of(E::NextButton, K::MiddleButtonLeave).size(), 1u);
    EXPECT_EQ(next.view.Of(E::LevelTitle, K::SlideOut).size(), 1u);
    EXPECT_FALSE(next.Element(E::RetryButton).pressable);
    EXPECT_EQ(next.tutorial.Parameters(GameEvent::NextLevelButton).size(), 1u);

    ScreenOptions created;
    created.page = Page::CreatedLevels;
    created.authorName = "Mo";
    LevelScreen back(One(), created);
    back.Open();
    back.Ui().ExitLevel();
    // A created level is saved as a record on the way out, once for one exit.
    EXPECT_EQ(back.records.createdSaves, 1);
    EXPECT_EQ(back.gameFlow.scenes, std::vector<int>{3});
    // Exiting from the editor has to take the tools along too, not just the title and the common
    // buttons.
    EXPECT_EQ(back.view.Of(E::NewCubeButton, K::SlideOut).size(), 1u);
    EXPECT_EQ(back.view.Of(E::CreationButtonsBackground, K::PanelFade).size(), 6u);
}

// The slider runs in tenths and is cut, not rounded: 7.9 becomes 7 and reads "70%". At the full 10
// the revealed instructions carry the solution tint, below it the hint tint.
TEST(LevelScreenHints, ThePromptsShareRevealsHintsOrTheWholeSolution) {
    struct Case {
        float slider;
        int tenths;
        std::string text;
        InstructionTint tint;
    };
    for (const Case& c : {Case{7.9f, 7, "70%", InstructionTint::Hint},
                          Case{10, 10, "100%", InstructionTint::Solution}}) {
        LevelScreen screen(One(), {Page::FeaturedLevels});
        screen.cloud.ready = true;
        screen.Open();
        // The prompt starts at half before the slider has been touched.
        EXPECT_EQ(screen.Ui().percentageText(), "50%");
        screen.Ui().SolutionOrHints();
        EXPECT_EQ(screen.tutorial.Parameters(GameEvent::HintsButton).size(), 1u);
        EXPECT_EQ(screen.view.shown.back(), (std::pair{LevelPopup::SolutionOrHints, 0.0}));
        screen.Ui().HintPercentageChanged(c.slider);
        EXPECT_EQ(screen.Ui().hintsPercentage, c.tenths);
        EXPECT_EQ(screen.Ui().percentageText(), c.text);

        screen.Ui().OnHintsPromptAccepted();
        // Start is locked while the hints are being revealed, so a run cannot begin on a
        // half-filled level. It is free again after the second below.
        EXPECT_FALSE(screen.Element(E::StartButton).pressable);
        EXPECT_EQ(screen.analytics.events,
                  std::vector<std::string>{"level_hints level_name=Level 1"});
        EXPECT_EQ(screen.cloud.marks, "H");
        EXPECT_EQ(screen.view.Count(LevelUiSound::Success), 1);
        screen.Frames(1);
        EXPECT_TRUE(screen.Element(E::StartButton).pressable);
        const Cube& turn = *screen.At(0, 2);
        // The turn on (0, 2) is revealed at 70% as well as at 100%, so the two cases differ in
        // tint alone.
        EXPECT_EQ(turn.instruction.instruction, CubeInstruction::Right);
        EXPECT_EQ(turn.instruction.tint, c.tint);
    }
}

// Losing the solution must last. Turning the screen's buttons back on afterwards may not make the
// hints button pressable again, as there would be nothing to reveal.
TEST(LevelScreenHints, ACreatedLevelLosingItsSolutionPutsTheHintsAway) {
    LevelScreen screen(One(), {Page::CreatedLevels, 0, true, nullptr, {}, "Mo"});
    EXPECT_TRUE(screen.Ui().hasSolution);
    screen.Open();
    screen.Ui().LevelLostItsSolution();
    EXPECT_FALSE(screen.Ui().hasSolution);
    EXPECT_FALSE(screen.Element(E::HintsButton).pressable);
    EXPECT_EQ(screen.view.Of(E::HintsButton, K::SlideOut).size(), 1u);
    screen.Ui().EnableButtons(true);
    EXPECT_FALSE(screen.Element(E::HintsButton).pressable);
}

// A level sent without its solution: the instructions of its description are not one.
LevelDescription WithoutSolution(LevelDescription level) {
    // The level comes in by value, so the caller's description is untouched. It needs at least one
    // cube for the leftover below.
    level.i = 0;
    level.cu[0].i = ToInt(CubeInstruction::Left);  // a leftover that clears nothing
    // Starts at 1 to keep the leftover on the first cube, which is (0, 1), and clears the others,
    // including the turn on (0, 2).
    for (std::size_t k = 1; k < level.cu.size(); ++k) level.cu[k].i = 0;
    return level;
}

// A search answered when the test says so.
class HeldSearch final : public SolutionSearch {
  public:
    // Keeps a copy, so the answer does not depend on how long the caller's description lives.
    void Request(const LevelDescription& level) override { requested = level; }
    std::optional<Answer> Poll() override {
        if (!release) return std::nullopt;
        // One release gives one answer; later polls report nothing again. A level must have been
        // requested before the release, because the next line reads it unchecked.
        release = false;
        // Solves on the spot inside the poll, so the answer is a real one and only its moment is
        // chosen by the test.
        return Answer{ImmediateSolutionSearch::DefaultSolve()(*requested)};
    }
    std::optional<LevelDescription> requested;
    bool release = false;
};

// With no solution of its own the level is handed to the search, and hints, tint and start go on
// as usual with the answer it gives. The final run proves that the revealed instructions do clear
// the level.
TEST(LevelScreenHints, ALevelWithoutAProvenSolutionRevealsTheSolversOne) {
    // Declared before the screen, which holds a pointer to it through the options, so it is
    // destroyed after the screen.
    ImmediateSolutionSearch search;
    ScreenOptions options;
    options.page = Page::ScannedLevels;
    options.solutionSearch = &search;
    LevelScreen screen(WithoutSolution(One()), options);
    EXPECT_TRUE(screen.Ui().hasSolution);
    // The immediate search has answered by the time the entrance is laid out, so the hints button
    // takes its usual third place at 2 x 0.15 = 0.3 s.
    EXPECT_NEAR(Delays(screen.view, E::HintsButton)[0], 0.3, 1e-9);
    screen.Open();
    screen.Ui().HintPercentageChanged(10);
    screen.Ui().OnHintsPromptAccepted();
    screen.Frames(1);
    // The solver's solution, not the leftover Left on (0, 1).
    EXPECT_EQ(screen.At(0, 1)->instruction.instruction, CubeInstruction::None);
    EXPECT_EQ(screen.At(0, 2)->instruction.instruction, CubeInstruction::Right);
    screen.Ui().StartLevel();
    screen.RunToTheEnd();
    EXPECT_EQ(screen.Level().GetPlayerMove().Outcome(), RunOutcome::Cleared);
}

TEST(LevelScreenHints, AnUnsolvableLevelOffersNoHintsAndALateAnswerSlidesThemIn) {
    ImmediateSolutionSearch search;
    LevelDescription unsolvable = WithoutSolution(One());
    // A run has to touch the platforms to clear, so one that cannot be reached leaves the solver
    // without an answer.
    unsolvable.cu.push_back({{5, 0, 5}, 0, 0, 0, {}, {}});  // out of every run's reach
    ScreenOptions options;
    options.page = Page::FeaturedLevels;
    options.solutionSearch = &search;
    LevelScreen none(unsolvable, options);
    none.Open();
    EXPECT_FALSE(none.Ui().hasSolution);
    EXPECT_FALSE(none.Element(E::HintsButton).pressable);
    EXPECT_TRUE(Delays(none.view, E::HintsButton).empty());
    // Without the hints button the others close up: creator 0, title 0.15, back 0.3, start 0.45,
    // where a featured level with hints has start at 0.6.
    EXPECT_NEAR(Delays(none.view, E::StartButton)[0], 0.45, 1e-9);

    HeldSearch held;
    options.solutionSearch = &held;
    LevelScreen late(WithoutSolution(One()), options);
    late.Open();
    // The screen opens without waiting for the search and keeps the hints button locked in the
    // meantime.
    EXPECT_TRUE(late.Ui().solutionSearchPending);
    EXPECT_FALSE(late.Element(E::HintsButton).pressable);
    held.release = true;
    // One frame is enough for the screen to poll and take the answer.
    late.Frames(LevelScreen::FRAME);
    EXPECT_FALSE(late.Ui().solutionSearchPending);
    EXPECT_TRUE(late.Ui().hasSolution);
    EXPECT_TRUE(late.Element(E::HintsButton).pressable);
    // The entrance is over by now, so the late slide has no place in a cascade and starts without
    // delay.
    EXPECT_EQ(Delays(late.view, E::HintsButton), std::vector<double>{0});
}

TEST(LevelScreenHints, TheSearchRunsOffTheMainThread) {
    BackgroundSolutionSearch search;
    ScreenOptions options;
    options.page = Page::ScannedLevels;
    options.solutionSearch = &search;
    LevelScreen screen(WithoutSolution(One()), options);
    // Bounded so that a search that gives no answer fails the test instead of hanging it: 5000
    // rounds of at least 1 ms make about five seconds or more.
    for (int k = 0; k < 5000 && screen.Ui().solutionSearchPending; ++k) {
        // Frames() moves the screen's time and not the clock, so the worker needs this real pause
        // to get on.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        screen.Frames(LevelScreen::FRAME);
    }
    EXPECT_TRUE(screen.Ui().hasSolution);
    ASSERT_NE(screen.Level().SolutionDescription(), nullptr);
    // The second cube is (0, 2), whose Right was removed before the search, so it can only have
    // come from the solver.
    EXPECT_EQ(screen.Level().SolutionDescription()->cu[1].i, ToInt(CubeInstruction::Right));
}

}  // namespace
}  // namespace vexlo::test
