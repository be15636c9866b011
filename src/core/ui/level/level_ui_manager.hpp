// The level screen's interface as a state machine: the entrance by page, start and retry with the
// button flip, the failure texts, the cleared banner and its middle button (next, share or back),
// the count of placed instructions and the clear button, leaving by next or back with the
// solution saved, and the hints prompt. It decides; its view plays the animations it asks for,
// and every consequence of an animation's end is timed here on the game clock.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/board/level_screen_hooks.hpp"
#include "core/board/solution_search.hpp"
#include "core/browse/game_flow.hpp"
#include "core/browse/page.hpp"
#include "core/editor/level_editor_manager.hpp"
#include "core/level/level_description.hpp"
#include "core/level/player_solution_saver.hpp"
#include "core/time/scheduler.hpp"
#include "core/tutorial/game_event.hpp"
#include "core/tutorial/tutorial_gates.hpp"
#include "core/ui/level/highlight_button.hpp"
#include "core/ui/level/level_screen_view.hpp"

namespace vexlo {

class Analytics;
class CameraController;
class CloudData;
class LevelManager;
class LocalizationManager;
class PlayerPreferences;

enum class LevelScreenState : std::uint8_t { Opening, Planning, Running, Failed, Cleared, Leaving };

struct UiElementState {
    bool active = true;      // the element is shown at all
    bool pressable = false;  // its button reacts (text fields: editable)
};

struct LevelUIServices {
    Scheduler* scheduler = nullptr;
    LevelScreenView* view = nullptr;
    // Without a game flow the screen still plays, but a clear shows nothing and nothing leaves.
    GameFlow* gameFlow = nullptr;
    // Stores the created level open now (the game manager's SaveCreatedLevel).
    std::function<void()> saveCreatedLevel;
    PlayerSolutionStore* playerSolutions = nullptr;
    PlayerPreferences* preferences = nullptr;
    // Holds the editor's greeting, which gets the author's name; none: no greeting.
    LocalizationManager* localization = nullptr;
    CloudData* cloud = nullptr;
    Analytics* analytics = nullptr;
    GameEventSink* tutorial = nullptr;
    const TutorialGates* gates = nullptr;
    CameraController* camera = nullptr;
    // Finds a solution for a level that carries none; without one such a level offers no hints.
    SolutionSearch* solutionSearch = nullptr;
    // The editor may toggle modes once its tools have slid in.
    std::function<void()> onEditorToolsArrived;
    Page currentPage = Page::StandardLevels;
    std::shared_ptr<const LevelDescription> currentLevelDescription;
    int creationPanels = 3;  // the tool panels of the layout
    // A created level can be shared (its share button shows after its author's clear).
    bool sharing = false;
};

class LevelUIManager final : public LevelScreenHooks, public LevelEditorListener {
  public:
    static constexpr double uiIntroDuration = 1.0;
    static constexpr double OUTRO_DURATION = 0.3;
    static constexpr double ENTRANCE_STEP = 0.15;
    static constexpr double FLIP_HALF = 0.3;
    static constexpr double TEXT_MOVE_DURATION = 0.5;
    static constexpr double SHAKE_DELAY = 0.25;
    static constexpr double MIDDLE_BUTTON_DURATION = 0.5;
    static constexpr double MIDDLE_BUTTON_LEAVE_DURATION = 1.0;
    static constexpr double RATING_PROMPT_DELAY = 1.0;
    static constexpr double CREATOR_NAME_PROMPT_DELAY = 2.0;
    static constexpr float SLIDE_OFFSET = 400;
    static constexpr float TEXT_OFF_SCREEN = 1500;
    static constexpr float MIDDLE_BUTTON_RISE = 250;
    static constexpr int WHOLE_SOLUTION = 10;  // tenths
    static constexpr int HINTS_PERCENTAGE_AT_OPEN = 5;

