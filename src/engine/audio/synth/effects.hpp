// The game's one-shot sound effects, made from scratch.
#pragma once

#include "engine/audio/synth/dsp.hpp"

namespace vexlo::synth {

Stereo SplashEffect();
Stereo WoodPlopEffect();
Stereo HopEffect(bool longHop);
Stereo ButtonClickEffect();
Stereo PopEffect();
Stereo RewindTickEffect();
Stereo TeleportEffect(bool arriving);
Stereo ChirpEffect();
Stereo PageSwishEffect();
Stereo SuccessChimeEffect();
Stereo FailureMotifEffect();
Stereo InstructionTapEffect();
Stereo LevelIntroEffect();
Stereo TitleSwooshEffect();

}  // namespace vexlo::synth
