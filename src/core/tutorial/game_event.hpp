// The events the rest of the game reports to the tutorials, each with a short list of numbers.
#pragma once

#include <cstdint>
#include <span>

namespace vexlo {

enum class GameEvent {
    LevelOpened = 0,
    ClickOnDialog = 1,
    PreviousStepCompleted = 2,
    ClickOnCube = 3,     // [x, z] of the tapped cell
    InstructionSet = 4,  // [instruction, x, z] of the platform, before the instruction takes effect
    StartButton = 5,
    RetryButton = 6,
    ClearButton = 7,
    HintsButton = 8,
    NextLevelButton = 9,
    ToggleEditButton = 10,
    EndOfSalto = 11,
    CreatorNameChosen = 12,
    EditorDeleteButton = 13,
    EditorTeleportButton = 14,
    EditorNewFallingCubeButton = 15,
    EditorNewCubeButton = 16,
    EditorEndCubeButton = 17,
    PuzzleTitleChanged = 18,
    LargeWaterLilyMoved = 19,
    SmallWaterLilyMoved = 20,
};

// Whoever listens to game events: the tutorial manager of the level screen.
class GameEventSink {
  public:
    virtual ~GameEventSink() = default;
    virtual void OnGameEvent(GameEvent gameEvent, std::span<const float> parameters) = 0;
    // Once per level screen, when the camera's opening flight ends (0: a new level in the
    // editor, at once).
    virtual void OnLevelStart(std::int32_t /*levelHashCode*/) {}
};

}  // namespace vexlo
