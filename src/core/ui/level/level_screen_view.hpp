// What the level screen's interface asks of its view: the timed animations to play (as data: which
// element, which move, delay, length and curve), the popups to show, the sounds. The view reads the
// elements' state (shown, pressable, editable, texts) from the LevelUIManager when told it changed.
#pragma once

#include <cstdint>
#include <string_view>

namespace vexlo {

// The elements of the level screen, named after their fields.
enum class LevelUiElement : std::uint8_t {
    LevelTitle,
    LevelCreator,
    BackButton,
    StartButton,
    RetryButton,
    NextButton,
    BackButton2,
    ShareButton,
    ClearButton,
    HintsButton,
    ToggleModeButton,
    NewCubeButton,
    NewFallingCubeButton,
    NewTeleportButton,
    NewEndCubeButton,
    DeleteButton,
    CreationButtonsBackground,  // the tool panels; UiAnimation::index says which
    LevelFailedText,
    LevelClearedText,
    // The editor's undo and redo buttons and the pill of its live solvability check.
    UndoButton,
    RedoButton,
    SolvabilityText,
};
inline constexpr std::size_t LEVEL_UI_ELEMENT_COUNT = 22;

// The side an element slides in from or out to, 400 canvas units away from its resting place.
enum class AppearFrom : std::uint8_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

enum class UiEase : std::uint8_t { Linear, OutSine, InSine, OutBounce };

enum class UiAnimationKind : std::uint8_t {
    // From its resting place plus the side's offset, after the delay, to the resting place.
    SlideIn,
    // From where it is to its resting place plus the side's offset.
    SlideOut,
    // At its resting place plus the side's offset, at once.
    Park,
    // The failure text 1500 units left of its place, the cleared banner 1500 right, at once.
    TextOffScreen,
    // The failure text or the cleared banner to its resting place.
    TextIn,
    // The failure text or the cleared banner back to 1500 units off.
    TextOut,
    // Turns about the vertical axis to 90 degrees in `duration`; then the other button of the
    // pair, shown at -90 degrees, turns back to 0 in `duration`.
    FlipStartToRetry,
    FlipRetryToStart,
    // The press pulse from the button's resting scale.
    Pulse,
    // The middle button after a clear: after the delay it moves 250 units up from where it rests
    // and grows from 0 to the start button's scale, both in `duration`.
    MiddleButtonShow,
    // Back to the start button's resting place, shrinking to 0.
    MiddleButtonHide,
    // To 400 units below the start button's resting place, keeping its scale.
    MiddleButtonLeave,
    // A tool panel's image: opacity to 0, or from 0 to its resting opacity (`toResting`).
    PanelFade,
    // The editor tool selected: its scale to 1.5 and then to 1.4, the other tools dimmed.
    SelectTool,
    // A tutorial highlights the element (LevelUIManager::focus says how), or stops.
    FocusOn,
    StopFocusOn,
};

struct UiAnimation {
    UiAnimationKind kind = UiAnimationKind::SlideIn;
    LevelUiElement element = LevelUiElement::LevelTitle;
    int index = 0;  // the tool panel
    AppearFrom direction = AppearFrom::Left;
    double delay = 0;
    double duration = 0;
    UiEase ease = UiEase::OutSine;
    bool toResting = false;  // PanelFade

    friend bool operator==(const UiAnimation&, const UiAnimation&) = default;
};

enum class LevelPopup : std::uint8_t {
    SolutionOrHints,
    SharePuzzle,
    RatePuzzle,
    ChooseCreatorName
};

enum class LevelUiSound : std::uint8_t {
    Button,
    Failed,
    Instruction,
    Success,
    LevelIntro,
    LevelCreation,
    TitleEntrance,
};

class LevelScreenView {
  public:
    virtual ~LevelScreenView() = default;
    virtual void Animate(const UiAnimation& /*animation*/) {}
    // The elements' state or the texts changed.
    virtual void OnStateChanged() {}
    virtual void ShowPopup(LevelPopup /*popup*/, double /*delay*/) {}
    // The popup leaves the screen for good.
    virtual void RemovePopup(LevelPopup /*popup*/) {}
    virtual void PlaySound(LevelUiSound /*sound*/) {}
};

}  // namespace vexlo
