// What the tutorial steps act on: the tobble's bubble, the marker on a cell, the highlights of a
// level-screen button and of a picker button, the drag demonstration and the level buttons.
#pragma once

#include <string_view>
#include <vector>

#include "core/i18n/language.hpp"
#include "core/level/cube_instruction.hpp"
#include "core/ui/level/highlight_button.hpp"
#include "core/util/vector3.hpp"

namespace vexlo {

// A button highlight: the control, and how the pointing hand swings beside it.
struct ButtonHighlight {
    HighlightButton button = HighlightButton::Start;
    FocusStyle style;
};

// A drag demonstration: absolute cells, or a lily pad's position and one offset from it.
struct DragTrail {
    bool startAtLargeWaterLily = false;
    bool startAtSmallWaterLily = false;
    std::vector<Vector3> positions;  // (x, 0, z)
};

class TutorialScreen {
  public:
    virtual ~TutorialScreen() = default;

    virtual void ShowDialog(std::string_view textKey, bool blocking,
                            const Vector3& tobblePositionOffset, int dialogWidth) = 0;
    virtual void HideDialog() = 0;
    virtual void ShowClickOnCube(float x, float z) = 0;
    virtual void HideClickOnCube() = 0;
    // Board input off, then the control alone pressable and pointed at.
    virtual void ShowButtonHighlight(const ButtonHighlight& highlight) = 0;
    virtual void HideButtonHighlight(bool reEnableButtons, bool reEnableInputs) = 0;
    // On the picker of the selected platform; nothing when none is selected.
    virtual void ShowInstructionHighlight(CubeInstruction instruction) = 0;
    virtual void HideInstructionHighlight() = 0;
    virtual void ShowDragTrail(const DragTrail& trail) = 0;
    virtual void HideDragTrail() = 0;
    virtual void EnableButtons(bool enable) = 0;
    virtual Language CurrentLanguage() const = 0;
    // The level has no tutorial: its bubble, marker and trail go; the click gate stays neutral.
    virtual void DestroyTutorialCanvas() = 0;
};

}  // namespace vexlo
