// The tutorials' text format: what it reads, and the line it names for what it refuses.
#include <gtest/gtest.h>

#include "core/tutorial/tutorial_file.hpp"
#include "core/tutorial/tutorial_step_kinds.hpp"

namespace vexlo {
namespace {

// Steps are reached through their base type, so the checks cast by reference: a step built as the
// wrong kind throws std::bad_cast and fails the test instead of being read through the wrong type.
TEST(TutorialFile, ReadsEveryKindWithItsFieldsAndDefaults) {
    const char* text = R"(# comment
[campaign 2]
info:   a note
ShowDialog start=LevelOpened delay=0.5 end=ClickOnDialog key="Help me" blocking=false offset=(0,1.5,-2) width.ja=520 width.de=450
ShowButtonHighlight start=PreviousStepCompleted end=StartButton button=Hint startOffset=(-100,-80) yScale=-1
ShowDragTrail start=PreviousStepCompleted immediate smallLily=true positions=(0,-2)
ShowClickOnCube start=RetryButton(2) end=ClickOnCube(-1,3) cell=(-1,3)

[editor]
HideButtonHighlight start=InstructionSet(3,1,2) end=LevelOpened reEnableInputs=true
)";
    Result<std::vector<AuthoredTutorial>> parsed = ParseTutorialFile(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const auto& tutorials = parsed.value();
    ASSERT_EQ(tutorials.size(), 2u);
    EXPECT_EQ(tutorials[0].level.Name(), "campaign 2");
    EXPECT_EQ(tutorials[0].line, 2);
    EXPECT_EQ(tutorials[0].tutorial.info, "a note");
    EXPECT_EQ(tutorials[1].level.list, TutorialLevel::EDITOR);

    const auto& steps = tutorials[0].tutorial.tutorialSteps;
    const auto& dialog = dynamic_cast<const ShowDialogTutorialStep&>(*steps[0]);
    EXPECT_EQ(dialog.dialogKey, "Help me");
    EXPECT_FALSE(dialog.blocking);
    EXPECT_FLOAT_EQ(dialog.startDelay, 0.5f);
    EXPECT_TRUE(SamePoint(dialog.tobblePositionOffset, {0, 1.5f, -2}));
    // The text gives no plain width, only width.ja and width.de, so dialogWidth keeps its default
    // of 400. WidthFor returns the override where there is one (520, 450) and falls back to that
    // 400 for French.
    EXPECT_EQ(dialog.dialogWidth, 400);
    EXPECT_EQ(dialog.WidthFor(Language::Japanese), 520);
    EXPECT_EQ(dialog.WidthFor(Language::German), 450);
    EXPECT_EQ(dialog.WidthFor(Language::French), 400);

    const auto& shown = dynamic_cast<const ShowButtonHighlightTutorialStep&>(*steps[1]).highlight;
    EXPECT_EQ(shown.button, HighlightButton::Hint);
    const FocusStyle& highlight = shown.style;
    EXPECT_FLOAT_EQ(highlight.startAngle, -80);
    EXPECT_FLOAT_EQ(highlight.startOffsetX, -100);
    // The step line never mentions movementY, so 50 is what the style holds when the text is
    // silent; startOffsetX and yScale come from the line itself.
    EXPECT_FLOAT_EQ(highlight.movementY, 50);
    EXPECT_FLOAT_EQ(highlight.yScale, -1);

    const auto& drag = dynamic_cast<const ShowDragTrailTutorialStep&>(*steps[2]);
    EXPECT_TRUE(drag.endsImmediately);
    EXPECT_TRUE(drag.trail.startAtSmallWaterLily);
    // A cell is written with two numbers, which become x and z while y is 0: (0,-2) reads as {0,
    // 0, -2}. The dialog's offset, by contrast, is written with all three.
    EXPECT_TRUE(SamePoint(drag.trail.positions.at(0), {0, 0, -2}));

    EXPECT_EQ(steps[3]->startEvent, GameEvent::RetryButton);
    EXPECT_EQ(steps[3]->startParams, std::vector<float>{2});
    // The extra parentheses keep the comma between -1 and 3 from splitting the macro's arguments.
    EXPECT_EQ(steps[3]->endParams, (std::vector<float>{-1, 3}));
    EXPECT_EQ(tutorials[1].tutorial.tutorialSteps[0]->startParams, (std::vector<float>{3, 1, 2}));

    // Written back, a step reads the same.
    const std::string line = FormatTutorialStep(*steps[0]);
    // The step goes under a header of its own, because a step before the first level is refused.
    // The check compares the first written line with the second, not with the source text, so the
    // writer may choose its own field order and spelling as long as reading it back loses nothing.
    Result<std::vector<AuthoredTutorial>> again = ParseTutorialFile("[new 1]\n" + line + "\n");
    ASSERT_TRUE(again.ok()) << again.error() << "\n" << line;
    EXPECT_EQ(FormatTutorialStep(*again.value()[0].tutorial.tutorialSteps[0]), line);
}

TEST(TutorialFile, NamesTheLineOfWhatItRefuses) {
    struct Case {
        const char* text;
        // A part of the expected message is enough. Rows that begin with "line N:" also pin the
        // line number; the others pin only the wording.
        const char* error;
    };
    const Case cases[] = {
        {"HideDialog start=LevelOpened immediate", "line 1: a step comes before the first [level]"},
        {"[campaign]\n", "line 1: '[campaign]' names no level"},
        {"[campaign 0]\n", "names no level"},
        {"[levels 3]\n", "names no level"},
        {"[campaign 1\n", "line 1: a level header ends with ']'"},
        {"[campaign 1]\n", "line 1: the tutorial of campaign 1 has no steps"},
        {"[campaign 1]\nHideDialog start=LevelOpened immediate\n[campaign 1]\n",
         "line 3: a second tutorial for campaign 1 would never start"},
        {"[editor]\nFlyAway start=LevelOpened immediate", "line 2: unknown step kind 'FlyAway'"},
        {"[editor]\nHideDialog immediate", "a step needs its start event"},
        {"[editor]\nHideDialog start=LevelOpened", "needs its end event (end=...) or the flag"},
        {"[editor]\nHideDialog start=Sunrise immediate", "field 'start' has 'Sunrise'"},
        {"[editor]\nHideDialog start=ClickOnCube(1.5,2) immediate", "field 'start' has"},
        {"[editor]\nHideDialog start=ClickOnCube(1, immediate", "field 'start' has"},
        {"[editor]\nHideDialog start=LevelOpened delay=-1 immediate", "field 'delay' has '-1'"},
        {"[editor]\nHideDialog start=LevelOpened immediate key=\"Welcome\"",
         "a HideDialog step has no field 'key'"},
        {"[editor]\nShowDialog start=LevelOpened immediate", "a dialog needs its text's key"},
        {"[editor]\nShowDialog start=LevelOpened immediate key=\"Welcome", "a quote is not closed"},
        {"[editor]\nShowDialog start=LevelOpened immediate key=W blocking=maybe",
         "field 'blocking' has 'maybe'"},
        {"[editor]\nShowDialog start=LevelOpened immediate key=W key=V", "given twice"},
        {"[editor]\nShowClickOnCube start=LevelOpened immediate cell=(1,2,3)", "field 'cell'"},
        {"[editor]\nShowClickOnCube start=LevelOpened immediate", "a marker needs its cell"},
        {"[editor]\nShowButtonHighlight start=LevelOpened immediate button=Shop",
         "field 'button' has 'Shop'"},
        {"[editor]\nShowInstructionHighlight start=LevelOpened immediate instruction=Fly",
         "field 'instruction' has 'Fly'"},
        {"[editor]\nShowDragTrail start=LevelOpened immediate positions=(1,1)",
         "a demonstration needs at least two cells"},
        {"[editor]\nShowDragTrail start=LevelOpened immediate largeLily=true positions=(1,1)(2,2)",
         "needs one offset"},
        {"[editor]\nToggleButtons start=LevelOpened immediate", "ToggleButtons needs buttonsOn"},
    };
    for (const Case& c : cases) {
        // The cases share one loop, so the trace is what tells which text a failure belongs to.
        SCOPED_TRACE(c.text);
        Result<std::vector<AuthoredTutorial>> parsed = ParseTutorialFile(c.text);
        // The next check reads error(), which needs a failed result. An ASSERT also leaves the
        // whole test, so the rows after an accepted text are not tried.
        ASSERT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error().find(c.error), std::string::npos) << parsed.error();
    }
}

TEST(TutorialFile, LevelsResolveToTheShippedListsHashCodes) {
    EXPECT_EQ(TutorialLevelHashCode({"campaign", 1}).value(), -1588096832);
    // The editor resolves to 0, the hash code under which the tutorial engine's tests open a new
    // level in the editor.
    EXPECT_EQ(TutorialLevelHashCode({std::string(TutorialLevel::EDITOR), 0}).value(), 0);
    Result<std::int32_t> beyond = TutorialLevelHashCode({"campaign", 61});
    ASSERT_FALSE(beyond.ok());
    EXPECT_EQ(beyond.error(), "campaign 61 is not a shipped level");
    Result<std::vector<Tutorial>> loaded =
        LoadTutorials("[campaign 61]\nHideDialog start=LevelOpened immediate\n");
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error(), "line 1: campaign 61 is not a shipped level");
}

}  // namespace
}  // namespace vexlo
