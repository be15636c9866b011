// The shipped tutorials: every block names a shipped level and a text of the localization table,
// and each campaign tutorial, followed on its level as a player would, reaches its end, writes
// its mark and leaves the screen as usable as it found it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/browse/built_in_levels.hpp"
#include "core/i18n/localization_manager.hpp"
#include "core/i18n/localization_table.hpp"
#include "core/level/level_serializer.hpp"
#include "core/tutorial/level_tutorial_screen.hpp"
#include "core/tutorial/tutorial_file.hpp"
#include "core/tutorial/tutorial_manager.hpp"
#include "core/tutorial/tutorial_step_kinds.hpp"
#include "data/embedded.hpp"
#include "tests/core/ui/level/level_screen_fixture.hpp"

namespace vexlo::test {
namespace {

using E = LevelUiElement;

std::vector<AuthoredTutorial> Shipped() {
    Result<std::vector<AuthoredTutorial>> parsed = ParseTutorialFile(embedded::tutorials);
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return parsed.ok() ? std::move(parsed).value() : std::vector<AuthoredTutorial>{};
}

TEST(ShippedTutorials, NameShippedLevelsAndTextsOfTheTable) {
    std::set<std::string> keys;
    for (const LocalizationRow& row : BuiltInLocalizationTable()) keys.insert(row.key);
    const std::vector<AuthoredTutorial> tutorials = Shipped();
    ASSERT_FALSE(tutorials.empty());
    for (const AuthoredTutorial& authored : tutorials) {
        SCOPED_TRACE(authored.level.Name());
        EXPECT_TRUE(TutorialLevelHashCode(authored.level).ok());
        EXPECT_FALSE(authored.tutorial.info.empty());
        for (const auto& step : authored.tutorial.tutorialSteps) {
            if (const auto* dialog = dynamic_cast<const ShowDialogTutorialStep*>(step.get())) {
                EXPECT_TRUE(keys.count(dialog->dialogKey) == 1) << dialog->dialogKey;
                // The game shows no ads, so it never promises hints without one.
                EXPECT_NE(dialog->dialogKey, "Difficult - 3");
            }
        }
    }
    Result<std::vector<Tutorial>> loaded = LoadShippedTutorials();
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value().front().levelDescriptionHashcode,
              StandardLevelsInfos().front().hashcode);
}

TEST(ShippedTutorials, NoStepWaitsForWhatItCannotGet) {
    for (const AuthoredTutorial& authored : Shipped()) {
        SCOPED_TRACE(authored.level.Name());
        const auto& steps = authored.tutorial.tutorialSteps;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            SCOPED_TRACE(k);
            const TutorialStep& step = *steps[k];
            // A marker waits for its own cell; any other wait would hold the only cell a tap may
            // reach.
            if (const auto* marker = dynamic_cast<const ShowClickOnCubeTutorialStep*>(&step)) {
                EXPECT_EQ(step.endEvent, GameEvent::ClickOnCube);
                EXPECT_EQ(step.endParams,
                          (std::vector<float>{marker->positionX, marker->positionZ}));
            }
            // A blocking bubble catches every tap: a later step must take it away on a tap.
            if (const auto* dialog = dynamic_cast<const ShowDialogTutorialStep*>(&step);
                dialog != nullptr && dialog->blocking) {
                bool answered = false;
                for (std::size_t j = k; j < steps.size() && !answered; ++j) {
                    answered = !steps[j]->endsImmediately &&
                               steps[j]->endEvent == GameEvent::ClickOnDialog;
                    if (!steps[j]->endsImmediately && !answered) break;
                }
                EXPECT_TRUE(answered);
            }
        }
        // The tutorial ends with no bubble, marker, highlight or demonstration left over.
        int dialogs = 0, markers = 0, highlights = 0, trails = 0, pickers = 0;
        for (const auto& step : steps) {
            const TutorialStep* s = step.get();
            if (dynamic_cast<const ShowDialogTutorialStep*>(s)) dialogs = 1;
            if (dynamic_cast<const HideDialogTutorialStep*>(s)) dialogs = 0;
            if (dynamic_cast<const ShowClickOnCubeTutorialStep*>(s)) markers = 1;
            if (dynamic_cast<const HideClickOnCubeTutorialStep*>(s)) markers = 0;
            if (dynamic_cast<const ShowButtonHighlightTutorialStep*>(s)) highlights = 1;
            if (dynamic_cast<const HideButtonHighlightTutorialStep*>(s)) highlights = 0;
            if (dynamic_cast<const ShowDragTrailTutorialStep*>(s)) trails = 1;
            if (dynamic_cast<const HideDragTrailTutorialStep*>(s)) trails = 0;
            if (dynamic_cast<const ShowInstructionHighlightTutorialStep*>(s)) pickers = 1;
            if (dynamic_cast<const HideInstructionHighlightTutorialStep*>(s)) pickers = 0;
        }
        EXPECT_EQ(dialogs, 0);
        EXPECT_EQ(markers, 0);
        EXPECT_EQ(highlights, 0);
        EXPECT_EQ(trails, 0);
        EXPECT_EQ(pickers, 0);
    }
}

