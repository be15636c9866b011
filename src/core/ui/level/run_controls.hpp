// The run's fast-forward and its steps, as the level screen's speed and step buttons and their
// keys ask for them: the speed (1, 2 or 4 times the run's own pace, kept for the session), the run
// paused at each landing and going on, and when each of the two buttons is shown and pressable.
#pragma once

#include <array>

#include "core/board/level_manager.hpp"
#include "core/ui/level/level_ui_manager.hpp"

namespace vexlo {

class RunControls final {
  public:
    static constexpr std::array<int, 3> SPEEDS = {1, 2, 4};
    static constexpr int FAST = 4;

    // `sessionSpeed` keeps the chosen speed from one level to the next (none: not kept);
    // `editMode` is the editor's edit mode, in which no run can start (none: never).
    RunControls(LevelManager& levelManager, LevelUIManager& levelUI, int* sessionSpeed = nullptr,
                const bool* editMode = nullptr);

    int Speed() const { return speed_; }
    // The speed button: 1, 2, 4 and round again.
    void CycleSpeed();
    // The F key: 4 times on, or back to the run's own pace.
    void ToggleFast();
    // The step button: from the planning state it starts the run, paused at its first landing;
    // during a run it pauses at the next landing, and once paused it goes on to the one after.
    void Step();
    // The start button while the run goes in steps: on at the chosen speed.
    void GoOn();
    // Each frame after the run: a run that ended while in steps gives retry its place back.
    void Update();

    bool IsStepping() const;
    bool IsPaused() const;
    // The speed button only while a run goes; the step button also in the planning state.
    bool SpeedShown() const;
    bool StepShown() const;
    bool SpeedPressable() const { return SpeedShown() && MainButtonPressable(); }
    bool StepPressable() const { return StepShown() && MainButtonPressable(); }

  private:
    void SetSpeed(int speed);
    bool RunGoes() const;
    // The start or retry button takes presses, and no tutorial points at a control.
    bool MainButtonPressable() const;

    LevelManager& level_;
    LevelUIManager& ui_;
    int* sessionSpeed_;
    const bool* editMode_;
    int speed_ = 1;
    bool goOnShown_ = false;  // the start button stands in for retry
};

}  // namespace vexlo
