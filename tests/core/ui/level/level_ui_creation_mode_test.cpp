// The level screen in creation mode: the toggle's timing, the tool buttons and the half-made
// pair, the title and creator fields' end of editing, and the creator-name prompt.
#include <gtest/gtest.h>

#include "core/editor/choose_creator_name_prompt.hpp"
#include "core/i18n/localization_manager.hpp"
#include "tests/core/ui/level/level_screen_fixture.hpp"

namespace vexlo::test {
namespace {

using E = LevelUiElement;
using K = UiAnimationKind;

// Checks the edit mode of the level screen: which buttons can be pressed, how the mode toggle
// spaces its animations, what happens to a half-made teleporter pair, and what typed or empty
// names turn into. Created supplies a solved level and OpenCreated shows it on the created-levels
// page, where the screen opens in edit mode. The CreationMode tests call Open first, then act
// through the interface and read the elements, the recorded animations, the level and the
// preferences.
LevelDescription Created() {
    LevelDescription level = LevelOne();
    level.t = "Hop";
    level.a = "Mo";
    level.i = 1;
    return level;
}

// The default author is the one the level itself carries. An empty name is not written to the
// preferences by LevelScreen, which gives the cases without a stored author. The returned screen
// is built directly in the caller's variable, so the scene's pointers to its members stay valid.
LevelScreen OpenCreated(std::string authorName = "Mo") {
    ScreenOptions options;
    options.page = Page::CreatedLevels;
    options.authorName = std::move(authorName);
    return LevelScreen(Created(), options);
}

std::vector<double> Delays(const RecordingScreenView& view, E element, K kind) {
    std::vector<double> delays;
    // Requests keep their order, so the delay at index i belongs to the animation asked for in
    // that place.
    for (const UiAnimation& a : view.Of(element, kind)) delays.push_back(a.delay);
    return delays;
}

TEST(CreationMode, OpensInEditModeWithThePlanningButtonsAway) {
    LevelScreen screen = OpenCreated();
    screen.Open();
    EXPECT_TRUE(screen.Ui().InEditMode());
    EXPECT_TRUE(screen.Element(E::NewCubeButton).pressable);
    EXPECT_FALSE(screen.Element(E::StartButton).pressable);
    EXPECT_FALSE(screen.Element(E::HintsButton).pressable);
    // Nothing to undo yet.
    EXPECT_FALSE(screen.Element(E::UndoButton).pressable);
    // In edit mode a tap on a cell edits the board, which is what gives undo something to take
    // back.
    screen.Tap(1, 1);
    EXPECT_TRUE(screen.Element(E::UndoButton).pressable);
    EXPECT_FALSE(screen.Element(E::RedoButton).pressable);
}

TEST(CreationMode, ToEditModeWithInstructionsSlidesPanelsToolsAndHintsInTurn) {
    LevelScreen screen = OpenCreated();
    screen.Open();
    screen.ToPlayMode();
    EXPECT_TRUE(screen.Element(E::StartButton).pressable);
    EXPECT_FALSE(screen.Element(E::NewCubeButton).pressable);
    // The delays below are those of a level with an instruction on it, so one is placed before the
    // toggle.
    screen.At(0, 2)->instruction.SetRightInstruction();
    // Drops what opening and the first toggle recorded, so the counts below belong to the second
    // toggle alone.
    screen.view.animations.clear();
    screen.Ui().ToggleMode();
    ASSERT_TRUE(screen.Ui().InEditMode());
    const std::vector<double> panels = Delays(screen.view, E::CreationButtonsBackground, K::SlideIn);
    ASSERT_EQ(panels.size(), 3u);
    // Three panels share one element and start 0.05 s apart, at 0.1, 0.15 and 0.2.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(panels[i], 0.1 + 0.05 * static_cast<double>(i), 1e-9);
    // The tools carry on in the same steps after the last panel at 0.2: from 0.25 to 0.45, with
    // the hints button leaving at 0.5.
    const std::pair<E, double> tools[] = {{E::NewEndCubeButton, 0.25}, {E::NewCubeButton, 0.3},
                                          {E::NewFallingCubeButton, 0.35},
                                          {E::NewTeleportButton, 0.4}, {E::DeleteButton, 0.45}};
    for (const auto& [tool, delay] : tools) {
        const std::vector<double> delays = Delays(screen.view, tool, K::SlideIn);
        ASSERT_EQ(delays.size(), 1u);
        EXPECT_NEAR(delays[0], delay, 1e-9);
    }
    const std::vector<double> hints = Delays(screen.view, E::HintsButton, K::SlideOut);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_NEAR(hints[0], 0.5, 1e-9);
    EXPECT_FALSE(screen.Element(E::StartButton).pressable);
}

TEST(CreationMode, ASecondToggleWhileTheGridMovesIsIgnored) {
    LevelScreen screen = OpenCreated();
    screen.Open();
    screen.Ui().ToggleMode();
    // No frame passes between the two calls, so the first move is still under way. Had both
    // counted, the screen would be back in edit mode.
    screen.Ui().ToggleMode();
    EXPECT_FALSE(screen.Ui().InEditMode());
    screen.Frames(0.6);
    screen.Ui().ToggleMode();
    EXPECT_TRUE(screen.Ui().InEditMode());
}

TEST(CreationMode, TheTeleporterToolKeepsAHalfMadePairAndTheOthersCancelIt) {
    LevelScreen screen = OpenCreated();
    screen.Open();
    screen.Ui().OnNewTeleportClicked();
    // The first tap with the teleporter tool sets one end, and teleportStart holds it until the
    // second end is placed.
    screen.Tap(0, 1);
    // A reference to the live editor, so the later checks see how it changes.
    const LevelEditorManager& editor = *screen.Ui().Editor();
    ASSERT_NE(editor.teleportStart, nullptr);
    // Choosing the same tool again keeps the open end but still reports its event, hence the count
    // of 2 below.
    screen.Ui().OnNewTeleportClicked();
    EXPECT_NE(editor.teleportStart, nullptr);
    screen.Ui().OnNewFallingCubeClicked();
    EXPECT_EQ(editor.teleportStart, nullptr);
    EXPECT_EQ(screen.Ui().selectedTool, LevelEditorTool::FallingCube);
    EXPECT_EQ(screen.tutorial.Parameters(GameEvent::EditorTeleportButton).size(), 2u);
    EXPECT_EQ(screen.tutorial.Parameters(GameEvent::EditorNewFallingCubeButton).size(), 1u);
}

TEST(CreationMode, TheFieldsEndTheirEditWithTheTextOrItsDefault) {
    // The shown texts are in capitals, while the level keeps the text as typed or the default in
    // its own spelling.
    struct Case {
        const char* name;
        std::string storedAuthor;
        std::string title, creator;
        std::string titleShown, levelTitle, creatorShown, levelAuthor;
    };
    const std::vector<Case> cases = {
        {"typed", "Mo", "Island hop", "Kai", "ISLAND HOP", "Island hop", "KAI", "Kai"},
        {"emptied, an author stored", "Mo", "", "", "MY PUZZLE", "My puzzle", "MO", "Mo"},
        {"emptied, no author stored", "", "", "", "MY PUZZLE", "My puzzle", "ANONYMOUS",
         "Anonymous"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelScreen screen = OpenCreated(c.storedAuthor);
        screen.Open();
        screen.Ui().LevelTitleChanged(c.title);
        screen.Ui().LevelCreatorChanged(c.creator);
        EXPECT_EQ(screen.Ui().levelTitleText, c.titleShown);
        EXPECT_EQ(screen.Level().levelTitle, c.levelTitle);
        EXPECT_EQ(screen.Ui().levelCreatorText, c.creatorShown);
        EXPECT_EQ(screen.Level().levelAuthor, c.levelAuthor);
        // The creator field also sets the stored author: with nothing typed and nothing stored,
        // "Anonymous" ends up in the preferences.
        EXPECT_EQ(screen.preferences.GetAuthorName(), c.levelAuthor);
        // Editing the texts raises the basic-info flag and leaves the board's flag clear. This
        // fits the rename case in the records test, where a level that was only renamed keeps its
        // solution mark.
        EXPECT_TRUE(screen.Level().levelCreatedByPlayerBasicInfoWasModified);
        EXPECT_FALSE(screen.Level().levelCreatedByPlayerWasModified);
    }
}

TEST(CreationMode, TheFieldsEditTheStoredTextsAndReplaceTheDefaults) {
    // An empty text to edit means the field opens blank instead of holding the default.
    struct Case {
        const char* name;
        std::string title, creator;  // as stored, "" for the new level's defaults
        std::string titleToEdit, creatorToEdit;
    };
    const std::vector<Case> cases = {
        {"the defaults", "", "", "", ""},
        {"typed ones, edited as typed, not as shown", "Île hop", "Kai", "Île hop", "Kai"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelScreen screen = OpenCreated("");
        screen.Open();
        screen.Ui().LevelTitleChanged(c.title);
        screen.Ui().LevelCreatorChanged(c.creator);
        EXPECT_EQ(screen.Ui().LevelTitleToEdit(), c.titleToEdit);
        EXPECT_EQ(screen.Ui().LevelCreatorToEdit(), c.creatorToEdit);
        // Ending an edit that typed nothing keeps what was stored.
        screen.Ui().LevelTitleChanged(screen.Ui().LevelTitleToEdit());
        // With nothing typed, the blank edit text goes back in and becomes "My puzzle" again.
        EXPECT_EQ(screen.Level().levelTitle, c.title.empty() ? "My puzzle" : c.title);
    }
}

TEST(CreationMode, StoppingAHighlightWithoutReEnablingLeavesEveryButtonUnpressable) {
    LevelScreen screen = OpenCreated();
    screen.Open();
    screen.Ui().FocusOn(HighlightButton::EditorTeleport);
    EXPECT_TRUE(screen.Ui().IsFocusedButtonObject(E::NewTeleportButton));
    // During a highlight its target can be pressed, while another tool such as the new-cube button
    // cannot.
    EXPECT_TRUE(screen.Element(E::NewTeleportButton).pressable);
    EXPECT_FALSE(screen.Element(E::NewCubeButton).pressable);
    // With false the former target is switched off too, so all five elements below must be
    // unpressable.
    screen.Ui().StopFocusOn(false);
    EXPECT_FALSE(screen.Ui().IsFocusedButtonObject(E::NewTeleportButton));
    for (E element : {E::NewTeleportButton, E::NewCubeButton, E::ToggleModeButton, E::BackButton,
                      E::LevelTitle}) {
        // The cast puts the element's number into the failure message.
        EXPECT_FALSE(screen.Element(element).pressable) << static_cast<int>(element);
    }
    // Selects a highlight by its number; 40 has to focus the clear button.
    screen.Ui().FocusOn(static_cast<HighlightButton>(40));
    EXPECT_TRUE(screen.Ui().IsFocusedButtonObject(E::ClearButton));
}

TEST(ChooseCreatorName, StoresTheNameAndGreetsWithItOnce) {
    struct Case {
        const char* name;
        std::string stored;
        std::string typed;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"typed", "", "Mika", "MIKA"},
        {"empty, stored", "Ola", "", "OLA"},
        {"empty, nothing stored", "", "", "ANONYMOUS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelScreen screen = OpenCreated(c.stored);
        // Writes the name even when it is empty, which LevelScreen's constructor skips.
        screen.preferences.SetAuthorName(c.stored);
        MemoryPreferenceStore languageStore;
        // Each case gets its own localization, because the first name changes the greeting and
        // later ones do not.
        LocalizationManager localization(languageStore, Language::English);
        ChooseCreatorNamePrompt prompt(&screen.preferences, &screen.Level(), &localization);
        // Accept stays off until an edit of the name has ended. An empty edit turns it on as well,
        // since the stored name or the default takes its place.
        EXPECT_FALSE(prompt.acceptButtonInteractable);
        prompt.LevelCreatorChanged(c.typed);
        EXPECT_TRUE(prompt.acceptButtonInteractable);
        EXPECT_EQ(prompt.levelCreatorInputFieldText, c.shown);
        // Compared with the preferences and not with the typed text, which may have been empty and
        // replaced.
        EXPECT_EQ(screen.Level().levelAuthor, screen.preferences.GetAuthorName());
        EXPECT_TRUE(screen.Level().levelCreatedByPlayerBasicInfoWasModified);
        const std::string greeting = localization.GetLocalizedText("Editor - 1");
        // The greeting contains the name in capitals, as the field shows it.
        EXPECT_NE(greeting.find(c.shown), std::string::npos) << greeting;
        // Once the name is in, a later name leaves the greeting as it is.
        prompt.LevelCreatorChanged("Other");
        EXPECT_EQ(localization.GetLocalizedText("Editor - 1"), greeting);
    }
}

}  // namespace
}  // namespace vexlo::test
