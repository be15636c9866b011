/*
 * Changes a platform's kind and run marks, then calls the board's view, which reads the new state
 * from the platform; a field is therefore set before the hook that shows it. SteppedOn marks the
 * platform during a run and Reset takes the marks off again. A wave does its second half through
 * the board's scheduler. Start and end platforms keep their look through all three.
 */
#include "core/board/cube.hpp"

#include <algorithm>

#include "core/board/board.hpp"
#include "core/util/rounding.hpp"

namespace vexlo {

Cube::Cube(Board& board) : board_(board) {}

bool Cube::RecordsSteps(bool isStart, bool isEnd, Page page) {
    return !isStart && !isEnd && page != Page::MainMenu;
}

void Cube::SetLook(CubeLook newLook) {
    look = newLook;
    board_.View().OnCubeLookChanged(*this);
}

void Cube::Initialize(bool createdInEditModeValue) {
    isStart = false;
    isEnd = false;
    falls = false;
    createdInEditMode = createdInEditModeValue;
    SetLook(CubeLook::Plain);
}

void Cube::SetIsEnd(bool end) {
    if (end) {
        // The others are cleared first, so the scene keeps one end at most; the nested call takes
        // the else branch and recurses no further.
        for (Cube* other : board_.SceneCubes()) {
            if (other != this && other->isEnd) other->SetIsEnd(false);
        }
        isEnd = true;
        SetLook(CubeLook::End);
    } else {
        isEnd = false;
        SetLook(CubeLook::Plain);
    }
}

void Cube::ToggleFalls() {
    falls = !falls;
    board_.View().OnCubeLookChanged(*this);
}

void Cube::SteppedOn(bool wasSteppedOn) {
    if (!RecordsSteps(isStart, isEnd, board_.GetPage())) return;
    if (falls) {
        // Only a landing sinks a wooden platform; the run's reset raises it again.
        if (!wasSteppedOn) return;
        underWater = true;
        board_.View().OnCubeSink(*this);
        board_.View().PlaySound(BoardSound::WoodInWater, 0);
        return;
    }
    steppedOn = wasSteppedOn;
    SetLook(wasSteppedOn ? CubeLook::SteppedOn : CubeLook::Plain);
}

bool Cube::CanHoldInstruction(bool isStart, bool isEnd, bool isTeleport) {
    return !isStart && !isEnd && !isTeleport;
}

bool Cube::CanSetInstruction() const {
    return CanHoldInstruction(isStart, isEnd, instruction.IsTeleport());
}

void Cube::Reset() {
    if (isStart || isEnd) return;
    instruction.Reset();
    createdInEditMode = false;
    steppedOn = false;
    underWater = false;
    SetLook(CubeLook::Plain);
    board_.View().OnCubeReset(*this);
}

void Cube::SetBatterySavingMode(bool on) {
    batterySavingMode = on;
    board_.View().OnCubeBatterySavingModeChanged(*this);
}

void Cube::DoIntro(float duration, float delay) {
    board_.View().DoIntro(*this, duration, delay);
}

void Cube::DoWave(float duration, float depth, float delay, bool changeInstructionColor) {
    if (falls) return;
    board_.View().DoWave(*this, duration, depth, delay);
    // The kind and the instruction are read when this fires, not when the wave starts: with delay
    // 0.2 and duration 1, that is 0.7 s later.
    board_.GetScheduler().After(
        delay + duration / 2,
        [this, changeInstructionColor] {
            if (!isStart && !isEnd) SetLook(CubeLook::Plain);
            if (changeInstructionColor) {
                // Setting the instruction already held renews the tint without a sound or a change
                // of the count, but it still closes the picker and clears the board's selection.
                instruction.SetInstruction(instruction.instruction, false, false, true, false);
            }
        },
        this);
}

IntVector3 Cube::Cell() const {
    return {RoundToInt(position.x), RoundToInt(position.y), RoundToInt(position.z)};
}

CubeIntroTiming ComputeCubeIntro(const Cube& cube, bool newLevel, float minCoordinate,
                                 float maxCoordinate) {
    CubeIntroTiming timing;
    timing.duration = Cube::rotationDuration * (cube.createdInEditMode ? 0.25f : 1.0f);
    // Equal bounds would divide by zero below, so such a board appears without delay.
    if (cube.createdInEditMode || newLevel || maxCoordinate == minCoordinate) return timing;
    const float diagonal = cube.position.x + cube.position.z;
    // A diagonal sweep: with bounds -2 and 6, a diagonal of 2 waits 4 / 8 + 0.1 = 0.6 s.
    timing.delay =
        std::max(0.0f, (diagonal - minCoordinate) / (maxCoordinate - minCoordinate)) + 0.1f;
    return timing;
}

}  // namespace vexlo
