// The kinds of tutorial steps: each performs one visible action when it starts, then the base
// StartStep, which completes it at once when it ends immediately.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/tutorial/tutorial_screen.hpp"
#include "core/tutorial/tutorial_step.hpp"

namespace vexlo {

// One entry of a dialog step's override list, replacing the step's dialogWidth for a single
// language.
struct DialogWidthForLanguage {
    Language systemLanguage = Language::English;
    int dialogWidthOverride = 0;
};

// Opens the bubble with a text chosen by key. The width is settled only at the start of the step,
// when the screen's language is known.
class ShowDialogTutorialStep final : public TutorialStep {
  public:
    static constexpr int DEFAULT_WIDTH = 400;
    // A key handed to the screen, not the text to display.
    std::string dialogKey;
    bool blocking = true;
    Vector3 tobblePositionOffset;
    int dialogWidth = DEFAULT_WIDTH;
    // Searched in order; empty means dialogWidth applies to every language.
    std::vector<DialogWidthForLanguage> dialogWidthForLanguageOverride;

    // The width for `language`: its override, else dialogWidth.
    int WidthFor(Language language) const;
    void StartStep() override;
};

class HideDialogTutorialStep final : public TutorialStep {
  public:
    void StartStep() override;
};

class ShowClickOnCubeTutorialStep final : public TutorialStep {
  public:
    // The marked cell's x and z; no height is stored, as ShowClickOnCube takes none.
    float positionX = 0;
    float positionZ = 0;
    void StartStep() override;
};

class HideClickOnCubeTutorialStep final : public TutorialStep {
  public:
    void StartStep() override;
};

class ShowButtonHighlightTutorialStep final : public TutorialStep {
  public:
    ButtonHighlight highlight;
    void StartStep() override;
};

class HideButtonHighlightTutorialStep final : public TutorialStep {
  public:
    // Both default to false, so hiding the highlight asks for neither buttons nor board input to
    // return unless the step says so.
    bool reEnableButtons = false;
    bool reEnableInputs = false;
    void StartStep() override;
};

class ShowInstructionHighlightTutorialStep final : public TutorialStep {
  public:
    // A step left at the default passes None on to the screen unchanged.
    CubeInstruction instruction = CubeInstruction::None;
    void StartStep() override;
};

class HideInstructionHighlightTutorialStep final : public TutorialStep {
  public:
    void StartStep() override;
};

class ShowDragTrailTutorialStep final : public TutorialStep {
  public:
    // Holds either absolute cells or a lily pad start with one offset, and is passed to the screen
    // uninterpreted.
    DragTrail trail;
    void StartStep() override;
};

class HideDragTrailTutorialStep final : public TutorialStep {
  public:
    void StartStep() override;
};

class ToggleButtonsTutorialStep final : public TutorialStep {
  public:
    // The state to set, not a flip of the current one; a step that leaves it out switches the
    // buttons off.
    bool buttonsOn = false;
    void StartStep() override;
};

}  // namespace vexlo