LevelDescription CampaignLevel(int index) {
    const Result<LevelDescription> level = LevelSerializer::DeserializeOrError(
        StandardLevelsInfos().at(static_cast<std::size_t>(index - 1)).descriptionCompressed);
    EXPECT_TRUE(level.ok());
    return level.ok() ? level.value() : LevelDescription{};
}

// A player on a campaign level who does what the bubbles, markers and highlights ask, and who
// knows the level's solution for whatever else the tutorial waits for.
struct FollowedTutorial {
    // Campaign level `index`, or with 0 a new level in the editor (by an author of that name, if
    // one was stored before).
    explicit FollowedTutorial(int index, std::string authorName = "",
                              LocalizationManager* localization = nullptr)
        : hash(index > 0 ? StandardLevelsInfos().at(static_cast<std::size_t>(index - 1)).hashcode
                         : 0),
          description(index > 0 ? CampaignLevel(index) : LevelDescription{}),
          screen(description, Options(&manager, hash, index == 0, std::move(authorName),
                                      localization)),
          tutorialScreen(*screen.scene, {&manager, {}, {}, {}}) {
        manager.AttachClock(&screen.scene->Clock());
        manager.AttachScreen(&tutorialScreen);
        Result<std::vector<Tutorial>> tutorials = LoadShippedTutorials();
        EXPECT_TRUE(tutorials.ok());
        if (tutorials.ok()) manager.SetTutorials(std::move(tutorials).value());
        // A new level tells the tutorials at once, when the screen started above: again, now
        // that they are loaded.
        if (index == 0) {
            EXPECT_EQ(screen.tutorial.levelStarts, std::vector<std::int32_t>{});
            manager.OnLevelStart(0);
        }
    }
    // The manager's delayed starts live on the screen's clock, which goes first.
    ~FollowedTutorial() { manager.AttachClock(nullptr); }
    static ScreenOptions Options(GameEventSink* sink, std::int32_t hash, bool editor,
                                 std::string authorName, LocalizationManager* localization) {
        ScreenOptions options;
        options.authorName = std::move(authorName);
        options.localization = localization;
        options.tutorial = sink;
        options.levelHashCode = hash;
        options.nextLevel = editor ? 0 : 777;
        options.page = editor ? Page::CreatedLevels : Page::StandardLevels;
        options.newLevel = editor;
        return options;
    }

