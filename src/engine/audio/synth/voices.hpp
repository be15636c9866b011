// Sound shapes shared by the effects and the music: swept tones, filtered noise, plucks, bells.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/audio/synth/dsp.hpp"

namespace vexlo::synth {

using Mono = std::vector<float>;

// `f(t)` for every frame of `frames`, worked out every 16 frames and joined by straight lines:
// smooth curves at a fraction of the cost.
template <class F>
std::vector<double> Curve(std::size_t frames, F f) {
    constexpr std::size_t STEP = 16;
    std::vector<double> out(frames);
    double previous = f(0.0);
    for (std::size_t start = 0; start < frames; start += STEP) {
        const double next = f(static_cast<double>(start + STEP) / SAMPLE_RATE);
        for (std::size_t i = start; i < std::min(frames, start + STEP); ++i) {
            out[i] = previous + (next - previous) * static_cast<double>(i - start) / STEP;
        }
        previous = next;
    }
    return out;
}

struct Partial {
    double ratio;  // of the fundamental
    double level;
    double decay = 0;  // extra exp(-t / decay) on this partial; 0 = none
};

// A tone whose frequency and level follow `frequency(t)` and `level(t)`.
template <class Frequency, class Level>
Mono Tone(double seconds, Frequency frequency, Level level,
          const std::vector<Partial>& partials = {{1, 1}}) {
    Mono out(Frames(seconds), 0.0f);
    const std::vector<double> frequencies = Curve(out.size(), frequency);
    const std::vector<double> levels = Curve(out.size(), level);
    std::vector<double> phases(partials.size(), 0.0);
    std::vector<double> fades(partials.size(), 1.0);
    std::vector<double> fadeSteps(partials.size(), 1.0);
    for (std::size_t p = 0; p < partials.size(); ++p) {
        if (partials[p].decay > 0)
            fadeSteps[p] = std::exp(-1.0 / (partials[p].decay * SAMPLE_RATE));
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        double sum = 0;
        for (std::size_t p = 0; p < partials.size(); ++p) {
            const double pf = frequencies[i] * partials[p].ratio;
            if (pf < SAMPLE_RATE * 0.45)
                sum += partials[p].level * fades[p] * SineOfCycles(phases[p]);
            fades[p] *= fadeSteps[p];
            phases[p] += pf / SAMPLE_RATE;
            phases[p] -= std::floor(phases[p]);
        }
        out[i] = static_cast<float>(sum * levels[i]);
    }
    return out;
}

enum class Band { Low, Pass, High };

// Noise through a state-variable filter whose cutoff follows `cutoff(t)`.
template <class Cutoff, class Level>
Mono Noise(double seconds, std::uint64_t seed, Band band, double q, Cutoff cutoff, Level level) {
    Mono out(Frames(seconds), 0.0f);
    const std::vector<double> levels = Curve(out.size(), level);
    Random random(seed);
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i % 16 == 0) filter.Set(cutoff(static_cast<double>(i) / SAMPLE_RATE), q);
        const Svf::Outputs o = filter.Process(random.Signed());
        const float y = band == Band::Low ? o.low : band == Band::Pass ? o.band : o.high;
        out[i] = y * static_cast<float>(levels[i]);
    }
    return out;
}

// A plucked string (Karplus-Strong): bright at the attack, mellowing as it rings.
Mono Pluck(double frequency, double seconds, double brightness, double ringing, std::uint64_t seed);

// A soft bell or chime note.
Mono Bell(double frequency, double seconds, double decay);

void AddInto(Mono& into, std::size_t at, const Mono& sound, float gain = 1);
void Lowpass(Mono& sound, double cutoffHz);
void Highpass(Mono& sound, double cutoffHz);

}  // namespace vexlo::synth
