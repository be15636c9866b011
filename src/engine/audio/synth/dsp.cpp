/*
 * Supplies the arithmetic for rendering clips: times become frames, oscillators and envelopes give
 * samples, filters shape them, Stereo mixes them at fixed length, and Reverb adds a room. ToPcm
 * comes last and sets the final level, so levels before it matter only relative to each other. The
 * filters, the reverb and Random carry state from sample to sample, so samples must go through in
 * order and separate sounds need separate instances.
 */
#include "engine/audio/synth/dsp.hpp"

#include <algorithm>
#include <cmath>

namespace vexlo::synth {

// Rounds to the nearest frame; a negative time gives 0 instead of wrapping to a huge unsigned
// count.
std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * SAMPLE_RATE));
}

double MidiToHz(double note) {
    // Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

void Stereo::Add(std::size_t at, const std::vector<float>& mono, float gainLeft, float gainRight) {
    for (std::size_t i = 0; i < mono.size() && at + i < frames(); ++i) {
        left[at + i] += mono[i] * gainLeft;
        right[at + i] += mono[i] * gainRight;
    }
}

void Stereo::Add(std::size_t at, const Stereo& other, float gain) {
    for (std::size_t i = 0; i < other.frames() && at + i < frames(); ++i) {
        left[at + i] += other.left[i] * gain;
        right[at + i] += other.right[i] * gain;
    }
}

Pan::Pan(float position) {
    // Maps -1..1 to 0..π/2, so the squares of the gains sum to 1: the centre gives about 0.707 on
    // both sides, -1 gives 1 and 0.
    const double angle = (std::clamp(position, -1.0f, 1.0f) + 1.0) * PI / 4;
    left = static_cast<float>(std::cos(angle));
    right = static_cast<float>(std::sin(angle));
}

double Random::Uniform() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
    // stays below 1.
    return static_cast<double>(z >> 11) / 9007199254740992.0;
}

namespace {

// Smooths the saw's jump over one sample on each side of the wrap; `dt` is the phase step per
// sample and must stay below 0.5 or the two zones overlap. The correction is -1 at phase 0 and
// nears 1 just before the wrap, so SawSample passes through 0 there instead of leaping from 1 to
// -1.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double HalfCosineRise(double x) {
    return 0.5 - 0.5 * std::cos(PI * std::clamp(x, 0.0, 1.0));
}

}  // namespace

namespace {

constexpr std::size_t SINE_TABLE_SIZE = 4096;

const std::vector<float>& SineTable() {
    static const std::vector<float> table = [] {
        // The extra last entry lets SineOfCycles read index + 1 even in the final segment.
        std::vector<float> t(SINE_TABLE_SIZE + 1);
        for (std::size_t i = 0; i <= SINE_TABLE_SIZE; ++i) {
            t[i] = static_cast<float>(std::sin(TWO_PI * static_cast<double>(i) / SINE_TABLE_SIZE));
        }
        return t;
    }();
    return table;
}

}  // namespace

