// Deterministic pseudo-random values for generated art: the same inputs give the same picture or
// scenery on every machine and run.
#pragma once

namespace vexlo::art {

// A value in [0, 1] from integer coordinates and a seed.
float Hash(int x, int y, int seed);
// Smooth value noise in [0, 1] that tiles with `cells` cells across the unit square.
float Noise(float u, float v, int cells, int seed);

}  // namespace vexlo::art
