/*
 * Keeps what a platform tells the tobble to do, the image that shows it and the picker that
 * changes it. Picker presses and the level's own placements all end in SetInstruction, which keeps
 * the level screen's instruction count in step, updates the image and closes the picker.
 * Teleporters go round it: they hold no instruction, and their image, colour and pair number have
 * their own calls. The view is called after the fields it draws have changed. A teleporter's
 * animated removal finishes later through the scheduler, unless it is ended early.
 */
#include "core/board/instruction.hpp"

#include <cmath>

#include "core/board/board.hpp"
#include "core/board/cube.hpp"
#include "core/board/teleports_colorizer.hpp"
#include "core/tutorial/tutorial_gates.hpp"

namespace vexlo {

namespace {
constexpr float TELEPORT_REMOVAL_DURATION = 0.25f;
}  // namespace

Board& Instruction::board() const {
    return cube_.GetBoard();
}

bool Instruction::IsTeleportNumberShown() const {
    return teleportNumber > 0 && IsTeleport() && topSpriteShown && board().IsColorBlindMode();
}

void Instruction::SetTopSprite(TopSprite sprite, float angle) {
    topSprite = sprite;
    topSpriteAngle = angle;
}

void Instruction::SetInstruction(CubeInstruction newInstruction, bool playSound, bool isHint,
                                 bool isSolution, bool fromSolution) {
    newInstruction = ToCubeInstruction(ToInt(newInstruction));
    if (GameEventSink* tutorial = board().Tutorial()) {
        // The event goes out before any field changes, and also when the instruction stays the
        // same. Truncation is toward zero, so an x of -1.5 is sent as -1.
        const float parameters[] = {static_cast<float>(ToInt(newInstruction)),
                                    std::trunc(cube_.position.x), std::trunc(cube_.position.z)};
        tutorial->OnGameEvent(GameEvent::InstructionSet, parameters);
    }

    if (newInstruction != CubeInstruction::None) {
        // The tint is renewed even for an unchanged instruction, which is how a wave recolours a
        // solution. A hint wins over a solution when both flags are set.
        tint = isHint ? InstructionTint::Hint
                      : (isSolution ? InstructionTint::Solution : InstructionTint::Normal);
        board().View().OnInstructionImageChanged(cube_);
        // `instruction` still holds the old value here, so the count follows only changes between
        // none and some: None to Up adds one, Up to Left adds nothing, Left to None takes one off.
        if (instruction == CubeInstruction::None) {
            board().LevelScreen().UpdateInstructionsNumber(+1, fromSolution);
        }
    } else if (instruction != CubeInstruction::None) {
        board().LevelScreen().UpdateInstructionsNumber(-1, false);
    }

    if (newInstruction != instruction) {
        instruction = newInstruction;
        switch (newInstruction) {
            // The old sprite stays, so the holder has an image to show while it scales down to 0.
            case CubeInstruction::None:
                break;
            case CubeInstruction::Up:
                SetTopSprite(TopSprite::Arrow, 0);
                break;
            // These angles run opposite to the headings of DirectionUtils: Right is -90 here and
            // 90 there.
            case CubeInstruction::Down:
                SetTopSprite(TopSprite::Arrow, -180);
                break;
            case CubeInstruction::Right:
                SetTopSprite(TopSprite::Arrow, -90);
                break;
            case CubeInstruction::Left:
                SetTopSprite(TopSprite::Arrow, 90);
                break;
            case CubeInstruction::Jump:
                SetTopSprite(TopSprite::Jump, 0);
                break;
            case CubeInstruction::Rewind:
                SetTopSprite(TopSprite::Rewind, 0);
                break;
        }
        if (newInstruction != CubeInstruction::None) {
            board().View().OnInstructionImageChanged(cube_);
        }
        ShowInstruction(newInstruction != CubeInstruction::None);
        if (playSound) board().View().PlaySound(BoardSound::Instruction, 0);
    }

    HideInstructionsCanvas();
}

void Instruction::RemoveInstruction(bool playSound) {
    if (IsTeleport()) return;
    // The tint is what marks an instruction as not the player's own, so it decides here whether
    // the instruction may go.
    if (tint == InstructionTint::Hint || tint == InstructionTint::Solution) return;
    SetInstruction(CubeInstruction::None, playSound, false, false, false);
}

void Instruction::ShowInstruction(bool show) {
    topSpriteShown = show;
    board().View().OnInstructionShown(cube_, show);
}

void Instruction::Reset() {
    board().View().OnInstructionReset(cube_);
    // Derived anew from what the platform holds, so an image hidden during a run comes back
    // without a record of its earlier state.
    topSpriteShown = IsTeleport() || instruction != CubeInstruction::None;
}

void Instruction::SetUpInstruction() {
    SetInstruction(CubeInstruction::Up, true, false, false, false);
}
void Instruction::SetDownInstruction() {
    SetInstruction(CubeInstruction::Down, true, false, false, false);
}
void Instruction::SetRightInstruction() {
    SetInstruction(CubeInstruction::Right, true, false, false, false);
}
void Instruction::SetLeftInstruction() {
    SetInstruction(CubeInstruction::Left, true, false, false, false);
}
void Instruction::SetJumpInstruction() {
    SetInstruction(CubeInstruction::Jump, true, false, false, false);
}
void Instruction::SetRewindInstruction() {
    SetInstruction(CubeInstruction::Rewind, true, false, false, false);
}

void Instruction::ShowInstructionsCanvas() {
    picker.shown = true;
    const bool holdsOne = instruction != CubeInstruction::None;
    // Worked out at each opening, before the view is called, because the instruction may have
    // changed since the picker was last shown.
    picker[PickerButton::Remove] = {holdsOne, holdsOne};
    board().View().ShowInstructionsCanvas(cube_);
    PickerChanged();
    board().View().PlaySound(BoardSound::Button, 0);
}

void Instruction::HideInstructionsCanvas() {
    picker.shown = false;
    board().View().HideInstructionsCanvas(cube_);
    board().selectedCube = nullptr;
}

void Instruction::InitializePicker() {
    // A fresh picker is closed, without focus and with every button on; the lines below then take
    // back what does not apply.
    picker = InstructionPicker{};
    picker[PickerButton::Remove] = {false, false};
    InitializeJumpAndRewindButtons();
}

void Instruction::InitializeJumpAndRewindButtons() {
    const bool jump = board().Offers(CubeInstruction::Jump);
    const bool rewind = board().Offers(CubeInstruction::Rewind);
    picker[PickerButton::Jump] = {jump, jump};
    picker[PickerButton::Rewind] = {rewind, rewind};
    PickerChanged();
}

void Instruction::FocusOn(CubeInstruction cubeInstruction) {
    board().LevelScreen().EnableButtons(false);
    if (TutorialGates* gates = board().Gates()) gates->clickPosition = TutorialGates::NO_TAP;
    // All go off first and the focused one comes back on after. `available` is left alone, so the
    // blocked buttons do not turn grey.
    for (PickerButtonState& button : picker.buttons) button.enabled = false;
    const PickerButton focused = PickerButtonFor(cubeInstruction);
    picker[focused].enabled = true;
    picker.focusedButton = focused;
    PickerChanged();
}

void Instruction::FocusOff() {
    board().LevelScreen().EnableButtons(true);
    if (TutorialGates* gates = board().Gates()) {
        gates->clickPosition = TutorialGates::NO_RESTRICTION;
    }
    picker.focusedButton.reset();
    // The directions come back too, so a platform that was focused stays usable.
    for (PickerButton direction :
         {PickerButton::Up, PickerButton::Down, PickerButton::Right, PickerButton::Left}) {
        picker[direction].enabled = true;
    }
    // This also tells the view about the directions and the ended focus, so no call of its own is
    // needed. The remove button gets its state at the next opening.
    InitializeJumpAndRewindButtons();
}

bool Instruction::PressPickerButton(PickerButton button) {
    // Placing an instruction closes the picker, so a second press on the same panel stops here.
    if (!picker.shown || !picker[button].enabled) return false;
    switch (button) {
        case PickerButton::Up:
            SetUpInstruction();
            break;
        case PickerButton::Down:
            SetDownInstruction();
            break;
        case PickerButton::Right:
            SetRightInstruction();
            break;
        case PickerButton::Left:
            SetLeftInstruction();
            break;
        case PickerButton::Jump:
            SetJumpInstruction();
            break;
        case PickerButton::Rewind:
            SetRewindInstruction();
            break;
        case PickerButton::Remove:
            // This may leave everything as it is, for example on a hinted instruction; the press
            // still counts as acted on.
            RemoveInstruction(true);
            break;
    }
    return true;
}

void Instruction::PickerChanged() {
    board().View().OnInstructionPickerChanged(cube_);
}

PickerButton PickerButtonFor(CubeInstruction instruction) {
    switch (instruction) {
        case CubeInstruction::Up:
            return PickerButton::Up;
        case CubeInstruction::Down:
            return PickerButton::Down;
        case CubeInstruction::Right:
            return PickerButton::Right;
        case CubeInstruction::Left:
            return PickerButton::Left;
        case CubeInstruction::Jump:
            return PickerButton::Jump;
        case CubeInstruction::Rewind:
            return PickerButton::Rewind;
        case CubeInstruction::None:
            break;
    }
    return PickerButton::Remove;
}

void Instruction::ShowTeleportSprite(bool tween) {
    SetTopSprite(TopSprite::Teleport, 0);
    if (tween) {
        teleportNumber = 0;
        tint = InstructionTint::White;
        DoRotate(0);
    }
    topSpriteShown = true;
    board().View().OnTeleportSpriteShown(cube_, tween);
    // Cleared by hand: SetInstruction with None would also hide the image just shown. The count
    // must drop before the field is cleared, as the field tells whether there was anything to
    // count.
    if (instruction != CubeInstruction::None) {
        board().LevelScreen().UpdateInstructionsNumber(-1, false);
        instruction = CubeInstruction::None;
    }
}

void Instruction::SetTeleportColor(const Color& color) {
    // Tint and colour both have to be set before the refresh, which looks the number up through
    // GetTeleportColor; that returns `teleportColor` only under the Teleport tint.
    tint = InstructionTint::Teleport;
    teleportColor = color;
    RefreshTeleportNumber();
}

Color Instruction::GetTeleportColor() const {
    return tint == InstructionTint::Teleport ? teleportColor : board().TintColor(tint);
}

void Instruction::RefreshTeleportNumber() {
    teleportNumber = 0;
    if (topSprite == TopSprite::Teleport && board().Colorizer() != nullptr) {
        const int index = board().Colorizer()->GetColorIndex(GetTeleportColor());
        // Numbers start at 1 because 0 means hidden: index 0 shows as 1, and a colour the
        // colorizer does not know stays at 0.
        if (index != -1) teleportNumber = index + 1;
    }
    board().View().OnInstructionImageChanged(cube_);
}

void Instruction::RemoveTeleportDestination(bool tween) {
    topSpriteShown = false;
    board().View().OnTeleportRemoval(cube_, tween);
    if (!tween) {
        FinishTeleportRemoval();
        return;
    }
    // The partner pointer stays until the animation ends, so IsTeleport remains true meanwhile;
    // this flag tells such a platform from a lasting teleporter.
    teleportBeingRemoved = true;
    DoRotate(0);
    // The flag alone cannot tell two removals apart. If removal 1 is ended early, the counter goes
    // to 2 and a new removal takes 3; the first callback still holds 1 and does nothing, although
    // the flag is set again.
    const unsigned generation = ++removalGeneration_;
    board().GetScheduler().After(
        TELEPORT_REMOVAL_DURATION,
        [this, generation] {
            if (teleportBeingRemoved && generation == removalGeneration_) FinishTeleportRemoval();
        },
        &cube_);
}

void Instruction::FinishTeleportRemovalNow() {
    if (!teleportBeingRemoved) return;
    ++removalGeneration_;
    FinishTeleportRemoval();
}

void Instruction::FinishTeleportRemoval() {
    // Only this side of the pair is cleared; the partner keeps its own pointer until it is removed
    // too.
    teleportDestination = nullptr;
    SetTopSprite(TopSprite::None, 0);
    tint = InstructionTint::Normal;
    teleportNumber = 0;
    teleportBeingRemoved = false;
    board().View().OnInstructionImageChanged(cube_);
}

void Instruction::DoPop() {
    board().View().DoPop(cube_);
}
void Instruction::DoShake() {
    board().View().DoShake(cube_);
}
void Instruction::DoRewind3() {
    board().View().DoRewind3(cube_);
}
void Instruction::DoRotate(float delay) {
    board().View().DoRotate(cube_, delay);
}

}  // namespace vexlo