    // Places the rest of the solution by tapping each platform and picking its instruction.
    void PlaceSolution() {
        for (const SimpleCubeDescriptor& cube : description.cu) {
            Cube* platform = screen.At(cube.p.x, cube.p.z);
            if (cube.i == 0 || platform == nullptr || !platform->CanSetInstruction()) continue;
            const CubeInstruction wanted = ToCubeInstruction(cube.i);
            if (platform->instruction.instruction == wanted) continue;
            screen.Tap(static_cast<float>(cube.p.x), static_cast<float>(cube.p.z));
            ASSERT_EQ(screen.Level().SelectedCube(), platform);
            ASSERT_TRUE(platform->instruction.PressPickerButton(PickerButtonFor(wanted)));
        }
    }
    // A swipe along the platforms, a few frames per cell.
    void Swipe(const std::vector<Vector3>& path) {
        PointerFrame down = screen.PointerAt(path.front().x, path.front().z, true);
        down.down = true;
        screen.scene->Update(LevelScreen::FRAME, down);
        for (std::size_t k = 1; k < path.size(); ++k) {
            const Vector3 from = path[k - 1];
            const Vector3 to = path[k];
            const int frames = 8 * static_cast<int>(std::ceil(Distance(from, to)));
            for (int f = 1; f <= frames; ++f) {
                const Vector3 p = from + (to - from) * (static_cast<float>(f) / frames);
                screen.scene->Update(LevelScreen::FRAME, screen.PointerAt(p.x, p.z, true));
            }
        }
        PointerFrame up = screen.PointerAt(path.back().x, path.back().z, false);
        up.up = true;
        screen.scene->Update(LevelScreen::FRAME, up);
    }
    void StartAndRun() {
        PlaceSolution();
        ASSERT_TRUE(screen.Element(E::StartButton).pressable);
        screen.Ui().StartLevel();
        screen.RunToTheEnd();
        EXPECT_EQ(screen.Level().GetPlayerMove().Outcome(), RunOutcome::Cleared);
    }
    void PressHighlighted(LevelUiElement element) {
        ASSERT_TRUE(screen.Element(element).pressable);
        LevelUIManager& ui = screen.Ui();
        switch (element) {
            case E::StartButton:
                StartAndRun();
                break;
            case E::RetryButton:
                ui.RetryLevel();
                break;
            case E::NextButton:
                ui.GoToNextLevel();
                break;
            case E::HintsButton:
                ui.SolutionOrHints();
                break;
            case E::ToggleModeButton:
                ui.ToggleMode();
                break;
            case E::NewCubeButton:
                ui.OnNewCubeClicked();
                break;
            case E::NewEndCubeButton:
                ui.OnNewEndCubeClicked();
                break;
            case E::DeleteButton:
                ui.OnDeleteClicked();
                break;
            case E::LevelTitle:
                ui.LevelTitleChanged("Together");
                break;
            default:
                FAIL() << "no press for this highlight";
        }
    }
    // A drag of a lily pad along `offset`, from a little off its middle (a touch exactly on the
    // board's origin reads as no point at all).
    void DragLily(const Vector3& lily, const Vector3& offset) {
        const Vector3 from = lily + Vector3{0.2f, 0, 0.2f};
        PointerFrame down = screen.PointerAt(from.x, from.z, true);
        down.down = true;
        screen.scene->Update(LevelScreen::FRAME, down);
        for (int f = 1; f <= 12; ++f) {
            const Vector3 p = from + offset * (static_cast<float>(f) / 12);
            screen.scene->Update(LevelScreen::FRAME, screen.PointerAt(p.x, p.z, true));
        }
        PointerFrame up = screen.PointerAt(from.x + offset.x, from.z + offset.z, false);
        up.up = true;
        screen.scene->Update(LevelScreen::FRAME, up);
    }

