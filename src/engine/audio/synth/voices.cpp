/*
 * Builds plucked strings and bells, and offers helpers to mix and filter mono sounds in place.
 * Pluck circulates a burst of noise through a short delay line, while Bell stacks decaying
 * partials with Tone.
 */
#include "engine/audio/synth/voices.hpp"

#include <algorithm>

namespace vexlo::synth {

Mono Pluck(double frequency, double seconds, double brightness, double ringing,
           std::uint64_t seed) {
    Mono out(Frames(seconds), 0.0f);
    // The averaging filter adds half a sample to the loop.
    const auto length =
        static_cast<std::size_t>(std::max(2.0, std::round(SAMPLE_RATE / frequency - 0.5)));
    // The line's length sets the pitch: at 44100 frames a second, 110 Hz gives 400 samples.
    std::vector<float> line(length);
    Random random(seed);
    OnePole soften;
    soften.Set(200 + 6000 * brightness);
    for (float& s : line) s = soften.Low(random.Signed());
    // A constant offset would pass the averaging unchanged and fade only through `ringing`,
    // outlasting the note, so it is taken out first.
    double mean = 0;
    for (const float s : line) mean += s;
    mean /= static_cast<double>(length);
    for (float& s : line) s -= static_cast<float>(mean);
    std::size_t index = 0;
    // Starts from the last sample because the line is a ring.
    float previous = line[length - 1];
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float current = line[index];
        out[i] = current;
        line[index] = static_cast<float>(ringing) * 0.5f * (current + previous);
        previous = current;
        if (++index == length) index = 0;
    }
    const Envelope ending{0, 1e9, 1, seconds - 0.03, 0.03};
    // The min keeps the unsigned subtraction from wrapping when the sound is shorter than the
    // fade.
    const std::size_t fadeFrom = out.size() - std::min(out.size(), Frames(0.03));
    for (std::size_t i = fadeFrom; i < out.size(); ++i)
        out[i] *= ending.At(static_cast<double>(i) / SAMPLE_RATE);
    return out;
}

// Higher partials fade sooner, and the ratios 4.16 and 5.43 lie off the harmonic series, which
// gives the metallic strike.
Mono Bell(double frequency, double seconds, double decay) {
    const Envelope envelope{0.003, decay, 0, seconds - 0.05, 0.05};
    return Tone(
        seconds, [frequency](double) { return frequency; },
        [&envelope](double t) { return envelope.At(t); },
        {{1, 1},
         {2.0, 0.28, decay * 0.6},
         {3.0, 0.1, decay * 0.4},
         {4.16, 0.07, decay * 0.15},
         {5.43, 0.03, decay * 0.1}});
}

// Grows `into` with silence when the sound reaches past its end, so nothing is cut off.
void AddInto(Mono& into, std::size_t at, const Mono& sound, float gain) {
    if (into.size() < at + sound.size()) into.resize(at + sound.size(), 0.0f);
    for (std::size_t i = 0; i < sound.size(); ++i) into[at + i] += sound[i] * gain;
}

void Lowpass(Mono& sound, double cutoffHz) {
    OnePole filter;
    filter.Set(cutoffHz);
    for (float& s : sound) s = filter.Low(s);
}

void Highpass(Mono& sound, double cutoffHz) {
    OnePole filter;
    filter.Set(cutoffHz);
    for (float& s : sound) s = filter.High(s);
}

}  // namespace vexlo::synth