    static constexpr std::string_view PLATFORMS_MISSED_KEY = "Platforms missed";
    static constexpr std::string_view IN_THE_WATER_KEY = "In the water";
    static constexpr std::string_view CANT_REWIND_KEY = "Can't rewind";
    static constexpr std::string_view ENDLESS_LOOP_KEY = "Endless loop";
    static constexpr std::string_view SEE_HINTS_KEY = "See hints";
    static constexpr std::string_view SEE_SOLUTION_KEY = "See the solution";
    static constexpr std::string_view LEVEL_HINTS_EVENT = "level_hints";

    // The screen wakes: every button unpressable, the hints share back at half.
    explicit LevelUIManager(LevelUIServices services);
    ~LevelUIManager() override;
    LevelUIManager(const LevelUIManager&) = delete;
    LevelUIManager& operator=(const LevelUIManager&) = delete;

    // The level manager is made after the screen it reports to.
    void SetLevelManager(LevelManager* levelManager) { levelManager_ = levelManager; }
    // The editor of the created-levels page; none elsewhere.
    void SetLevelEditor(LevelEditorManager* editor) { editor_ = editor; }

    // The first frame: the entrance. The board is built by then.
    void Start();
    // Each frame: the answer of a solution search.
    void Update();

    // The screen's buttons.
    // While a run goes, start is shown only when the run goes in steps: it then goes on.
    void StartLevel();
    // A run started by the step button: as StartLevel, but the start button stays, to go on.
    void StartLevelInSteps();
    // What start does while the run goes in steps.
    void SetGoOn(std::function<void()> goOn) { goOn_ = std::move(goOn); }
    // While a run goes: the start button in place of retry (true), to go on with a run paused
    // in steps, or retry back in its place (false).
    void ShowGoOnButton(bool goOn);
    void RetryLevel();
    void GoToNextLevel();
    void ExitLevel(LevelUiElement pressedButton = LevelUiElement::BackButton);
    void ClearInstructions();
    void SolutionOrHints();
    // The hints prompt's accept button: the whole solution at 10 tenths, else hints.
    void OnHintsPromptAccepted();
    void ShowSolution();
    void ShowHints();
    void HintPercentageChanged(float value);
    // The editor made the level lose its known solution.
    void LevelLostItsSolution() override;

    // Creation mode (level_ui_creation_mode.cpp): the toggle, the five tools, undo and redo, the
    // title and creator fields' end of editing.
    void ToggleMode();
    void OnNewCubeClicked();
    void OnNewFallingCubeClicked();
    void OnNewTeleportClicked();
    void OnNewEndCubeClicked();
    void OnDeleteClicked();
    // The tool button of the tool; a tap on it, as from the keyboard.
    void OnToolClicked(LevelEditorTool tool);
    void UndoClicked();
    void RedoClicked();
    void LevelTitleChanged(std::string_view text);
    void LevelCreatorChanged(std::string_view text);
    // The texts the title and creator fields edit: the stored ones as typed, not the capitals
    // shown, and empty while still a new level's default so typing replaces it.
    std::string LevelTitleToEdit() const;
    std::string LevelCreatorToEdit() const;
    // LevelEditorListener
    void UpdateCubesNumberText(int number) override;
    void UpdateFallingCubesNumberText(int number) override;
    void UpdateTeleportersNumberText(int number) override;
    void OnEditorChanged() override;
    void PlayEditorSound(EditorSound sound) override;
    // The creation mode shows the editing tools (else the planning buttons of play mode).
    bool InEditMode() const { return editor_ != nullptr && editor_->levelEditMode; }
    const LevelEditorManager* Editor() const { return editor_; }
    LevelManager* Level() const { return levelManager_; }
    // The creator-name prompt was accepted.
    void CreatorNameChosen();
    // An author whose name was stored before: the greeting gets it, as on the prompt's accept.
    void GreetKnownCreator();
    // The three counters as shown.
    std::string newCubeNumberText = "50";
    std::string newFallingCubeNumberText = "10";
    std::string newTeleportNumberText = "5";
    LevelEditorTool selectedTool = LevelEditorTool::DefaultCube;

    // Tutorial highlights (level_ui_focus.cpp): the control alone pressable, pulsing, with a
    // pointer beside it.
    void FocusOn(HighlightButton button, const FocusStyle& style = {});
    void StopFocusOn(bool reEnableButtons);
    bool IsFocusedButtonObject(LevelUiElement element) const;
    FocusStyle focus;

