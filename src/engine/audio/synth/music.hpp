// The two endless tracks: the main-menu theme and the sound of waves. Each is one loop whose end
// runs straight into its start.
#pragma once

#include "engine/audio/synth/dsp.hpp"

namespace vexlo::synth {

// 16 bars at 84 beats per minute in F major.
inline constexpr double THEME_BEATS_PER_MINUTE = 84;
inline constexpr int THEME_BARS = 16;
inline constexpr double WAVES_LOOP_SECONDS = 24;

double ThemeLoopSeconds();
Stereo MainThemeLoop();
Stereo WavesLoop();

}  // namespace vexlo::synth
