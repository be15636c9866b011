/*
 * Turns the board's hooks into tweens and the tweened numbers into pictures. Each platform gets a
 * record of animated numbers the first time a hook needs it, and the tweens write into that record
 * while they run. Drawing only reads: it combines a platform's numbers with the cube's own state
 * into one view and hands that to the art library. Most hooks kill the tweens of the part they are
 * about to move, since two tweens on one number would overwrite each other. Tweens and callbacks
 * hold references into the records, so a record has to stay alive and in place while they run.
 */
#include "game/ui/level/level_board_view.hpp"

#include <cmath>

#include "game/art/models.hpp"

namespace vexlo {

namespace {

// Placed instructions are drawn in ink on the light platform tops; hinted, solution and
// teleporter images take the board's colours.
constexpr glm::vec4 PLACED_INSTRUCTION_COLOR{0.17f, 0.22f, 0.36f, 1.0f};

// Platforms come in from half a turn away, and the outro turns them back to the same angle.
constexpr float INTRO_START_TURN = 180.0f;
constexpr float FULL_TURN = 360.0f;
// Three quarters of a turn, so that three clicks of 90 degrees (180, 90, 0) bring the image back
// to rest.
constexpr float REWIND_TURN = 270.0f;

// Starts a tween of one float towards `end`, tied to `target` so that killing the target stops it.
// The getter and setter keep a reference to `value`, so it must outlive the tween: pass a field of
// a CubeVisual, not a local.
TweenHandle Animate(TweenEngine& tweens, TweenTarget& target, float& value, float end,
                    float duration) {
    return tweens.To<float>(
        target, [&value] { return value; }, [&value](float v) { value = v; }, end, duration);
}

// The switch has no default, so the compiler can warn when a new look is not handled. The return
// after it covers a value outside the enum.
art::PlatformLook LookOf(CubeLook look) {
    switch (look) {
        case CubeLook::Plain: return art::PlatformLook::Plain;
        case CubeLook::Start: return art::PlatformLook::Start;
        case CubeLook::End: return art::PlatformLook::End;
        case CubeLook::SteppedOn: return art::PlatformLook::SteppedOn;
    }
    return art::PlatformLook::Plain;
}

// Built like LookOf: a value outside the enum gives no image.
art::TopImage ImageOf(TopSprite sprite) {
    switch (sprite) {
        case TopSprite::None: return art::TopImage::None;
        case TopSprite::Arrow: return art::TopImage::Arrow;
        case TopSprite::Jump: return art::TopImage::Jump;
        case TopSprite::Rewind: return art::TopImage::Rewind;
        case TopSprite::Teleport: return art::TopImage::Teleport;
    }
    return art::TopImage::None;
}

glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// The animated parts of one platform. Each part has its own tween target, so stopping one
// animation (a sink on reset, say) leaves the others running.
struct LevelBoardView::CubeVisual {
    // Scale and turn share this target, so one kill stops both halves of an intro or outro.
    TweenTarget body;    // appearance scale and turn
    TweenTarget models;  // sinking
    TweenTarget wave;
    // Apart from `models`, although a sink moves both and a reset has to kill both.
    TweenTarget foam;
    TweenTarget pulse;   // the missed platform's pulse
    TweenTarget holder;  // the image holder's shown scale
    TweenTarget pop;
    // Shared by the rewind's clicks and the plain rotation, which both write spinDegrees.
    TweenTarget spin;
    TweenTarget shake;
    TweenTarget selection;

