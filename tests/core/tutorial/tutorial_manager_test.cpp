// The tutorial engine over a screen that records what the steps do: which tutorial starts, how
// events reach the current step, delayed starts and the done marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/data/player_preferences.hpp"
#include "core/tutorial/tutorial_file.hpp"
#include "core/tutorial/tutorial_manager.hpp"
#include "core/tutorial/tutorial_step_kinds.hpp"

namespace vexlo {
namespace {

// Each visual call appends one short entry, so a test can check order, count and absence by
// comparing the log. Entries leave out some arguments: a dialog keeps its key and width but not
// its blocking flag or offset, so a change in those goes unnoticed here.
class RecordingScreen final : public TutorialScreen {
  public:
    void ShowDialog(std::string_view key, bool, const Vector3&, int width) override {
        log.push_back("dialog " + std::string(key) + " " + std::to_string(width));
    }
    void HideDialog() override { log.push_back("hide dialog"); }
    void ShowClickOnCube(float x, float z) override {
        // The casts make the entry read "marker 2,3"; std::to_string on a float would write six
        // decimals. They also drop any fraction, so the entry suits whole cells only.
        log.push_back("marker " + std::to_string(static_cast<int>(x)) + "," +
                      std::to_string(static_cast<int>(z)));
    }
    void HideClickOnCube() override { log.push_back("hide marker"); }
    void ShowButtonHighlight(const ButtonHighlight&) override { log.push_back("highlight"); }
    void HideButtonHighlight(bool, bool) override { log.push_back("hide highlight"); }
    void ShowInstructionHighlight(CubeInstruction) override { log.push_back("picker"); }
    void HideInstructionHighlight() override { log.push_back("hide picker"); }
    void ShowDragTrail(const DragTrail&) override { log.push_back("trail"); }
    void HideDragTrail() override { log.push_back("hide trail"); }
    void EnableButtons(bool on) override { log.push_back(on ? "buttons on" : "buttons off"); }
    // Asking for the language leaves no entry, so the log holds nothing but changes to the screen.
    Language CurrentLanguage() const override { return language; }
    void DestroyTutorialCanvas() override { log.push_back("destroy"); }

    Language language = Language::English;
    std::vector<std::string> log;
};

// This is the hash code that campaign 1 resolves to. One test compares it with what LoadTutorials
// produces, so a wrong value here would show up there.
constexpr std::int32_t LEVEL = -1588096832;

struct Engine : ::testing::Test {
    // The manager gets pointers to the scheduler, the preferences and the screen. It is declared
    // after them, so it is built last and destroyed first, while they still exist; keep it last
    // when adding members.
    Engine() : preferences(store, ""), manager(&scheduler, &preferences) {
        manager.AttachScreen(&screen);
    }
    // Tutorials written as the shipped file writes them; every block here is for LEVEL
    // ("[campaign 1]") unless it says editor.
    void Load(const std::string& text) {
        Result<std::vector<AuthoredTutorial>> parsed = ParseTutorialFile(text);
        // An ASSERT in a helper returns from the helper only. After a bad text the calling test
        // carries on without the new tutorials, so the first failure printed is the one to read.
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        std::vector<Tutorial> tutorials;
        // The hash code is set by hand, without looking the level up: an editor block gets 0 and a
        // block for any other level gets LEVEL, whatever number its header has. The loop variable
        // is not const because each tutorial is moved out of the parsed result.
        for (AuthoredTutorial& authored : parsed.value()) {
            authored.tutorial.levelDescriptionHashcode =
                authored.level.list == TutorialLevel::EDITOR ? 0 : LEVEL;
            tutorials.push_back(std::move(authored.tutorial));
        }
        manager.SetTutorials(std::move(tutorials));
    }
    void Raise(GameEvent event, std::vector<float> parameters = {}) {
        manager.OnGameEvent(event, parameters);
    }
    // The result is the index of the current step, counted from 0, or -1 when no tutorial is
    // active. A finished tutorial therefore can't be mistaken for one waiting at its first step.
    int Step() const {
        return manager.activeTutorial() != nullptr ? manager.activeTutorial()->currentStep : -1;
    }

