// The level-screen controls a tutorial can highlight, numbered as the tutorial data numbers them,
// and the element each one means.
#pragma once

#include <cstdint>

#include "core/ui/level/level_screen_view.hpp"

namespace vexlo {

enum class HighlightButton : std::uint8_t {
    Start = 0,
    Retry = 1,
    Clear = 2,
    Hint = 3,
    NextLevel = 4,
    ToggleEdit = 5,
    EditorDelete = 6,
    EditorTeleport = 7,
    EditorNewFallingCube = 8,
    EditorNewCube = 9,
    EditorEndCube = 10,
    PuzzleTitleInputField = 11,
};

// Any value outside the list means the clear button.
constexpr LevelUiElement ElementOf(HighlightButton button) {
    switch (button) {
        case HighlightButton::Start: return LevelUiElement::StartButton;
        case HighlightButton::Retry: return LevelUiElement::RetryButton;
        case HighlightButton::Clear: return LevelUiElement::ClearButton;
        case HighlightButton::Hint: return LevelUiElement::HintsButton;
        case HighlightButton::NextLevel: return LevelUiElement::NextButton;
        case HighlightButton::ToggleEdit: return LevelUiElement::ToggleModeButton;
        case HighlightButton::EditorDelete: return LevelUiElement::DeleteButton;
        case HighlightButton::EditorTeleport: return LevelUiElement::NewTeleportButton;
        case HighlightButton::EditorNewFallingCube: return LevelUiElement::NewFallingCubeButton;
        case HighlightButton::EditorNewCube: return LevelUiElement::NewCubeButton;
        case HighlightButton::EditorEndCube: return LevelUiElement::NewEndCubeButton;
        case HighlightButton::PuzzleTitleInputField: return LevelUiElement::LevelTitle;
    }
    return LevelUiElement::ClearButton;
}

// How a tutorial highlights a control: the pointer's angles (degrees about the screen axis), its
// offset from the control and its movement (canvas units), its vertical scale.
struct FocusStyle {
    bool noAnimation = false;
    float startAngle = -80;
    float endAngle = -35;
    float startOffsetX = 100;
    float startOffsetY = 100;
    float movementX = 50;
    float movementY = 50;
    float yScale = 1;
};

}  // namespace vexlo