    // Zero keeps a platform out of sight until its intro; VisualOf sets 1 for the start platform.
    float appearScale = 0.0f;
    float appearTurn = INTRO_START_TURN;
    float sinkOffset = 0.0f;
    float waveOffset = 0.0f;
    float foamScale = 1.0f;
    float pulseScale = 1.0f;
    float pulseTurn = 0.0f;
    // Multiplied with popScale when drawn, so showing or hiding an image and popping it can
    // overlap.
    float holderScale = 0.0f;
    float popScale = 1.0f;
    // Added to the turn that comes from the instruction's own angle, so 0 means the image lies as
    // the board says.
    float spinDegrees = 0.0f;
    glm::vec3 shakeOffset{0.0f};
    float selectionLift = 0.0f;  // the platform whose picker is open stands a little higher
};

LevelBoardView::LevelBoardView(TweenEngine& tweens, SoundManager* sounds)
    : tweens_(tweens), sounds_(sounds) {}

// Defined here because the header only declares CubeVisual, and the map's unique_ptr needs the
// complete type to delete it.
LevelBoardView::~LevelBoardView() = default;

// Finds the platform's record or makes one at its resting state. The record lives on the heap
// behind a unique_ptr, so the reference stays good when the map grows and rehashes; the tween
// lambdas depend on that.
LevelBoardView::CubeVisual& LevelBoardView::VisualOf(const Cube& cube) {
    // For an unknown cube operator[] inserts an empty pointer, which is how the next line knows
    // that the record is new.
    auto& slot = visuals_[&cube];
    if (!slot) {
        slot = std::make_unique<CubeVisual>();
        // The start platform stands in the scene from the beginning; all others appear.
        if (cube.isStart) {
            slot->appearScale = 1.0f;
            slot->appearTurn = 0.0f;
        }
        // An image that is already showing when the record is made must not vanish until the next
        // show tween.
        if (cube.instruction.topSpriteShown) slot->holderScale = 1.0f;
    }
    return *slot;
}

// The const lookup for drawing: it gives null for a platform that has had no animation instead of
// adding a record.
const LevelBoardView::CubeVisual* LevelBoardView::FindVisual(const Cube& cube) const {
    const auto it = visuals_.find(&cube);
    return it != visuals_.end() ? it->second.get() : nullptr;
}

glm::vec4 LevelBoardView::ImageColor(const Cube& cube) const {
    const Instruction& instruction = cube.instruction;
    if (instruction.tint == InstructionTint::Normal) return PLACED_INSTRUCTION_COLOR;
    return ToVec4(instruction.GetTeleportColor());
}

// Merges the cube's lasting state (look, image, angle, colour) with its animated numbers. Scales
// are multiplied and offsets and turns are added, so animations of different parts can run at once
// without knowing of each other.
art::PlatformView LevelBoardView::PlatformViewOf(const Cube& cube) const {
    art::PlatformView view;
    // The cube's y is left out; a platform's height comes only from modelOffsetY below.
    view.position = {cube.position.x, 0.0f, cube.position.z};
    view.look = LookOf(cube.look);
    view.wooden = cube.falls;
    const Instruction& instruction = cube.instruction;
    view.image = ImageOf(instruction.topSprite);
    // The board's angle turns the image about the axis standing out of the platform; the art
    // turns it clockwise seen from above, the other way round.
    view.imageTurnDegrees = -instruction.topSpriteAngle;
    view.imageColor = ImageColor(cube);
    // Without a shown number the view keeps its default teleportNumber.
    if (instruction.IsTeleportNumberShown()) view.teleportNumber = instruction.teleportNumber;

    const CubeVisual* visual = FindVisual(cube);
    // With no record yet, use the same scales VisualOf would start with, so the first hook on a
    // platform causes no jump in size.
    if (visual == nullptr) {
        view.appearScale = cube.isStart ? 1.0f : 0.0f;
        view.imageScale = instruction.topSpriteShown ? 1.0f : 0.0f;
        return view;
    }
    // A platform at full size in the middle of its missed pulse is drawn at 1.0 * 0.5 = 0.5.
    view.appearScale = visual->appearScale * visual->pulseScale;
    view.appearTurnDegrees = visual->appearTurn + visual->pulseTurn;
    view.modelOffsetY = visual->sinkOffset + visual->waveOffset + visual->selectionLift;
    view.foamScale = visual->foamScale;
    // At the top of a pop a shown image is 1.0 * 1.2 = 1.2 in size, while a hidden one stays at 0
    // whatever the pop does.
    view.imageScale = visual->holderScale * visual->popScale;
    view.imageTurnDegrees += visual->spinDegrees;
    view.imageOffset = visual->shakeOffset;
    return view;
}

// Must stay the same sum as modelOffsetY in PlatformViewOf, or what stands on the platform would
// float above it or sink into it during a wave, a sink or a selection.
float LevelBoardView::ModelTop(const Cube& cube) const {
    const CubeVisual* visual = FindVisual(cube);
    return visual != nullptr ? visual->sinkOffset + visual->waveOffset + visual->selectionLift
                             : 0.0f;
}

void LevelBoardView::Draw(art::ArtLibrary& art, float time) const {
    // Without a board there are no platforms to draw, but the grid and the lilies still are.
    if (board_ != nullptr) {
        // Leaving cubes are drawn as well, so their outro can be seen after they have left the
        // scene's list.
        for (const std::vector<Cube*>* cubes : {&board_->SceneCubes(), &board_->LeavingCubes()}) {
            for (const Cube* cube : *cubes) {
                art::PlatformView view = PlatformViewOf(*cube);
                // The foam breathes with the swell, each ring a little out of step with the next.
                view.foamScale *= 1.0f + 0.03f * std::sin(time * 1.7f + view.position.x * 1.3f +
                                                          view.position.z * 0.7f);
                // Added after the foam's phase is taken from the position, so the swell depends on
                // the cell and not on where the board stands in the world.
                view.position += origin_;
                art.AddPlatform(view);
            }
        }
    }
    DrawEditorGrid(art);
    // The large lily sways between -64 and -56 degrees and the little one between 30 and 40. Their
    // different speeds keep them from swinging in step.
    art.AddLily(origin_ + glm::vec3(largeLily_.x, 0.0f, largeLily_.z), true,
                -60.0f + 4.0f * std::sin(time * 0.31f));
    art.AddLily(origin_ + glm::vec3(littleLily_.x, 0.0f, littleLily_.z), false,
                35.0f + 5.0f * std::sin(time * 0.37f + 1.0f));
}

// Lowers the models to SINK_DEPTH and shrinks the foam to nothing in the same time. Both values
// stay there until OnCubeReset.
void LevelBoardView::OnCubeSink(const Cube& cube) {
    CubeVisual& v = VisualOf(cube);
    tweens_.Kill(v.models);
    tweens_.Kill(v.foam);
    Animate(tweens_, v.models, v.sinkOffset, SINK_DEPTH, SINK_DURATION);
    Animate(tweens_, v.foam, v.foamScale, 0.0f, SINK_DURATION);
}

// Puts the platform back at once, without a tween. The kills come first, since a sink still
// running would overwrite the values set here. Wave, pulse and image animations are left alone.
void LevelBoardView::OnCubeReset(const Cube& cube) {
    CubeVisual& v = VisualOf(cube);
    tweens_.Kill(v.models);
    tweens_.Kill(v.foam);
    v.sinkOffset = 0.0f;
    v.foamScale = 1.0f;
}

void LevelBoardView::DoIntro(const Cube& cube, float duration, float delay) {
    CubeVisual& v = VisualOf(cube);
    tweens_.Kill(v.body);
    // Set now and not when the tween starts, so the platform is already out of sight during the
    // delay.
    v.appearScale = 0.0f;
    v.appearTurn = INTRO_START_TURN;
    Animate(tweens_, v.body, v.appearScale, 1.0f, duration).SetDelay(delay).SetEase(Ease::OutSine);
    Animate(tweens_, v.body, v.appearTurn, 0.0f, duration).SetDelay(delay).SetEase(Ease::OutSine);
}

// Starts from the current scale and turn, so an outro that cuts into an intro goes on from there
// without a jump.
void LevelBoardView::DoOutro(const Cube& cube, float duration) {
    CubeVisual& v = VisualOf(cube);
    tweens_.Kill(v.body);
    Animate(tweens_, v.body, v.appearScale, 0.0f, duration).SetEase(Ease::OutSine);
    Animate(tweens_, v.body, v.appearTurn, INTRO_START_TURN, duration).SetEase(Ease::OutSine);
}

void LevelBoardView::DrawEditorGrid(art::ArtLibrary& art) const {
    // offsetX is tested too because calling an empty std::function throws.
    if (!grid_ || !grid_->offsetX) return;
    const float offset = grid_->offsetX();
    // The small margin counts a grid that has all but reached its hidden place as hidden, so float
    // rounding does not keep it drawn.
    if (offset <= grid_->hiddenX + 0.01f) return;
    // Thin lines on the water between the cells a platform may take.
    constexpr float LINE_WIDTH = 0.035f;
    // Slightly above the water, so the lines do not lie in the same plane as its surface.
    constexpr float LINE_Y = art::WATER_LEVEL + 0.02f;
    constexpr glm::vec4 LINE_COLOR{1.0f, 1.0f, 1.0f, 0.32f};
    // Cells are centred on whole numbers, so their edges lie on halves: with maxX 4 and offset 0
    // the grid runs from -4.5 to 4.5.
    const float left = static_cast<float>(-grid_->maxX) - 0.5f + offset;
    const float right = static_cast<float>(grid_->maxX) + 0.5f + offset;
    const float near = static_cast<float>(grid_->minZ) - 0.5f;
    const float far = static_cast<float>(grid_->maxZ) + 0.5f;
    const auto line = [&](glm::vec3 a, glm::vec3 b) {
        art.AddTrail({{origin_ + a, 0.0f}, {origin_ + b, 0.0f}}, LINE_WIDTH, 1000.0f, LINE_COLOR);
    };
    // One line more than there are columns, to close the last cell: for maxX 4, x runs from -4 to
    // 5 and gives ten lines around nine columns.
    for (int x = -grid_->maxX; x <= grid_->maxX + 1; ++x) {
        const float lineX = static_cast<float>(x) - 0.5f + offset;
        line({lineX, LINE_Y, near}, {lineX, LINE_Y, far});
    }
    // Rows work the same way: minZ 0 and maxZ 9 give eleven lines from -0.5 to 9.5. The offset
    // slides the grid along x only, so z does not use it.
    for (int z = grid_->minZ; z <= grid_->maxZ + 1; ++z) {
        const float lineZ = static_cast<float>(z) - 0.5f;
        line({left, LINE_Y, lineZ}, {right, LINE_Y, lineZ});
    }
}

void LevelBoardView::DoWave(const Cube& cube, float duration, float depth, float delay) {
    CubeVisual& v = VisualOf(cube);
    tweens_.Kill(v.wave);
    // A wave cut short leaves the platform partly lowered, so the new one starts from rest.
    v.waveOffset = 0.0f;
    // After the delay the platform goes down by `depth` in the first half and comes back to 0 in
    // the second. A depth of 0.3 moves it from 0 to -0.3 and back.
    tweens_.Sequence(&v.wave)
        .AppendInterval(delay)
        .Append(Animate(tweens_, v.wave, v.waveOffset, -depth, duration / 2).SetEase(Ease::OutSine))
        .Append(Animate(tweens_, v.wave, v.waveOffset, 0.0f, duration / 2).SetEase(Ease::InSine));
}

void LevelBoardView::PulseMissedCube(const Cube& cube) {
    CubeVisual& v = VisualOf(cube);
    tweens_.Kill(v.pulse);
    v.pulseScale = 1.0f;
    v.pulseTurn = 0.0f;
    // The scale goes from 1 to 0.5 and back in two steps of 0.25 s. The turn is inserted at time 0
    // so that it runs alongside them, one full circle in 0.5 s; the callback then swaps 360 for
    // the equal angle 0.
    tweens_.Sequence(&v.pulse)
        .Append(Animate(tweens_, v.pulse, v.pulseScale, MISSED_PULSE_SCALE,
                        MISSED_PULSE_HALF_DURATION)
                    .SetEase(Ease::OutSine))
        .Append(Animate(tweens_, v.pulse, v.pulseScale, 1.0f, MISSED_PULSE_HALF_DURATION)
                    .SetEase(Ease::InSine))
        .Insert(0.0f, Animate(tweens_, v.pulse, v.pulseTurn, FULL_TURN,
                              2 * MISSED_PULSE_HALF_DURATION)
                          .SetEase(Ease::Linear))
        .AppendCallback([&v] { v.pulseTurn = 0.0f; });
}

void LevelBoardView::OnWaterLiliesMoved(const Vector3& large, const Vector3& little) {
    largeLily_ = large;
    littleLily_ = little;
}

// The scale is not reset first, so hiding an image that is still growing shrinks it from the size
// it has reached.
void LevelBoardView::OnInstructionShown(const Cube& cube, bool show) {
    CubeVisual& v = VisualOf(cube);
    tweens_.Kill(v.holder);
    Animate(tweens_, v.holder, v.holderScale, show ? 1.0f : 0.0f, Instruction::SHOW_HIDE_DURATION)
        .SetEase(Ease::OutSine);
}

void LevelBoardView::OnInstructionReset(const Cube& cube) {
    CubeVisual& v = VisualOf(cube);
    // All four must stop before the values are set, or a running tween or rewind callback would
    // write over them.
    for (TweenTarget* target : {&v.holder, &v.pop, &v.spin, &v.shake}) tweens_.Kill(*target);
    const Instruction& instruction = cube.instruction;
    // Worked out from the instruction itself, whatever the image's scale was before: teleporters
    // and platforms with an instruction show their image, the others do not.
    v.holderScale =
        instruction.IsTeleport() || instruction.instruction != CubeInstruction::None ? 1.0f : 0.0f;
    v.popScale = 1.0f;
    v.spinDegrees = 0.0f;
    v.shakeOffset = glm::vec3(0.0f);
}

void LevelBoardView::DoPop(const Cube& cube) {
    CubeVisual& v = VisualOf(cube);
    tweens_.Kill(v.pop);
    // An interrupted pop may have stopped between 1 and 1.2; starting from 1 keeps repeated pops
    // equal.
    v.popScale = 1.0f;
    tweens_.Sequence(&v.pop)
        .Append(Animate(tweens_, v.pop, v.popScale, POP_SCALE, POP_HALF_DURATION)
                    .SetEase(Ease::OutSine))
        .Append(Animate(tweens_, v.pop, v.popScale, 1.0f, POP_HALF_DURATION).SetEase(Ease::InSine));
}

void LevelBoardView::DoShake(const Cube& cube) {
    CubeVisual& v = VisualOf(cube);
    tweens_.Kill(v.shake);
    v.shakeOffset = glm::vec3(0.0f);
    ShakeSettings settings;
    settings.duration = 0.375f;
    // No strength on y, so the image slides about on the platform's top and never leaves it
    // upwards or downwards.
    settings.strength = {0.2f, 0.0f, 0.2f};
    settings.vibrato = 30;
    settings.randomness = 90;
    settings.fadeOut = true;
    tweens_.Shake(
        v.shake, [&v] { return v.shakeOffset; }, [&v](glm::vec3 p) { v.shakeOffset = p; },
        settings);
}

void LevelBoardView::DoRewind3(const Cube& cube) {
    CubeVisual& v = VisualOf(cube);
    tweens_.Kill(v.spin);
    v.spinDegrees = 0.0f;
    // A quick turn, then three clicks back in step with the tobble's three steps back.
    tweens_.Sequence(&v.spin)
        .Append(Animate(tweens_, v.spin, v.spinDegrees, REWIND_TURN, REWIND_STEP)
                    .SetEase(Ease::OutSine))
        .InsertCallback(REWIND_STEP, [&v] { v.spinDegrees = 180.0f; })
        .InsertCallback(2 * REWIND_STEP, [&v] { v.spinDegrees = 90.0f; })
        .InsertCallback(3 * REWIND_STEP, [&v] { v.spinDegrees = 0.0f; });
}

void LevelBoardView::DoRotate(const Cube& cube, float delay) {
    CubeVisual& v = VisualOf(cube);
    // A relative turn: a full circle is added to the angle at hand. On completion fmod takes off
    // whole circles, so 360 becomes 0 and the angle does not grow with every rotation.
    Animate(tweens_, v.spin, v.spinDegrees, FULL_TURN, SPIN_DURATION)
        .SetRelative()
        .SetDelay(delay)
        .SetEase(Ease::Linear)
        .OnComplete([&v] { v.spinDegrees = std::fmod(v.spinDegrees, FULL_TURN); });
}

void LevelBoardView::OnTeleportSpriteShown(const Cube& cube, bool tween) {
    CubeVisual& v = VisualOf(cube);
    tweens_.Kill(v.holder);
    if (tween) v.holderScale = 0.0f;
    Animate(tweens_, v.holder, v.holderScale, 1.0f, Instruction::SHOW_HIDE_DURATION)
        .SetEase(Ease::OutSine);
}

void LevelBoardView::OnTeleportRemoval(const Cube& cube, bool tween) {
    CubeVisual& v = VisualOf(cube);
    tweens_.Kill(v.holder);
    // Without a tween the image is gone at once; the kill above keeps an earlier show tween from
    // bringing it back.
    if (!tween) {
        v.holderScale = 0.0f;
        return;
    }
    Animate(tweens_, v.holder, v.holderScale, 0.0f, Instruction::SHOW_HIDE_DURATION)
        .SetEase(Ease::OutSine);
}

// Moves from the lift at hand, so opening and closing the picker quickly does not make the
// platform jump.
void LevelBoardView::Select(const Cube& cube, bool selected) {
    CubeVisual& v = VisualOf(cube);
    tweens_.Kill(v.selection);
    Animate(tweens_, v.selection, v.selectionLift, selected ? SELECTION_LIFT : 0.0f,
            SELECTION_DURATION)
        .SetEase(Ease::OutSine);
}

void LevelBoardView::ShowInstructionsCanvas(const Cube& cube) {
    Select(cube, true);
    if (picker_ != nullptr) picker_->ShowPicker(cube);
}

void LevelBoardView::HideInstructionsCanvas(const Cube& cube) {
    // A platform without a record was never lifted, so none is made just to lower it.
    if (FindVisual(cube) != nullptr) Select(cube, false);
    if (picker_ != nullptr) picker_->HidePicker(cube);
}

void LevelBoardView::OnInstructionPickerChanged(const Cube& cube) {
    if (picker_ != nullptr) picker_->OnPickerChanged(cube);
}

void LevelBoardView::PlaySound(BoardSound sound, float delay) {
    if (sounds_ == nullptr) return;
    // Sounds without a delay skip the tween engine and play within this call.
    if (delay <= 0.0f) {
        PlayBoardSound(*sounds_, sound);
        return;
    }
    // A local copy lets the lambda hold the manager's pointer instead of `this`.
    SoundManager* sounds = sounds_;
    tweens_.DelayedCall(delay, [sounds, sound] { PlayBoardSound(*sounds, sound); }, &soundsTarget_);
}

// Where the manager has one method for two sounds, the flag picks between them: true is the short
// jump or the teleport's start, false the long jump or its end.
void PlayBoardSound(SoundManager& sounds, BoardSound sound) {
    switch (sound) {
        case BoardSound::Button: sounds.PlayButtonSound(); break;
        case BoardSound::Tobble: sounds.PlayTobbleSound(); break;
        case BoardSound::ShortJump: sounds.PlayJumpSound(true); break;
        case BoardSound::LongJump: sounds.PlayJumpSound(false); break;
        case BoardSound::InWater: sounds.PlayInWaterSound(); break;
        case BoardSound::WoodInWater: sounds.PlayWoodInWaterSound(); break;
        case BoardSound::TeleportStart: sounds.PlayTeleportSound(true); break;
        case BoardSound::TeleportEnd: sounds.PlayTeleportSound(false); break;
        case BoardSound::Rewind: sounds.PlayRewindSound(); break;
        case BoardSound::Success: sounds.PlaySuccessSound(); break;
        case BoardSound::Instruction: sounds.PlayInstructionSound(0); break;
    }
}

}  // namespace vexlo