    // One thing the player does; false when the tutorial asks for nothing a player can give.
    bool Act() {
        const TutorialStep* step = manager.activeTutorial()->CurrentStep();
        const TobbleDialogPopup& dialog = tutorialScreen.Dialog();
        Cube* selected = screen.Level().SelectedCube();
        if (tutorialScreen.ClickOnCube().shown()) {
            // The bubble never stays over the cell it asks for.
            EXPECT_FALSE(dialog.visible());
            screen.Tap(tutorialScreen.ClickOnCube().x(), tutorialScreen.ClickOnCube().z());
        } else if (selected != nullptr && selected->instruction.picker.focusedButton) {
            EXPECT_TRUE(selected->instruction.PressPickerButton(
                *selected->instruction.picker.focusedButton));
        } else if (dialog.catchesTaps() && dialog.canGoNext()) {
            tutorialScreen.Dialog().ClickAnywhere();
        } else if (const auto& highlight = tutorialScreen.Highlight()) {
            PressHighlighted(ElementOf(highlight->button));
        } else if (tutorialScreen.DragTrailDemo().shown()) {
            const std::vector<Vector3>& path = tutorialScreen.DragTrailDemo().path();
            if (screen.Ui().InEditMode()) {
                DragLily(screen.Level().waterLilyLarge, path.back() - path.front());
            } else {
                Swipe(path);
            }
        } else if (step->startEvent == GameEvent::CreatorNameChosen) {
            // The creator-name prompt, accepted.
            screen.preferences.SetAuthorName("Mo");
            screen.Ui().CreatorNameChosen();
        } else if (step->startEvent == GameEvent::StartButton ||
                   step->startEvent == GameEvent::EndOfSalto ||
                   step->endEvent == GameEvent::EndOfSalto) {
            StartAndRun();
        } else {
            return false;
        }
        return true;
    }

    // Follows the tutorial to its end; the number of things done.
    int Follow() {
        screen.Open();
        int actions = 0;
        // Bubbles take a moment to appear and some steps start late: a few idle moments are fine.
        int idle = 0;
        for (int guard = 0; guard < 100 && manager.activeTutorial() != nullptr; ++guard) {
            screen.Frames(0.4);
            if (manager.activeTutorial() == nullptr) break;
            if (Act()) {
                ++actions;
                idle = 0;
            } else if (++idle == 10) {
                ADD_FAILURE() << "nothing to do at step " << manager.activeTutorial()->currentStep;
                break;
            }
        }
        screen.Frames(3);
        return actions;
    }

    MemoryPreferenceStore marks;
    PlayerPreferences markPreferences{marks, ""};
    TutorialManager manager{nullptr, &markPreferences};
    std::int32_t hash;
    LevelDescription description;
    LevelScreen screen;
    LevelTutorialScreen tutorialScreen;
};

TEST(ShippedTutorials, EachCampaignTutorialFollowedOnItsLevelEndsAndIsMarkedDone) {
    for (const AuthoredTutorial& authored : Shipped()) {
        if (authored.level.list != "campaign") continue;
        SCOPED_TRACE(authored.level.Name());
        FollowedTutorial followed(authored.level.index);
        EXPECT_GT(followed.Follow(), 0);
        EXPECT_EQ(followed.manager.activeTutorial(), nullptr);
        EXPECT_TRUE(followed.markPreferences.IsTutorialDone(followed.hash));
        // Nothing of the tutorial holds the screen back any more.
        const TutorialGates& gates = followed.screen.scene->Gates();
        EXPECT_FALSE(gates.RestrictsClicks());
        EXPECT_FALSE(gates.dragTrailStepActive);
        EXPECT_FALSE(followed.screen.scene->Input().noInputAllowed);
        EXPECT_FALSE(followed.tutorialScreen.Dialog().visible());
        EXPECT_FALSE(followed.tutorialScreen.Highlight().has_value());
        EXPECT_FALSE(followed.screen.Ui().buttonToFocusOn.has_value());
        // A second start on the same device does nothing.
        followed.manager.OnLevelStart(followed.hash);
        EXPECT_EQ(followed.manager.activeTutorial(), nullptr);
        EXPECT_TRUE(followed.tutorialScreen.destroyed());
    }
}

