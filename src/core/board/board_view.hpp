// What the board shows and plays: the hooks through which platforms and their instruction images
// reach the looks, animations and sounds. Every hook defaults to doing nothing, so a headless board
// needs no view at all. The view reads the platform's state when told that it changed; it never
// decides anything about the game.
#pragma once

#include "core/util/vector3.hpp"

namespace vexlo {

class Cube;

// The sounds that the board and the run play.
enum class BoardSound {
    Button,
    Tobble,
    ShortJump,
    LongJump,
    InWater,
    WoodInWater,
    TeleportStart,
    TeleportEnd,
    Rewind,
    Success,
    Instruction,
};

class BoardView {
  public:
    virtual ~BoardView() = default;

    // Platforms. A look change covers the mesh (plain, start, end, stepped on) and the stone or
    // wooden model.
    virtual void OnCubeLookChanged(const Cube&) {}
    // A wooden platform sinks: models to height -2 and foam to scale 0, both in 0.5 s.
    virtual void OnCubeSink(const Cube&) {}
    // Models back to their height, foam back to scale 1, sink animations stopped.
    virtual void OnCubeReset(const Cube&) {}
    // Scale 0 to 1 and turn from 180 to 0 degrees, both in `duration` after `delay`.
    virtual void DoIntro(const Cube&, float /*duration*/, float /*delay*/) {}
    // The editor deletes the platform: scale to 0 while turning 180 degrees, in `duration`.
    virtual void DoOutro(const Cube&, float /*duration*/) {}
    // Models down by `depth` and back, in `duration` after `delay`.
    virtual void DoWave(const Cube&, float /*duration*/, float /*depth*/, float /*delay*/) {}
    // A platform missed by a run: shrink to 0.5 and back while turning 360 degrees, in 0.5 s.
    virtual void PulseMissedCube(const Cube&) {}
    virtual void OnWaterLiliesMoved(const Vector3& /*large*/, const Vector3& /*little*/) {}

    // The instruction image: which image, its rotation, colour or pair number changed.
    virtual void OnInstructionImageChanged(const Cube&) {}
    // The image holder scales to its shown scale or to 0 in 0.25 s.
    virtual void OnInstructionShown(const Cube&, bool /*show*/) {}
    // The image's animations stop and the holder takes its resting scale at once.
    virtual void OnInstructionReset(const Cube&) {}
    virtual void DoPop(const Cube&) {}
    virtual void DoShake(const Cube&) {}
    virtual void DoRewind3(const Cube&) {}
    virtual void DoRotate(const Cube&, float /*delay*/) {}
    // The teleport image grows in 0.25 s; with `tween` it starts from 0, white and spinning.
    virtual void OnTeleportSpriteShown(const Cube&, bool /*tween*/) {}
    // The teleport image leaves: spinning and shrinking in 0.25 s with `tween`, else at once.
    virtual void OnTeleportRemoval(const Cube&, bool /*tween*/) {}

    // The platform's instruction picker; the state of its buttons is in `instruction.picker`.
    virtual void ShowInstructionsCanvas(const Cube&) {}
    virtual void HideInstructionsCanvas(const Cube&) {}
    virtual void OnInstructionPickerChanged(const Cube&) {}

    // Battery saving: no shadows from the models and onto the foams, both foams in the plain
    // material; off: shadows back and the usual foam material.
    virtual void OnCubeBatterySavingModeChanged(const Cube&) {}

    virtual void PlaySound(BoardSound, float /*delay*/) {}
};

}  // namespace vexlo