float SineOfCycles(double cycles) {
    const std::vector<float>& table = SineTable();
    const double position = cycles * SINE_TABLE_SIZE;
    // The cap keeps the lookup inside the table if `cycles` reaches 1: index 4095 with fraction 1
    // reads the last entry. A negative value has no such guard.
    const auto index = std::min(static_cast<std::size_t>(position), SINE_TABLE_SIZE - 1);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

float SawSample(double phase, double increment) {
    return static_cast<float>(2 * phase - 1 - PolyBlep(phase, increment));
}

float Envelope::At(double t) const {
    if (t < 0) return 0;
    double level;
    if (t < attack) {
        level = HalfCosineRise(t / attack);
    } else {
        // Starts from 1 when the attack ends; with sustain 0, one `decay` later it is at about
        // 0.37.
        level = sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
    }
    if (release >= 0 && t >= release) {
        // Fade from the level reached at the release, so the fade has no step.
        const double atRelease =
            release < attack ? HalfCosineRise(release / attack)
                             : sustain + (1 - sustain) * std::exp(-(release - attack) / decay);
        // The minimum lets the decay go on during the fade, and holds back an attack that was
        // still rising at the release. With {0.002, 0.05, 0, 0.14, 0.02}, t = 0.15 gives about
        // 0.052 × 0.5 = 0.026.
        level = std::min(level, atRelease) * (1 - HalfCosineRise((t - release) / releaseTime));
    }
    return static_cast<float>(level);
}

float Hump(double t, double length, double peak) {
    if (t <= 0 || t >= length) return 0;
    // The clamp keeps both slopes longer than zero, so neither division below is by zero.
    const double top = std::clamp(peak, 0.01, 0.99) * length;
    return static_cast<float>(t < top ? HalfCosineRise(t / top)
                                      : 1 - HalfCosineRise((t - top) / (length - top)));
}

void Svf::Set(double cutoffHz, double q) {
    // The tangent below grows without bound toward half the sample rate, so the cutoff stops at
    // 0.45 of it.
    const double cutoff = std::clamp(cutoffHz, 10.0, SAMPLE_RATE * 0.45);
    const double g = std::tan(PI * cutoff / SAMPLE_RATE);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

// ic1_ and ic2_ are the memories of the two integrators. Low, high and k_ times band add up to the
// input; band itself is not scaled by k_, so its gain at the cutoff is q.
Svf::Outputs Svf::Process(float x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
}

void OnePole::Set(double cutoffHz) {
    a_ = 1.0 - std::exp(-TWO_PI * std::clamp(cutoffHz, 1.0, SAMPLE_RATE * 0.45) / SAMPLE_RATE);
}

// Closes the fraction a_ of the gap to the input. High calls this too and moves the same state, so
// use one of the two per sample.
float OnePole::Low(float x) {
    y_ += a_ * (x - y_);
    return static_cast<float>(y_);
}

namespace {

// Delays in frames, so their times change with the sample rate. The unequal lengths keep the
// echoes from falling together.
constexpr int COMB_LENGTHS[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int ALLPASS_LENGTHS[] = {556, 441, 341, 225};
// Lengthens each delay of the second side, 1116 to 1139 for instance, so one mono input gives two
// different sides.
constexpr int STEREO_SPREAD = 23;

}  // namespace

// The feedback must stay below 1 or the tail grows: room 0.3 gives 0.784 and room 1 gives 0.98.
Reverb::Reverb(double roomSize, double damping, double width)
    : feedback_(static_cast<float>(0.7 + 0.28 * roomSize)),
      damping_(static_cast<float>(damping * 0.4)),
      width_(static_cast<float>(width)) {
    for (int side = 0; side < 2; ++side) {
        for (const int length : COMB_LENGTHS) {
            combs_[side].push_back({std::vector<float>(
                static_cast<std::size_t>(length + side * STEREO_SPREAD), 0.0f)});
        }
        for (const int length : ALLPASS_LENGTHS) {
            allpasses_[side].push_back({std::vector<float>(
                static_cast<std::size_t>(length + side * STEREO_SPREAD), 0.0f)});
        }
    }
}

float Reverb::RunComb(Comb& c, float x) {
    const float y = c.buffer[c.index];
    // Low-passes what is fed back, so high tones die sooner than low ones.
    c.store = y * (1 - damping_) + c.store * damping_;
    c.buffer[c.index] = x + c.store * feedback_;
    if (++c.index == c.buffer.size()) c.index = 0;
    return y;
}

float Reverb::RunAllpass(Allpass& a, float x) {
    const float buffered = a.buffer[a.index];
    a.buffer[a.index] = x + buffered * 0.5f;
    if (++a.index == a.buffer.size()) a.index = 0;
    return buffered - x;
}

void Reverb::Process(const Stereo& dry, Stereo& out, float wet) {
    const float wet1 = wet * (width_ / 2 + 0.5f);
    const float wet2 = wet * ((1 - width_) / 2);
    for (std::size_t i = 0; i < dry.frames() && i < out.frames(); ++i) {
        // Both inputs are read before `out` is written, so `dry` and `out` may be the same buffer.
        // The small factor makes up for eight combs adding up with strong feedback.
        const float input = (dry.left[i] + dry.right[i]) * 0.015f;
        float side[2] = {0, 0};
        for (int s = 0; s < 2; ++s) {
            for (Comb& c : combs_[s]) side[s] += RunComb(c, input);
            for (Allpass& a : allpasses_[s]) side[s] = RunAllpass(a, side[s]);
        }
        out.left[i] += side[0] * wet1 + side[1] * wet2;
        out.right[i] += side[1] * wet1 + side[0] * wet2;
    }
}

double ShortTermLoudness(const std::vector<float>& left, const std::vector<float>& right) {
    const std::size_t window = Frames(0.05);
    const std::size_t frames = std::min(left.size(), right.size());
    double sum = 0;
    double loudest = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        // A running sum: the new frame enters and the one leaving the window is taken off, so the
        // cost does not depend on the window's length.
        sum += static_cast<double>(left[i]) * left[i] + static_cast<double>(right[i]) * right[i];
        if (i >= window) {
            const std::size_t j = i - window;
            sum -=
                static_cast<double>(left[j]) * left[j] + static_cast<double>(right[j]) * right[j];
        }
        loudest = std::max(loudest, sum);
    }
    // Divides by both channels' samples in a window, or in the whole sound if shorter. A steady
    // 0.5 on both sides gives 0.5, and an empty sound 0.
    return std::sqrt(
        std::max(0.0, loudest) /
        (2.0 * static_cast<double>(std::min(window, std::max<std::size_t>(frames, 1)))));
}

PcmClip ToPcm(const Stereo& sound, double loudness, bool fadeEdges) {
    const std::size_t frames = sound.frames();
    Stereo shaped = sound;
    if (fadeEdges) {
        // The closing fade is 15% of the length within its limits: 30 ms for a 0.2 s sound, 60 ms
        // from 0.4 s on.
        const std::size_t in = std::min(frames, Frames(0.002));
        // Long sounds fade over up to 60 ms, so a ringing tail ends softly rather than cut.
        const std::size_t out =
            std::min(frames, Frames(std::clamp(0.15 * frames / SAMPLE_RATE, 0.008, 0.06)));
        for (std::size_t i = 0; i < in; ++i) {
            const auto g = static_cast<float>(HalfCosineRise(static_cast<double>(i) / in));
            shaped.left[i] *= g;
            shaped.right[i] *= g;
        }
        for (std::size_t i = 0; i < out; ++i) {
            const auto g = static_cast<float>(HalfCosineRise(static_cast<double>(i) / out));
            shaped.left[frames - 1 - i] *= g;
            shaped.right[frames - 1 - i] *= g;
        }
    }
    // Peak and loudness are measured after the fades, so the gain fits what is really written.
    double largest = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        largest = std::max({largest, static_cast<double>(std::abs(shaped.left[i])),
                            static_cast<double>(std::abs(shaped.right[i]))});
    }
    const double measured = ShortTermLoudness(shaped.left, shaped.right);
    // With loudness 0.2, measured 0.1 and largest 0.6, the gain is 1.485 for the peak's sake, not
    // 2. Silence gets 0, which avoids dividing by zero.
    const double gain =
        largest > 0 && measured > 0 ? std::min(loudness / measured, PEAK_LIMIT / largest) : 0;
    PcmClip clip;
    clip.samples.resize(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        // The peak limit keeps values within about ±29195, so the 16-bit cast cannot overflow.
        // Left goes to even places, right to odd.
        clip.samples[2 * i] =
            static_cast<std::int16_t>(std::lround(shaped.left[i] * gain * 32767.0));
        clip.samples[2 * i + 1] =
            static_cast<std::int16_t>(std::lround(shaped.right[i] * gain * 32767.0));
    }
    return clip;
}

}  // namespace vexlo::synth