TEST(ShippedTutorials, TheEditorTutorialBuildsAPuzzleAndCleansItUpOnANewLevel) {
    FollowedTutorial followed(0);
    EXPECT_GT(followed.Follow(), 10);
    ASSERT_EQ(followed.manager.activeTutorial(), nullptr)
        << "stopped at step " << followed.manager.activeTutorial()->currentStep;
    EXPECT_TRUE(followed.markPreferences.IsTutorialDone(0));
    LevelScreen& screen = followed.screen;
    // Titled, the lily moved, the board back to the start platform alone.
    EXPECT_EQ(screen.Level().levelTitle, "Together");
    EXPECT_EQ(screen.Level().GetAllCubesArray().size(), 1u);
    EXPECT_TRUE(screen.Ui().InEditMode());
    EXPECT_FALSE(screen.scene->Gates().RestrictsClicks());
    EXPECT_FALSE(screen.scene->Input().noInputAllowed);
    EXPECT_TRUE(screen.Element(E::DeleteButton).pressable);
    EXPECT_TRUE(screen.Element(E::BackButton).pressable);
}

// An author who named themselves before (the tutorials replayed since, or a first visit left
// half-way) gets no prompt, and the editor's tutorial starts all the same, greeting them by name.
TEST(ShippedTutorials, TheEditorTutorialStartsForAnAuthorNamedBefore) {
    MemoryPreferenceStore languageStore;
    LocalizationManager localization(languageStore, Language::English);
    FollowedTutorial followed(0, "Mo", &localization);
    LevelScreen& screen = followed.screen;
    TobbleDialogPopup& dialog = followed.tutorialScreen.Dialog();
    screen.Frames(1.5);
    EXPECT_FALSE(dialog.visible());
    screen.Frames(1.5);
    ASSERT_TRUE(dialog.visible());
    EXPECT_EQ(dialog.textKey(), "Editor - 1");
    EXPECT_NE(localization.GetLocalizedText("Editor - 1").find("MO!"), std::string::npos);
    for (const auto& shown : screen.view.shown) {
        EXPECT_NE(shown.first, LevelPopup::ChooseCreatorName);
    }
    // From there it runs to its end as for a new author.
    EXPECT_GT(followed.Follow(), 10);
    EXPECT_EQ(followed.manager.activeTutorial(), nullptr);
    EXPECT_TRUE(followed.markPreferences.IsTutorialDone(0));
}

TEST(ShippedTutorials, LevelOneWaitsForTheMarkedCellAndOnlyRightInItsPicker) {
    FollowedTutorial followed(1);
    LevelScreen& screen = followed.screen;
    screen.Open();
    screen.Frames(0.7);
    TobbleDialogPopup& dialog = followed.tutorialScreen.Dialog();
    ASSERT_EQ(dialog.textKey(), "Welcome");
    // While the bubble shows, the board takes nothing.
    screen.Tap(0, 2);
    EXPECT_EQ(screen.Level().SelectedCube(), nullptr);
    dialog.ClickAnywhere();
    screen.Frames(0.4);
    EXPECT_EQ(dialog.textKey(), "Help me");
    dialog.ClickAnywhere();
    screen.Frames(0.4);
    ASSERT_TRUE(followed.tutorialScreen.ClickOnCube().shown());
    EXPECT_FALSE(screen.Element(E::BackButton).pressable);
    screen.Tap(0, 1);  // another platform: the gate drops it
    EXPECT_EQ(screen.Level().SelectedCube(), nullptr);
    screen.Tap(0, 2);
    Cube& turn = *screen.At(0, 2);
    ASSERT_EQ(screen.Level().SelectedCube(), &turn);
    EXPECT_FALSE(turn.instruction.PressPickerButton(PickerButton::Up));
    EXPECT_TRUE(turn.instruction.PressPickerButton(PickerButton::Right));
    screen.Frames(0.4);
    // "Let's go!" with the start button alone pressable.
    EXPECT_EQ(dialog.textKey(), "Start");
    EXPECT_TRUE(screen.Element(E::StartButton).pressable);
    EXPECT_FALSE(screen.Element(E::BackButton).pressable);
    EXPECT_FALSE(dialog.catchesTaps());
}

}  // namespace
}  // namespace vexlo::test