    MemoryPreferenceStore store;
    PlayerPreferences preferences;
    Scheduler scheduler;
    RecordingScreen screen;
    TutorialManager manager;
};

TEST_F(Engine, StartAndEndEventsMatchTheirParametersAsAPrefix) {
    Load(R"([campaign 1]
ShowClickOnCube start=LevelOpened end=ClickOnCube(2,3) cell=(2,3)
HideClickOnCube start=InstructionSet(3) end=InstructionSet(3,1,2)
HideDialog start=PreviousStepCompleted immediate
)");
    manager.OnLevelStart(LEVEL);
    EXPECT_EQ(screen.log, std::vector<std::string>{"marker 2,3"});
    // The step ends on ClickOnCube(2,3). {2, 4} differs in its second value, {2} is too short to
    // cover both, and the third raise is another event, so the step stays at 0.
    Raise(GameEvent::ClickOnCube, {2, 4});
    Raise(GameEvent::ClickOnCube, {2});  // fewer values than asked for
    Raise(GameEvent::InstructionSet, {3, 2, 3});
    EXPECT_EQ(Step(), 0);
    Raise(GameEvent::ClickOnCube, {2, 3, 99});  // extra values are ignored
    EXPECT_EQ(Step(), 1);
    // A Right anywhere starts the step; only a Right on (1, 2) ends it.
    Raise(GameEvent::InstructionSet, {3, 4, 4});
    EXPECT_EQ(screen.log.back(), "hide marker");
    // The first value is 4, not 3, so this matches neither the start (3) nor the end (3,1,2) and
    // changes nothing.
    Raise(GameEvent::InstructionSet, {4, 1, 2});
    EXPECT_EQ(Step(), 1);
    // Another Right elsewhere matches only the start: the action runs again.
    Raise(GameEvent::InstructionSet, {3, 0, 0});
    EXPECT_EQ(std::count(screen.log.begin(), screen.log.end(), "hide marker"), 2);
    EXPECT_EQ(Step(), 1);
    // Once started, an event matching both ends the step.
    Raise(GameEvent::InstructionSet, {3, 1, 2});
    // {3, 1, 2} also begins with the start's 3, yet the count stays at 2: the end is preferred,
    // and the action does not run a third time. Completing this step then runs the immediate
    // HideDialog, which finishes the tutorial and sets the mark.
    EXPECT_EQ(std::count(screen.log.begin(), screen.log.end(), "hide marker"), 2);
    EXPECT_EQ(screen.log.back(), "hide dialog");
    EXPECT_TRUE(preferences.IsTutorialDone(LEVEL));
}

TEST_F(Engine, EqualStartAndEndEventsStartOnTheFirstAndCompleteOnTheNext) {
    Load(R"([campaign 1]
ShowDialog start=RetryButton end=RetryButton key="Welcome"
ShowDialog start=RetryButton(2) end=ClickOnDialog key="Help me"
)");
    manager.OnLevelStart(LEVEL);
    // Start and end both match this raise, so only whether the step has already started decides.
    // One raise must not do both, or the dialog would be completed the moment it appeared.
    Raise(GameEvent::RetryButton);
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(screen.log.back(), "dialog Welcome 400");
    // The second raise of the first retry carries [1]: it completes the first step, and the
    // second step waits for the second retry's animation.
    Raise(GameEvent::RetryButton, {1});
    EXPECT_EQ(Step(), 1);
    // The second step asks for RetryButton(2). A raise without values is too short to match, so
    // the log still holds only the first dialog.
    Raise(GameEvent::RetryButton);
    EXPECT_EQ(screen.log.size(), 1u);
    Raise(GameEvent::RetryButton, {2});
    EXPECT_EQ(screen.log.back(), "dialog Help me 400");
}

TEST_F(Engine, ARunOfImmediateStepsIsPerformedInOneGoAndTheLastWritesTheMark) {
    Load(R"([campaign 1]
ShowDialog start=LevelOpened end=ClickOnDialog key="Welcome"
HideDialog start=PreviousStepCompleted immediate
ToggleButtons start=PreviousStepCompleted immediate buttonsOn=true
ShowDragTrail start=PreviousStepCompleted immediate positions=(0,0)(3,0)
)");
    manager.OnLevelStart(LEVEL);
    EXPECT_FALSE(preferences.IsTutorialDone(LEVEL));
    // This one raise completes step 0, and the three steps behind it start on
    // PreviousStepCompleted and are immediate, so each completes as soon as it has acted and sets
    // off the next. No further event or clock advance is needed.
    Raise(GameEvent::ClickOnDialog);
    EXPECT_EQ(screen.log, (std::vector<std::string>{"dialog Welcome 400", "hide dialog",
                                                    "buttons on", "trail"}));
    EXPECT_EQ(manager.activeTutorial(), nullptr);
    EXPECT_TRUE(preferences.IsTutorialDone(LEVEL));
    // The key is "TUTO_" followed by the hash code in decimal, minus sign included. Marks are
    // looked up by it, so a changed format would make finished tutorials start again.
    EXPECT_TRUE(store.HasKey("TUTO_-1588096832"));
    EXPECT_EQ(store.GetInt("TUTO_-1588096832"), 1);

    // Reopening the level starts nothing and removes the visuals; events are ignored.
    screen.log.clear();
    manager.OnLevelStart(LEVEL);
    Raise(GameEvent::ClickOnDialog);
    EXPECT_EQ(screen.log, std::vector<std::string>{"destroy"});
}

TEST_F(Engine, TheFirstOfTwoTutorialsForOneLevelRunsAndItsMarkCountsForBoth) {
    // The two tutorials are parsed from separate texts because the parser refuses a second block
    // for the same level. Joining the lists by hand is how the manager gets to see a duplicate.
    Result<std::vector<AuthoredTutorial>> a = ParseTutorialFile(
        "[campaign 1]\nShowDialog start=LevelOpened end=ClickOnDialog key=\"Welcome\"\n");
    Result<std::vector<AuthoredTutorial>> b = ParseTutorialFile(
        "[campaign 1]\nShowDialog start=LevelOpened end=ClickOnDialog key=\"Help me\"\n");
    ASSERT_TRUE(a.ok() && b.ok());
    std::vector<Tutorial> tutorials;
    tutorials.push_back(std::move(a.value().front().tutorial));
    tutorials.push_back(std::move(b.value().front().tutorial));
    for (Tutorial& t : tutorials) t.levelDescriptionHashcode = LEVEL;
    manager.SetTutorials(std::move(tutorials));

    manager.OnLevelStart(LEVEL);
    EXPECT_EQ(screen.log, std::vector<std::string>{"dialog Welcome 400"});
    Raise(GameEvent::ClickOnDialog);
    EXPECT_TRUE(preferences.IsTutorialDone(LEVEL));
    screen.log.clear();
    manager.OnLevelStart(LEVEL);
    // The second tutorial never ran, but the mark is kept per level and not per tutorial, so it
    // does not take the first one's place on the next visit.
    EXPECT_EQ(screen.log, std::vector<std::string>{"destroy"});
}

TEST_F(Engine, OnlyTheTutorialOfTheLevelStartsAndAnEmptyOneNever) {
    // The tutorial is built in code because the parser refuses one without steps. It does match
    // level 77, so what is checked is that a match with nothing to run leaves no tutorial active
    // and clears the screen.
    Tutorial empty;
    empty.levelDescriptionHashcode = 77;
    std::vector<Tutorial> tutorials;
    tutorials.push_back(std::move(empty));
    manager.SetTutorials(std::move(tutorials));
    manager.OnLevelStart(77);
    EXPECT_EQ(manager.activeTutorial(), nullptr);
    EXPECT_EQ(screen.log, std::vector<std::string>{"destroy"});

    Load("[editor]\nShowDialog start=LevelOpened end=CreatorNameChosen key=\"Editor - 1\"\n");
    screen.log.clear();
    // Only the tutorial for hash 0 is loaded now, so opening campaign 1 finds none.
    manager.OnLevelStart(LEVEL);
    EXPECT_EQ(screen.log, std::vector<std::string>{"destroy"});
    // A new level in the editor is hash 0.
    manager.OnLevelStart(0);
    EXPECT_EQ(screen.log.back(), "dialog Editor - 1 400");
    // Finished without completion: no mark, so it starts again on the next screen.
    manager.TutorialFinished();
    // This is the end event of the tutorial's only step. Had the tutorial still been active, it
    // would have completed it and set the mark for 0; after TutorialFinished it has no effect.
    Raise(GameEvent::CreatorNameChosen);
    EXPECT_FALSE(preferences.IsTutorialDone(0));
}

TEST_F(Engine, ADelayedStartActsOnGameTimeEvenAfterItsStepWasCompleted) {
    Load(R"([campaign 1]
ShowDialog start=LevelOpened delay=0.5 end=StartButton key="Welcome"
ShowDialog start=PreviousStepCompleted delay=0.5 immediate key="Help me"
HideDialog start=ClickOnDialog immediate
)");
    manager.OnLevelStart(LEVEL);
    // The times add up as follows: step 0 is due at 0.5. StartButton completes it at 0.2, which
    // makes step 1 due at 0.2 + 0.5 = 0.7. The advances stop at 0.2, 0.5 and 0.7, so each dialog
    // is seen on its own.
    scheduler.Advance(0.2);
    // Completed before its action: step 1's own delay starts now.
    Raise(GameEvent::StartButton);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(screen.log.empty());
    scheduler.Advance(0.3);
    EXPECT_EQ(screen.log, std::vector<std::string>{"dialog Welcome 400"});
    EXPECT_EQ(Step(), 1);
    scheduler.Advance(0.2);
    EXPECT_EQ(screen.log.back(), "dialog Help me 400");
    // Step 1 is immediate, so it completes when its delayed action runs, not when the delay
    // begins.
    EXPECT_EQ(Step(), 2);
}

TEST_F(Engine, ALateTimerOfAnImmediateStepDoesNotCompleteTheStepAfterIt) {
    Load(R"([campaign 1]
ShowDialog start=LevelOpened delay=0.5 immediate end=StartButton key="Welcome"
HideDialog start=ClickOnDialog end=ClearButton
HideDragTrail start=PreviousStepCompleted immediate
)");
    manager.OnLevelStart(LEVEL);
    // Step 0 has both an end event and the immediate flag. The event completes it before 0.5 s,
    // while its timer is still pending.
    Raise(GameEvent::StartButton);
    ASSERT_EQ(Step(), 1);
    scheduler.Advance(0.5);
    EXPECT_EQ(screen.log, std::vector<std::string>{"dialog Welcome 400"});
    // When the timer fires it still shows the dialog, but its immediate completion belongs to step
    // 0, which is already done. Applied to whatever step is current, it would skip step 1.
    EXPECT_EQ(Step(), 1);
    // ClickOnDialog was never raised, so step 1 has not started, and its end event completes it
    // all the same. The immediate last step follows and writes the mark.
    Raise(GameEvent::ClearButton);
    EXPECT_TRUE(preferences.IsTutorialDone(LEVEL));
}

TEST_F(Engine, PendingStartsEndWithTheManager) {
    {
        // This manager lives only inside the block but uses the fixture's scheduler, which
        // outlives it. That leaves a clock able to reach the delayed start after its manager is
        // gone.
        TutorialManager screenManager(&scheduler, &preferences);
        // The shipped lists name campaign 1 by its hash code.
        Result<std::vector<Tutorial>> tutorials = LoadTutorials(
            "[campaign 1]\nShowDialog start=LevelOpened delay=1 end=ClickOnDialog "
            "key=\"Welcome\"\n");
        ASSERT_TRUE(tutorials.ok()) << tutorials.error();
        ASSERT_EQ(tutorials.value().front().levelDescriptionHashcode, LEVEL);
        screenManager.SetTutorials(std::move(tutorials).value());
        screenManager.AttachScreen(&screen);
        screenManager.OnLevelStart(LEVEL);
        // An active tutorial here shows that the level did start. Without this check the empty log
        // at the end could also mean that nothing had ever been scheduled.
        ASSERT_NE(screenManager.activeTutorial(), nullptr);
    }
    // Two seconds go well past the 1 s delay, so a start still pending would have to run here.
    scheduler.Advance(2);
    EXPECT_TRUE(screen.log.empty());
}

TEST_F(Engine, ADialogWidthOverrideHoldsForItsLanguageOnly) {
    Load(R"([campaign 1]
ShowDialog start=LevelOpened end=ClickOnDialog key="Welcome" width=400 width.ja=520
ShowDialog start=RetryButton end=ClickOnDialog key="Welcome" width=400 width.ja=520
)");
    // The language is set before the level starts because the first dialog opens inside
    // OnLevelStart. Changing it between the steps shows that the width is chosen when a dialog is
    // shown: 520 for Japanese, then the plain 400 for German.
    screen.language = Language::Japanese;
    manager.OnLevelStart(LEVEL);
    screen.language = Language::German;
    Raise(GameEvent::ClickOnDialog);
    Raise(GameEvent::RetryButton);
    EXPECT_EQ(screen.log, (std::vector<std::string>{"dialog Welcome 520", "dialog Welcome 400"}));
}

}  // namespace
}  // namespace vexlo
