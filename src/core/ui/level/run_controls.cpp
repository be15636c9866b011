/*
 * Turns presses of the speed and step buttons into a time scale and a stepping flag on the level's
 * PlayerMove, and has the start button stand in for retry while a run goes in steps. Whether a run
 * goes, steps or is paused is asked of the level each time, so only the speed and goOnShown_ are
 * kept here. Update clears goOnShown_ once the run is over.
 */
#include "core/ui/level/run_controls.hpp"

#include <algorithm>

namespace vexlo {

namespace {

bool IsSpeed(int speed) {
    return std::find(RunControls::SPEEDS.begin(), RunControls::SPEEDS.end(), speed) !=
           RunControls::SPEEDS.end();
}

}  // namespace

RunControls::RunControls(LevelManager& levelManager, LevelUIManager& levelUI, int* sessionSpeed,
                         const bool* editMode)
    : level_(levelManager), ui_(levelUI), sessionSpeed_(sessionSpeed), editMode_(editMode) {
    // A session speed outside SPEEDS, such as 0, falls back to 1, and SetSpeed writes that back to
    // the session.
    SetSpeed(sessionSpeed_ != nullptr && IsSpeed(*sessionSpeed_) ? *sessionSpeed_ : SPEEDS[0]);
}

void RunControls::SetSpeed(int speed) {
    speed_ = speed;
    if (sessionSpeed_ != nullptr) *sessionSpeed_ = speed;
    level_.GetPlayerMove().SetTimeScale(speed);
}

void RunControls::CycleSpeed() {
    const auto it = std::find(SPEEDS.begin(), SPEEDS.end(), speed_);
    // 1 gives 2, 2 gives 4, and 4 wraps to 1.
    SetSpeed(it == SPEEDS.end() || it + 1 == SPEEDS.end() ? SPEEDS[0] : *(it + 1));
}

void RunControls::ToggleFast() {
    // Turning fast off gives 1 even if the speed was 2 before.
    SetSpeed(speed_ == FAST ? SPEEDS[0] : FAST);
}

bool RunControls::RunGoes() const {
    return level_.levelStarted && level_.GetPlayerMove().State().IsRunning();
}

bool RunControls::IsStepping() const {
    return RunGoes() && level_.GetPlayerMove().IsStepping();
}

bool RunControls::IsPaused() const {
    return RunGoes() && level_.GetPlayerMove().IsPaused();
}

bool RunControls::SpeedShown() const {
    return RunGoes();
}

bool RunControls::StepShown() const {
    if (editMode_ != nullptr && *editMode_) return false;
    if (RunGoes()) return true;
    return !level_.levelStarted && ui_.State() == LevelScreenState::Planning;
}

bool RunControls::MainButtonPressable() const {
    if (ui_.buttonToFocusOn) return false;
    const auto takes = [this](LevelUiElement button) {
        const UiElementState& state = ui_.Element(button);
        return state.active && state.pressable;
    };
    return takes(LevelUiElement::StartButton) || takes(LevelUiElement::RetryButton);
}

void RunControls::Step() {
    if (!StepPressable()) return;
    PlayerMove& run = level_.GetPlayerMove();
    if (!level_.levelStarted) {
        ui_.StartLevelInSteps();
        // Stepping is set only once the level reports itself started.
        if (!level_.levelStarted) return;
        run.SetStepping(true);
        goOnShown_ = true;
    } else if (!run.IsStepping()) {
        run.SetStepping(true);
        ui_.ShowGoOnButton(true);
        // StartLevelInSteps keeps the start button by itself; here retry is already showing and
        // had to be swapped out.
        goOnShown_ = true;
    } else if (run.IsPaused()) {
        // A press between landings, while stepping but not paused, does nothing.
        run.StepOn();
    }
}

void RunControls::GoOn() {
    if (!IsStepping()) return;
    level_.GetPlayerMove().SetStepping(false);
    ui_.ShowGoOnButton(false);
    goOnShown_ = false;
}

void RunControls::Update() {
    if (!goOnShown_) return;
    if (!level_.levelStarted) {
        // Retried: the retry already gave the start button its place back.
        goOnShown_ = false;
    } else if (!RunGoes()) {
        // The run ended with the level still started, so no retry has restored the buttons yet.
        ui_.ShowGoOnButton(false);
        goOnShown_ = false;
    }
}

}  // namespace vexlo
