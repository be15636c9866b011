// The model side of a platform's instruction component: the instruction the tobble obeys there,
// or the partner when the platform is a teleporter, and the state of the image on its top.
#pragma once

#include "core/board/instruction_picker.hpp"
#include "core/level/cube_instruction.hpp"
#include "core/util/color.hpp"

namespace vexlo {

class Board;
class Cube;

// The image on top of a platform.
enum class TopSprite { None, Arrow, Jump, Rewind, Teleport };

// Which colour the top image shows: an instruction placed by the player, a hinted one, one of
// the solution, a teleporter's pair colour, or white while the editor makes a pair.
enum class InstructionTint { Normal, Hint, Solution, Teleport, White };

class Instruction final {
  public:
    static constexpr float SHOW_HIDE_DURATION = 0.25f;

    explicit Instruction(Cube& cube) : cube_(cube) {}
    Instruction(const Instruction&) = delete;
    Instruction& operator=(const Instruction&) = delete;

    CubeInstruction instruction = CubeInstruction::None;  // None on a teleporter
    Cube* teleportDestination = nullptr;                  // the partner of a teleporter
    bool teleportBeingRemoved = false;

    // The top image as the view draws it. The angle is about the axis standing out of the
    // platform; the shown flag is the holder's target scale (shown or 0).
    TopSprite topSprite = TopSprite::None;
    float topSpriteAngle = 0;
    InstructionTint tint = InstructionTint::Normal;
    Color teleportColor = Color::White();
    bool topSpriteShown = false;
    int teleportNumber = 0;  // pair number shown on the image; 0 when hidden

    InstructionPicker picker;

    bool IsTeleport() const { return teleportDestination != nullptr; }
    // The pair number shows only on a shown teleporter image, and only in colour-blind mode.
    bool IsTeleportNumberShown() const;

    void SetInstruction(CubeInstruction newInstruction, bool playSound, bool isHint,
                        bool isSolution, bool fromSolution);
    // Hinted and solution instructions and teleporters stay.
    void RemoveInstruction(bool playSound);
    void ShowInstruction(bool show);
    void Reset();

    // The picker's buttons: each places its instruction with sound.
    void SetUpInstruction();
    void SetDownInstruction();
    void SetRightInstruction();
    void SetLeftInstruction();
    void SetJumpInstruction();
    void SetRewindInstruction();

    // The picker: opening plays the button sound; closing clears the board's selection.
    void ShowInstructionsCanvas();
    void HideInstructionsCanvas();
    // At the platform's creation: Jump and Rewind as the level offers them, the remove button
    // greyed and not pressable.
    void InitializePicker();
    void InitializeJumpAndRewindButtons();
    // A tutorial highlights the button of `cubeInstruction` (None: the remove button): the level
    // screen's buttons and every other picker button stop reacting and no board tap gets through.
    void FocusOn(CubeInstruction cubeInstruction);
    // Undoes FocusOn: every button as the level offers it again.
    void FocusOff();
    // A press on one of the picker's buttons; nothing unless the panel is shown and the button
    // pressable. Returns whether it acted.
    bool PressPickerButton(PickerButton button);

    // Teleporters.
    void ShowTeleportSprite(bool tween);
    void SetTeleportColor(const Color& color);
    Color GetTeleportColor() const;
    void RefreshTeleportNumber();
    void RemoveTeleportDestination(bool tween);
    bool IsTeleportBeingRemoved() const { return teleportBeingRemoved; }
    // Ends a teleporter image's removal animation at once (the editor puts a saved board back).
    void FinishTeleportRemovalNow();

    // Image animations, played by the view.
    void DoPop();
    void DoShake();
    void DoRewind3();
    void DoRotate(float delay);

  private:
    Board& board() const;
    void SetTopSprite(TopSprite sprite, float angle);
    void FinishTeleportRemoval();
    void PickerChanged();

    Cube& cube_;
    // Tells a removal's end from that of an earlier removal ended early.
    unsigned removalGeneration_ = 0;
};

}  // namespace vexlo
