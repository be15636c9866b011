// The game's clips, made by the synthesiser: the same samples on every run.
#pragma once

#include "core/platform/sound_clip.hpp"
#include "engine/audio/synth/pcm_clip.hpp"

namespace vexlo {

struct ClipRecipe {
    // How loud the clip gets (the loudest 50 ms, in dB of full scale); sets the balance between
    // clips: frequent small sounds stay soft, the music sits under the effects.
    double loudnessDecibels;
    bool loops;
};

ClipRecipe RecipeOf(SoundClip clip);

// Makes the clip: 44.1 kHz, 16-bit stereo. The theme takes the longest, well under a second.
PcmClip SynthesizeClip(SoundClip clip);

}  // namespace vexlo
