/*
 * Keeps the state of the level screen's elements and turns presses, run results and solver answers
 * into animations, sounds and calls on the level manager. Start plays the entrance; state_ then
 * goes from Opening to Planning with EnableButtons(true), to Running in BeginRun, to Failed or
 * Cleared with the result, back to Planning in RetryLevel and to Leaving in LevelUiOutro. Methods
 * set flags in elements_, send animations through Play and call Changed so the view reads the new
 * state. Later steps go through After. The shared flags hasSolution, hasInstructions and
 * buttonsEnabled_ decide which buttons come in and which can be pressed.
 */
#include "core/ui/level/level_ui_manager.hpp"

#include <cmath>

#include "core/board/level_manager.hpp"
#include "core/browse/game_manager.hpp"
#include "core/community/cloud_data.hpp"
#include "core/data/player_preferences.hpp"
#include "core/input/camera_controller.hpp"
#include "core/platform/analytics.hpp"
#include "core/util/upper_case.hpp"

namespace vexlo {

namespace {

using E = LevelUiElement;

// The order does not matter here: these are hidden, or slid out together with the same timing. The
// staggered order of the mode toggle is in TOOLS_IN.
constexpr std::array<E, 5> TOOLS = {E::NewCubeButton, E::NewFallingCubeButton, E::NewTeleportButton,
                                    E::NewEndCubeButton, E::DeleteButton};

// The enumerator's value is its slot in elements_, so the enum must stay without gaps and the
// array must have a slot for each enumerator.
std::size_t IndexOf(E element) {
    return static_cast<std::size_t>(element);
}

}  // namespace

// The page fixes creation mode for the whole life of the object, and it must be set before
// EnableButtons, which branches on it. Nothing can be pressed until EnableButtons(true) is called.
LevelUIManager::LevelUIManager(LevelUIServices services) : services_(std::move(services)) {
    isLevelCreationMode = services_.currentPage == Page::CreatedLevels;
    // Only the cleared state shows these.
    for (E middle : {E::NextButton, E::BackButton2, E::ShareButton}) Mutable(middle).active = false;
    EnableButtons(false);
}

// Pending calls capture this, so they are cancelled by owner before the object goes. The scheduler
// therefore has to outlive the interface; LevelScene declares its scheduler_ before interface_,
// which gives that order of destruction.
LevelUIManager::~LevelUIManager() {
    if (services_.scheduler != nullptr) services_.scheduler->CancelOwner(this);
}

const UiElementState& LevelUIManager::Element(LevelUiElement element) const {
    return elements_[IndexOf(element)];
}

UiElementState& LevelUIManager::Mutable(LevelUiElement element) {
    return elements_[IndexOf(element)];
}

// Only records the flag. The caller has to call Changed once its flags are set, so the view is
// told once for a group of changes.
void LevelUIManager::SetPressable(LevelUiElement element, bool pressable) {
    Mutable(element).pressable = pressable;
}

void LevelUIManager::SetActive(LevelUiElement element, bool active) {
    Mutable(element).active = active;
}

// Without a view, nullView_ takes the call and does nothing, so callers need no null check. Play
// and Sound work the same way.
void LevelUIManager::Changed() {
    (services_.view != nullptr ? *services_.view : nullView_).OnStateChanged();
}

void LevelUIManager::Play(UiAnimation animation) {
    (services_.view != nullptr ? *services_.view : nullView_).Animate(animation);
}

void LevelUIManager::Sound(LevelUiSound sound) {
    (services_.view != nullptr ? *services_.view : nullView_).PlaySound(sound);
}

// The span may point at a local array of the caller, as in RetryLevel, so it is valid during the
// call and a listener must copy what it wants to keep.
void LevelUIManager::Raise(GameEvent gameEvent, std::span<const float> parameters) {
    if (services_.tutorial != nullptr) services_.tutorial->OnGameEvent(gameEvent, parameters);
}

// Without a scheduler the call runs at once, before the rest of the caller's body, so a caller
// must not count on its own later lines having run first. With one, the call is tagged with this
// object so the destructor can cancel it.
void LevelUIManager::After(double delay, std::function<void()> call) {
    if (services_.scheduler != nullptr) {
        services_.scheduler->After(delay, std::move(call), this);
    } else {
        call();
    }
}

bool LevelUIManager::CloudReady() const {
    return services_.cloud != nullptr && services_.cloud->CloudReady();
}

// Animates only; active and pressable are set separately. The multiplier scales uiIntroDuration,
// so 0.3 gives a slide of under a third of the normal length. UiOutro scales its own constant
// instead.
void LevelUIManager::UiIntro(LevelUiElement element, AppearFrom appearFrom, double delay,
                             double durationMultiplier, int index) {
    Play({UiAnimationKind::SlideIn, element, index, appearFrom, delay,
          uiIntroDuration * durationMultiplier, UiEase::OutSine});
}

void LevelUIManager::UiOutro(LevelUiElement element, AppearFrom appearFrom, double delay,
                             double durationMultiplier, int index) {
    Play({UiAnimationKind::SlideOut, element, index, appearFrom, delay,
          OUTRO_DURATION * durationMultiplier, UiEase::InSine});
}

// Puts an element off screen at once, so that a later UiIntro can bring it in from the same side.
void LevelUIManager::Park(LevelUiElement element, AppearFrom appearFrom) {
    Play({UiAnimationKind::Park, element, 0, appearFrom, 0, 0, UiEase::Linear});
}

void LevelUIManager::Pulse(LevelUiElement button) {
    Play({UiAnimationKind::Pulse, button, 0, AppearFrom::Left, 0, 0, UiEase::OutSine});
}

// Decides which popups belong to the page, whether hints are on offer, and then plays the
// entrance. The solution question comes first because the entrance reads hasSolution to choose
// between sliding the hints button in and parking it.
void LevelUIManager::Start() {
    LevelScreenView& view = services_.view != nullptr ? *services_.view : nullView_;
    const Page page = services_.currentPage;
    const LevelDescription* description = services_.currentLevelDescription.get();
    if (page != Page::FeaturedLevels) view.RemovePopup(LevelPopup::RatePuzzle);
    if (page == Page::CreatedLevels) {
        const bool named =
            services_.preferences != nullptr && !services_.preferences->GetAuthorName().empty();
        if (named) {
            view.RemovePopup(LevelPopup::ChooseCreatorName);
            // An author named before is greeted when the prompt would have been accepted, so
            // the editor's tutorial, which starts from that greeting, starts for them too.
            if (description == nullptr && services_.scheduler != nullptr) {
                // Goes to the scheduler directly because After would greet at once if there were
                // none. Here the greeting is skipped in that case.
                services_.scheduler->After(
                    CREATOR_NAME_PROMPT_DELAY, [this] { GreetKnownCreator(); }, this);
            }
        } else {
            view.ShowPopup(LevelPopup::ChooseCreatorName, CREATOR_NAME_PROMPT_DELAY);
        }
    } else {
        view.RemovePopup(LevelPopup::SharePuzzle);
        view.RemovePopup(LevelPopup::ChooseCreatorName);
    }

    Play({UiAnimationKind::TextOffScreen, E::LevelFailedText});
    Play({UiAnimationKind::TextOffScreen, E::LevelClearedText});

    const bool provenSolution = description != nullptr && description->i == 1;
    // A provisional value: the block below turns it off on the other pages when there is no proven
    // solution. In the end hasSolution equals provenSolution, unless the solver answers right
    // away.
    hasSolution = page != Page::CreatedLevels || provenSolution;
    // A level that carries no proven solution reveals the solver's, and offers hints only once
    // the solver has found one.
    if (page != Page::CreatedLevels && !provenSolution) {
        hasSolution = false;
        if (services_.solutionSearch != nullptr && description != nullptr) {
            services_.solutionSearch->Request(*description);
            solutionSearchPending = true;
            // Asks once before the entrance. If the answer is already there, SolutionFound sets
            // hasSolution and the entrance below slides the hints button in with the others.
            Update();
        }
    }

    if (isLevelCreationMode) {
        CreationModeEntrance();
    } else {
        // d is the start time of the next element, and an element left out leaves no gap. On a
        // standard level with a solution the title enters at 0, hints at one step, back at two,
        // start at three and clear at four. Without a solution, back moves up to one step.
        double d = 0;
        if (page == Page::StandardLevels) {
            SetActive(E::LevelCreator, false);
        } else {
            UiIntro(E::LevelCreator, AppearFrom::Top, 0);
            d = ENTRANCE_STEP;
        }
        UiIntro(E::LevelTitle, AppearFrom::Top, d);
        d += ENTRANCE_STEP;
        if (hasSolution) {
            UiIntro(E::HintsButton, AppearFrom::Top, d);
            d += ENTRANCE_STEP;
        } else {
            Park(E::HintsButton, AppearFrom::Top);
        }
        UiIntro(E::BackButton, AppearFrom::Bottom, d);
        SetActive(E::RetryButton, false);
        d += ENTRANCE_STEP;
        UiIntro(E::StartButton, AppearFrom::Bottom, d);
        if (hasInstructions) {
            UiIntro(E::ClearButton, AppearFrom::Bottom, d + ENTRANCE_STEP);
        } else {
            Park(E::ClearButton, AppearFrom::Bottom);
        }
        SetActive(E::ToggleModeButton, false);
        for (E tool : TOOLS) SetActive(tool, false);
        for (E editorOnly : {E::UndoButton, E::RedoButton, E::SolvabilityText}) {
            SetActive(editorOnly, false);
        }
        SetActive(E::CreationButtonsBackground, false);
    }
    state_ = LevelScreenState::Opening;
    // From here on SolutionFound has to bring the hints button in by itself.
    entranceDone_ = true;
    Changed();
}

// The screen opens on the editor's side: play mode's buttons are parked off screen until
// ToggleMode slides them in, and retry is inactive because start is the face shown first.
void LevelUIManager::CreationModeEntrance() {
    Park(E::HintsButton, AppearFrom::Top);
    Park(E::RetryButton, AppearFrom::Bottom);
    Park(E::StartButton, AppearFrom::Bottom);
    Park(E::ClearButton, AppearFrom::Bottom);
    SetActive(E::RetryButton, false);
    UiIntro(E::LevelCreator, AppearFrom::Top, 0);
    UiIntro(E::LevelTitle, AppearFrom::Top, ENTRANCE_STEP);
    UiIntro(E::BackButton, AppearFrom::Bottom, 2 * ENTRANCE_STEP);
    UiIntro(E::ToggleModeButton, AppearFrom::Left, 3 * ENTRANCE_STEP);
    const int panels = services_.creationPanels;
    for (int i = 0; i < panels; ++i) {
        UiIntro(E::CreationButtonsBackground, AppearFrom::Left, 0.6 + 0.1 * i, 1, i);
        Play({UiAnimationKind::PanelFade, E::CreationButtonsBackground, i, AppearFrom::Left,
              uiIntroDuration, uiIntroDuration, UiEase::OutSine, true});
    }
    // The tools begin one step after the last panel. With three panels, the panels enter at 0.6,
    // 0.7 and 0.8, so d is 0.9 and the tools enter from 0.9 to 1.3.
    const double d = 0.6 + 0.1 * panels;
    UiIntro(E::NewEndCubeButton, AppearFrom::Left, d, 0.3);
    UiIntro(E::NewCubeButton, AppearFrom::Left, d + 0.1, 0.3);
    UiIntro(E::NewFallingCubeButton, AppearFrom::Left, d + 0.2, 0.3);
    UiIntro(E::NewTeleportButton, AppearFrom::Left, d + 0.3, 0.3);
    UiIntro(E::DeleteButton, AppearFrom::Left, d + 0.4, 0.3);
    for (E editorOnly : {E::UndoButton, E::RedoButton, E::SolvabilityText}) {
        UiIntro(editorOnly, AppearFrom::Left, d + 0.4, 0.3);
    }
    if (services_.onEditorToolsArrived) {
        // Delete and the editor's own elements start last, at d + 0.4, and slide for 0.3 of
        // uiIntroDuration. The sum is the moment they come to rest, so mode toggling is not opened
        // while tools are still moving.
        After(d + 0.4 + 0.3 * uiIntroDuration, services_.onEditorToolsArrived);
    }
    Play({UiAnimationKind::SelectTool, E::NewCubeButton});
}

// Polls until the search answers. An answer without a solution ends the polling too, and the hints
// button then stays away.
void LevelUIManager::Update() {
    if (!solutionSearchPending || services_.solutionSearch == nullptr) return;
    if (std::optional<SolutionSearch::Answer> answer = services_.solutionSearch->Poll()) {
        solutionSearchPending = false;
        if (answer->solved != nullptr) SolutionFound(std::move(answer->solved));
    }
}

// hasSolution is set in whatever state the screen is in, but the button slides in now only while
// the player is planning. During a run or after its end, RetryLevel sees hasSolution and brings
// the button back with the others.
void LevelUIManager::SolutionFound(std::shared_ptr<const LevelDescription> solved) {
    if (levelManager_ != nullptr) levelManager_->SetSolutionDescription(solved);
    hasSolution = true;
    // Found before the entrance: the entrance brings the button in.
    if (!entranceDone_) return;
    if (state_ == LevelScreenState::Opening || state_ == LevelScreenState::Planning) {
        SetPressable(E::HintsButton, buttonsEnabled_);
        UiIntro(E::HintsButton, AppearFrom::Top, 0, 0.3);
    }
    Changed();
}

// Remembers the wish in buttonsEnabled_, which later steps such as ToggleMode and SolutionFound
// use for buttons they bring in. Hints need a solution as well. The first enabling after the
// entrance is what moves the screen from Opening to Planning.
void LevelUIManager::EnableButtons(bool enable) {
    buttonsEnabled_ = enable;
    SetPressable(E::HintsButton, enable && hasSolution);
    for (E button : {E::BackButton, E::StartButton, E::RetryButton, E::ClearButton}) {
        SetPressable(button, enable);
    }
    // Has to come after the lines above, because it overrides start, retry, clear and hints
    // according to the editor's mode.
    if (isLevelCreationMode) EnableCreationModeButtons(enable);
    if (enable && state_ == LevelScreenState::Opening) state_ = LevelScreenState::Planning;
    Changed();
}

void LevelUIManager::EnableButtonsCo(bool enable, float delay) {
    After(delay, [this, enable] { EnableButtons(enable); });
}

// The start button has two uses. Before the run it begins it; during a run it means go on,
// provided it is the active face of the pair. A started level returns either way, so a run cannot
// begin twice.
void LevelUIManager::StartLevel() {
    if (levelManager_ == nullptr) return;
    if (levelManager_->levelStarted) {
        if (goOn_ && Element(E::StartButton).active) goOn_();
        return;
    }
    BeginRun(true);
}

// Begins the run without the flip to retry, so the start button stays active and its next press
// reaches the go-on branch of StartLevel.
void LevelUIManager::StartLevelInSteps() {
    if (levelManager_ == nullptr || levelManager_->levelStarted) return;
    BeginRun(false);
}

void LevelUIManager::ShowGoOnButton(bool goOn) {
    const E from = goOn ? E::RetryButton : E::StartButton;
    const E to = goOn ? E::StartButton : E::RetryButton;
    Play({goOn ? UiAnimationKind::FlipRetryToStart : UiAnimationKind::FlipStartToRetry, from, 0,
          AppearFrom::Left, 0, FLIP_HALF});
    // The buttons are swapped after the first half of the turn, when the old one stands edge-on at
    // 90 degrees, so the change is not seen. The second half turns the new one to face the player.
    After(FLIP_HALF, [this, from, to] {
        SetActive(from, false);
        SetActive(to, true);
        Changed();
    });
}

// The callers must have checked that there is a level manager and that the level has not started.
// Back, clear and hints leave the screen here, and RetryLevel brings them back.
void LevelUIManager::BeginRun(bool flipToRetry) {
    Raise(GameEvent::StartButton);
    levelManager_->StartLevel();
    if (flipToRetry) {
        Pulse(E::StartButton);
        ShowGoOnButton(false);
    }
    Sound(LevelUiSound::Button);
    for (E button : {E::BackButton, E::ClearButton, E::HintsButton}) SetPressable(button, false);
    UiOutro(E::BackButton, AppearFrom::Bottom);
    UiOutro(E::ClearButton, AppearFrom::Bottom);
    UiOutro(E::HintsButton, AppearFrom::Top);
    if (isLevelCreationMode) UiOutro(E::ToggleModeButton, AppearFrom::Left);
    if (services_.cloud != nullptr) services_.cloud->SetInDatabase(CloudData::PLAYED);
    state_ = LevelScreenState::Running;
    Changed();
}

// Disables the buttons while the text drops in, so the player cannot retry before it has landed.
// The key is copied into a string because the view reads it after this call has returned.
void LevelUIManager::ShowLevelFailed(std::string_view textKey) {
    EnableButtons(false);
    if (services_.camera != nullptr) services_.camera->Shake(SHAKE_DELAY);
    levelFailedTextKey = std::string(textKey);
    levelFailedShown = true;
    Play({UiAnimationKind::TextIn, E::LevelFailedText, 0, AppearFrom::Left, 0, TEXT_MOVE_DURATION,
          UiEase::OutBounce});
    After(TEXT_MOVE_DURATION, [this] { EnableButtons(true); });
    Sound(LevelUiSound::Failed);
    state_ = LevelScreenState::Failed;
    Changed();
}

// Plays even when the text is not showing, as when a cleared run is retried. It does not call
// Changed; its callers do so at their end. HideLevelCleared follows the same pattern on the other
// side.
void LevelUIManager::HideLevelFailed() {
    levelFailedShown = false;
    Play({UiAnimationKind::TextOut, E::LevelFailedText, 0, AppearFrom::Left, 0, TEXT_MOVE_DURATION,
          UiEase::InSine});
}

void LevelUIManager::HideLevelCleared() {
    levelClearedShown = false;
    Play({UiAnimationKind::TextOut, E::LevelClearedText, 0, AppearFrom::Right, 0,
          TEXT_MOVE_DURATION, UiEase::InSine});
}

// A next level wins over sharing, and sharing over the plain back button; a hash code of 0 means
// no next level. The button is not remembered but worked out again when it is hidden, so these
// inputs must not change in between or the wrong one would be hidden.
LevelUiElement LevelUIManager::GetLevelClearedButton() const {
    if (levelManager_ != nullptr && levelManager_->nextLevelHashCode != 0) return E::NextButton;
    if (services_.currentPage == Page::CreatedLevels && services_.sharing) return E::ShareButton;
    return E::BackButton2;
}

// Does nothing when HasGameFlow is false, so the state stays as it was. In creation mode there is
// no banner, and the title and creator fields are locked until RetryLevel opens them again.
void LevelUIManager::LevelCleared() {
    if (!HasGameFlow()) return;
    const E middle = GetLevelClearedButton();
    if (isLevelCreationMode) {
        SetPressable(E::LevelTitle, false);
        SetPressable(E::LevelCreator, false);
    }
    SetActive(middle, true);
    if (services_.cloud != nullptr) services_.cloud->SetInDatabase(CloudData::SOLVED);
    if (!isLevelCreationMode) {
        levelClearedShown = true;
        Play({UiAnimationKind::TextIn, E::LevelClearedText, 0, AppearFrom::Right, 0,
              TEXT_MOVE_DURATION, UiEase::OutSine});
    }
    double delay = 0;
    // The key's presence is what counts, not its value.
    const bool declinedSignIn =
        services_.preferences != nullptr && services_.preferences->store().HasKey(DONT_LOGIN_KEY);
    if (services_.currentPage == Page::FeaturedLevels && !declinedSignIn) {
        if (services_.view != nullptr) services_.view->ShowPopup(LevelPopup::RatePuzzle, 1);
        // The middle button waits so that the rating popup comes first. On other pages, or after a
        // declined sign-in, it appears without delay.
        delay = RATING_PROMPT_DELAY;
    }
    ShowLevelClearedMiddleButton(middle, delay);
    state_ = LevelScreenState::Cleared;
    Changed();
}

// The delay holds back the animation alone; the pressable flag is set at once.
void LevelUIManager::ShowLevelClearedMiddleButton(LevelUiElement button, double delay) {
    SetPressable(button, true);
    Play({UiAnimationKind::MiddleButtonShow, button, 0, AppearFrom::Bottom, delay,
          MIDDLE_BUTTON_DURATION, UiEase::OutSine});
}

// The button stops being pressable at once but stays active until its animation has ended, so it
// does not vanish halfway. The wait must therefore match the duration of the branch taken:
// downward when leaving, shrinking in place on a retry.
void LevelUIManager::HideLevelClearedMiddleButton(LevelUiElement button, bool outro) {
    SetPressable(button, false);
    if (outro) {
        Play({UiAnimationKind::MiddleButtonLeave, button, 0, AppearFrom::Bottom, 0,
              MIDDLE_BUTTON_LEAVE_DURATION, UiEase::OutSine});
    } else {
        Play({UiAnimationKind::MiddleButtonHide, button, 0, AppearFrom::Bottom, 0,
              MIDDLE_BUTTON_DURATION, UiEase::OutSine});
    }
    After(outro ? MIDDLE_BUTTON_LEAVE_DURATION : MIDDLE_BUTTON_DURATION, [this, button] {
        SetActive(button, false);
        Changed();
    });
}

// Undoes BeginRun and either ending, so it works from a run, a failure or a clear. The level is
// reset first, then the buttons that left at the start come back under the same conditions as in
// the entrance.
void LevelUIManager::RetryLevel() {
    if (levelManager_ == nullptr || !levelManager_->levelStarted) return;
    levelManager_->RetryLevel();
    HideLevelFailed();
    Pulse(E::RetryButton);
    Raise(GameEvent::RetryButton);
    Play({UiAnimationKind::FlipRetryToStart, E::RetryButton, 0, AppearFrom::Left, 0, FLIP_HALF});
    After(FLIP_HALF, [this] {
        SetActive(E::RetryButton, false);
        SetActive(E::StartButton, true);
        Changed();
    });
    // The retry event is raised twice: at the press without parameters, and after the full flip
    // with the number of restarts. On the third retry the count goes from 2 to 3 and 3.0 is sent.
    After(2 * FLIP_HALF, [this] {
        ++restartCount;
        const float parameters[] = {static_cast<float>(restartCount)};
        Raise(GameEvent::RetryButton, parameters);
    });
    Sound(LevelUiSound::Button);
    SetPressable(E::BackButton, true);
    UiIntro(E::BackButton, AppearFrom::Bottom, 0, 0.3);
    if (hasInstructions) {
        SetPressable(E::ClearButton, true);
        UiIntro(E::ClearButton, AppearFrom::Bottom, 0, 0.3);
    }
    if (isLevelCreationMode) {
        SetPressable(E::LevelTitle, true);
        SetPressable(E::LevelCreator, true);
        SetPressable(E::ToggleModeButton, true);
        UiIntro(E::ToggleModeButton, AppearFrom::Left, 0, 0.3);
    }
    if (hasSolution) {
        SetPressable(E::HintsButton, true);
        UiIntro(E::HintsButton, AppearFrom::Top, 0, 0.3);
    }
    HideLevelCleared();
    // Also runs after a failure, when no middle button was shown; the button is inactive then and
    // simply stays so.
    HideLevelClearedMiddleButton(GetLevelClearedButton(), false);
    state_ = LevelScreenState::Planning;
    Changed();
}

// Stores the board as it stands, so callers run it before the level is left. Without a level
// manager or a store it does nothing.
void LevelUIManager::SavePlayerSolution() {
    if (levelManager_ == nullptr || services_.playerSolutions == nullptr) return;
    PlayerSolutionSaver::SavePlayerSolution(levelManager_->BoardCubes(),
                                            *services_.playerSolutions);
}

// Saves the solution, then sets the campaign page before the load begins. The next level's values
// are read before LevelUiOutro has the level manager exit. With no next level, the press still
// saves and sounds but the screen stays.
void LevelUIManager::GoToNextLevel() {
    Pulse(E::NextButton);
    Raise(GameEvent::NextLevelButton);
    SavePlayerSolution();
    if (levelManager_ != nullptr && levelManager_->nextLevelHashCode != 0) {
        if (services_.preferences != nullptr) {
            services_.preferences->SetCurrentCampaignPage(levelManager_->nextLevelPageNumber);
        }
        if (services_.gameFlow != nullptr) {
            services_.gameFlow->LoadLevel(levelManager_->nextLevelHashCode,
                                          levelManager_->nextLevelDescriptionCompressed);
        }
        LevelUiOutro();
    }
    Sound(LevelUiSound::Button);
}

// Both saves come before LevelUiOutro, which makes the level manager exit the level. The pressed
// button is passed in because more than one button leads back and the one used should pulse.
void LevelUIManager::ExitLevel(LevelUiElement pressedButton) {
    if (services_.currentPage == Page::CreatedLevels && services_.saveCreatedLevel) {
        services_.saveCreatedLevel();
    }
    SavePlayerSolution();
    Sound(LevelUiSound::Button);
    LevelUiOutro();
    Pulse(pressedButton);
    if (services_.gameFlow != nullptr) {
        services_.gameFlow->TransitionToScene(GameManager::LEVELS_SELECTION_SCENE);
    }
}

// The common way out for the next level and the level selection. It sends out elements that may
// already be off screen, so it need not know how the run ended.
void LevelUIManager::LevelUiOutro() {
    EnableButtons(false);
    HideLevelFailed();
    HideLevelCleared();
    if (levelManager_ != nullptr) levelManager_->ExitLevel();
    for (E top : {E::LevelTitle, E::LevelCreator, E::HintsButton}) UiOutro(top, AppearFrom::Top);
    for (E bottom : {E::BackButton, E::StartButton, E::RetryButton, E::ClearButton}) {
        UiOutro(bottom, AppearFrom::Bottom);
    }
    if (isLevelCreationMode) {
        UiOutro(E::ToggleModeButton, AppearFrom::Left);
        for (E tool : TOOLS) UiOutro(tool, AppearFrom::Left);
        // In play mode ToggleMode has already slid these out, so they leave here only from edit
        // mode.
        if (InEditMode()) {
            for (E editorOnly : {E::UndoButton, E::RedoButton, E::SolvabilityText}) {
                UiOutro(editorOnly, AppearFrom::Left);
            }
        }
        for (int i = 0; i < services_.creationPanels; ++i) {
            UiOutro(E::CreationButtonsBackground, AppearFrom::Left, 0, 1, i);
            Play({UiAnimationKind::PanelFade, E::CreationButtonsBackground, i, AppearFrom::Left, 0,
                  uiIntroDuration * 0.5, UiEase::OutSine, false});
        }
    }
    HideLevelClearedMiddleButton(GetLevelClearedButton(), true);
    // Leaving keeps OnEditorChanged from enabling undo and redo and SolutionFound from sliding the
    // hints button back in.
    state_ = LevelScreenState::Leaving;
    Changed();
}

// Leaves instructionsNumber and the clear button's place alone; those change in
// UpdateInstructionsNumber.
void LevelUIManager::ClearInstructions() {
    Raise(GameEvent::ClearButton);
    if (levelManager_ != nullptr) levelManager_->ClearInstructions();
    Pulse(E::ClearButton);
    Sound(LevelUiSound::Button);
    Sound(LevelUiSound::Instruction);
}

// The first argument is a change, not a total. From 0, +1 gives 1 and slides the clear button in;
// a further +1 gives 2 and moves nothing; -2 gives 0 and slides it out.
void LevelUIManager::UpdateInstructionsNumber(int newInstructions, bool fromSolution) {
    const bool hadInstructions = hasInstructions;
    instructionsNumber += newInstructions;
    hasInstructions = instructionsNumber != 0;
    const bool gateNeutral = services_.gates == nullptr || !services_.gates->RestrictsClicks();
    // While a tutorial highlights a control or its gates restrict clicks, the clear button stays
    // off even with instructions on the board.
    SetPressable(E::ClearButton, hasInstructions && !buttonToFocusOn && gateNeutral);
    // Changes made by a revealed solution update the count and the flag without sliding the
    // button.
    if (!fromSolution) {
        if (hadInstructions && !hasInstructions) UiOutro(E::ClearButton, AppearFrom::Bottom);
        if (!hadInstructions && hasInstructions)
            UiIntro(E::ClearButton, AppearFrom::Bottom, 0, 0.3);
    }
    Changed();
}

void LevelUIManager::UpdateLevelTitleAndAuthor(std::string_view title, std::string_view author) {
    levelTitleText = ToUpperCase(title);
    levelCreatorText = ToUpperCase(author);
    Changed();
}

// Only opens the popup. The reveal follows in OnHintsPromptAccepted, once the player agrees.
void LevelUIManager::SolutionOrHints() {
    Raise(GameEvent::HintsButton);
    Pulse(E::HintsButton);
    if (services_.view != nullptr) services_.view->ShowPopup(LevelPopup::SolutionOrHints, 0);
    Sound(LevelUiSound::Button);
}

void LevelUIManager::OnHintsPromptAccepted() {
    if (hintsPercentage == WHOLE_SOLUTION) {
        ShowSolution();
    } else {
        ShowHints();
    }
}

void LevelUIManager::ShowSolution() {
    Reveal(true);
}

void LevelUIManager::ShowHints() {
    Reveal(false);
}

// Turns the buttons off and returns with them off, so they need an EnableButtons(true) once the
// reveal is over. Both kinds of reveal are recorded as hints used, and the analytics event is sent
// only when the cloud is ready and the level's description is known.
void LevelUIManager::Reveal(bool wholeSolution) {
    EnableButtons(false);
    const LevelDescription* description = services_.currentLevelDescription.get();
    if (CloudReady() && services_.analytics != nullptr && description != nullptr) {
        services_.analytics->LogEvent(
            LEVEL_HINTS_EVENT, {{std::string(GameManager::LEVEL_NAME_PARAMETER), description->t}});
    }
    if (services_.cloud != nullptr) services_.cloud->SetInDatabase(CloudData::HINTS_USED);
    if (levelManager_ != nullptr) {
        levelManager_->CubesWave({0, 0, 0}, false);
        if (wholeSolution) {
            levelManager_->ShowLevelSolution();
        } else {
            levelManager_->ShowLevelHints(hintsPercentage);
        }
    }
    Sound(LevelUiSound::Success);
}

// The slider's value is cut to a whole step, so 3.9 counts as 3. Steps are tenths: percentageText
// shows 3 as 30%.
void LevelUIManager::HintPercentageChanged(float value) {
    hintsPercentage = static_cast<int>(std::trunc(value));
    Changed();
}

std::string LevelUIManager::percentageText() const {
    return std::to_string(hintsPercentage * 10) + "%";
}

// Clearing hasSolution matters as much as the slide: otherwise the next EnableButtons(true) or
// RetryLevel would offer hints again.
void LevelUIManager::LevelLostItsSolution() {
    SetPressable(E::HintsButton, false);
    UiOutro(E::HintsButton, AppearFrom::Top);
    if (levelManager_ != nullptr) levelManager_->LevelLostItsSolution();
    hasSolution = false;
    Changed();
}

}  // namespace vexlo