    // What the board and the run report.
    void OutOfLevel() override { ShowLevelFailed(IN_THE_WATER_KEY); }
    void RewindError() override { ShowLevelFailed(CANT_REWIND_KEY); }
    void SomeCubesMissed() override { ShowLevelFailed(PLATFORMS_MISSED_KEY); }
    void EndlessLoop() override { ShowLevelFailed(ENDLESS_LOOP_KEY); }
    void LevelCleared() override;
    void EnableButtons(bool enable) override;
    void EnableButtonsCo(bool enable, float delay) override;
    void UpdateInstructionsNumber(int newInstructions, bool fromSolution) override;
    void UpdateLevelTitleAndAuthor(std::string_view title, std::string_view author) override;

    // The middle button a clear shows: next when there is a next level, else share on the
    // created-levels page, else back.
    LevelUiElement GetLevelClearedButton() const;

    // State the view draws.
    LevelScreenState State() const { return state_; }
    const UiElementState& Element(LevelUiElement element) const;
    bool isLevelCreationMode = false;
    bool hasSolution = false;
    bool hasInstructions = false;
    int instructionsNumber = 0;
    int restartCount = 0;
    // The share of the solution the hints prompt reveals, in tenths, and its text ("50%").
    int hintsPercentage = HINTS_PERCENTAGE_AT_OPEN;
    std::string percentageText() const;
    // Both in capitals.
    std::string levelTitleText;
    std::string levelCreatorText;
    // The key of the failure message shown, or empty.
    std::string levelFailedTextKey;
    bool levelFailedShown = false;
    bool levelClearedShown = false;
    // A tutorial highlights one control (it keeps the clear button unpressable).
    std::optional<LevelUiElement> buttonToFocusOn;
    // A solution search for this level is under way.
    bool solutionSearchPending = false;

  private:
    void UiIntro(LevelUiElement element, AppearFrom appearFrom, double delay,
                 double durationMultiplier = 1, int index = 0);
    void UiOutro(LevelUiElement element, AppearFrom appearFrom, double delay = 0,
                 double durationMultiplier = 1, int index = 0);
    void Park(LevelUiElement element, AppearFrom appearFrom);
    void Play(UiAnimation animation);
    void Pulse(LevelUiElement button);
    void Sound(LevelUiSound sound);
    void Raise(GameEvent gameEvent, std::span<const float> parameters = {});
    void Changed();
    UiElementState& Mutable(LevelUiElement element);
    void SetPressable(LevelUiElement element, bool pressable);
    void SetActive(LevelUiElement element, bool active);

    void CreationModeEntrance();
    void BeginRun(bool flipToRetry);
    // In creation mode, which buttons the mode leaves pressable when buttons are enabled.
    void EnableCreationModeButtons(bool enable);
    void SetEditorButtonSelected(LevelUiElement button);
    void ShowLevelFailed(std::string_view textKey);
    void HideLevelFailed();
    void HideLevelCleared();
    void ShowLevelClearedMiddleButton(LevelUiElement button, double delay);
    void HideLevelClearedMiddleButton(LevelUiElement button, bool outro);
    void LevelUiOutro();
    void Reveal(bool wholeSolution);
    void SavePlayerSolution();
    void SolutionFound(std::shared_ptr<const LevelDescription> solved);
    void After(double delay, std::function<void()> call);
    bool CloudReady() const;
    bool HasGameFlow() const { return services_.gameFlow != nullptr; }

    LevelUIServices services_;
    LevelManager* levelManager_ = nullptr;
    std::function<void()> goOn_;
    LevelEditorManager* editor_ = nullptr;
    LevelScreenView nullView_;
    LevelScreenState state_ = LevelScreenState::Opening;
    std::array<UiElementState, LEVEL_UI_ELEMENT_COUNT> elements_{};
    bool buttonsEnabled_ = false;
    bool entranceDone_ = false;
};

}  // namespace vexlo
