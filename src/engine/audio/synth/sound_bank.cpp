/*
 * Maps each clip name to the function that renders it and to a recipe of loudness and looping,
 * then joins the two into a finished PCM clip. Render and RecipeOf are parallel switches over the
 * same names, so a new clip needs a case in both.
 */
#include "engine/audio/synth/sound_bank.hpp"

#include <cmath>

#include "engine/audio/synth/effects.hpp"
#include "engine/audio/synth/music.hpp"

namespace vexlo {

namespace {

// There is no default case, so a compiler with switch warnings on can point out a clip left
// unhandled. A value outside the enum falls through to an empty Stereo.
synth::Stereo Render(SoundClip clip) {
    using namespace synth;
    switch (clip) {
        case SoundClip::mainTheme:
            return MainThemeLoop();
        case SoundClip::waveSound:
            return WavesLoop();
        case SoundClip::inWaterSound:
            return SplashEffect();
        case SoundClip::woodInWaterSound:
            return WoodPlopEffect();
        case SoundClip::tobbleShortJumpSound:
            return HopEffect(false);
        case SoundClip::tobbleLongJumpSound:
            return HopEffect(true);
        case SoundClip::buttonSound:
            return ButtonClickEffect();
        case SoundClip::levelCreationSound:
            return PopEffect();
        case SoundClip::rewindSound:
            return RewindTickEffect();
        case SoundClip::teleportStartSound:
            return TeleportEffect(false);
        case SoundClip::teleportEndSound:
            return TeleportEffect(true);
        case SoundClip::tobbleSound:
            return ChirpEffect();
        case SoundClip::turnPageSound:
            return PageSwishEffect();
        case SoundClip::successSound:
            return SuccessChimeEffect();
        case SoundClip::failedSound:
            return FailureMotifEffect();
        case SoundClip::instructionSound:
            return InstructionTapEffect();
        case SoundClip::levelIntroSound:
            return LevelIntroEffect();
        case SoundClip::titleEntranceSound:
            return TitleSwooshEffect();
    }
    return Stereo();
}

}  // namespace

// The levels run from -26 dB for the waves to -15 dB for the success chime. `loops` is true just
// for the two clips whose renderers fold their tail onto their start; setting it for another clip
// would not make its ends meet.
ClipRecipe RecipeOf(SoundClip clip) {
    switch (clip) {
        case SoundClip::mainTheme:
            return {-18, true};
        case SoundClip::waveSound:
            return {-26, true};
        case SoundClip::inWaterSound:
            return {-17, false};
        case SoundClip::woodInWaterSound:
            return {-19, false};
        case SoundClip::tobbleShortJumpSound:
            return {-22, false};
        case SoundClip::tobbleLongJumpSound:
            return {-21, false};
        case SoundClip::buttonSound:
            return {-22, false};
        case SoundClip::levelCreationSound:
            return {-21, false};
        case SoundClip::rewindSound:
            return {-22, false};
        case SoundClip::teleportStartSound:
            return {-20, false};
        case SoundClip::teleportEndSound:
            return {-20, false};
        case SoundClip::tobbleSound:
            return {-19, false};
        case SoundClip::turnPageSound:
            return {-21, false};
        case SoundClip::successSound:
            return {-15, false};
        case SoundClip::failedSound:
            return {-17, false};
        case SoundClip::instructionSound:
            return {-21, false};
        case SoundClip::levelIntroSound:
            return {-18, false};
        case SoundClip::titleEntranceSound:
            return {-22, false};
    }
    // Reached only by a value without a case: a soft one-shot, in line with the empty sound Render
    // gives.
    return {-22, false};
}

PcmClip SynthesizeClip(SoundClip clip) {
    const ClipRecipe recipe = RecipeOf(clip);
    // Decibels become a linear factor: -20 dB gives 0.1, and -26 dB about 0.05. The last argument
    // is the opposite of `loops`, so true for one-shots.
    return synth::ToPcm(Render(clip), std::pow(10.0, recipe.loudnessDecibels / 20), !recipe.loops);
}

}  // namespace vexlo
