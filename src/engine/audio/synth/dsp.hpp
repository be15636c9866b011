// Small sound-making parts the clips are built from: buffers, noise, oscillators, envelopes,
// filters and a reverb. Everything is plain arithmetic, so the same code gives the same samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/synth/pcm_clip.hpp"

namespace vexlo::synth {

inline constexpr double SAMPLE_RATE = CLIP_SAMPLE_RATE;
inline constexpr double PI = 3.14159265358979323846;
inline constexpr double TWO_PI = 2 * PI;

std::size_t Frames(double seconds);
double MidiToHz(double note);

struct Stereo {
    explicit Stereo(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t frames() const { return left.size(); }
    // Adds a mono sound at frame `at`, cut at the end of the buffer.
    void Add(std::size_t at, const std::vector<float>& mono, float gainLeft, float gainRight);
    void Add(std::size_t at, const Stereo& other, float gain);

    std::vector<float> left;
    std::vector<float> right;
};

// Left and right gains for a position from -1 (left) to 1 (right) at constant power.
struct Pan {
    explicit Pan(float position);
    float left;
    float right;
};

class Random final {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    double Uniform();  // [0, 1)
    float Signed() { return static_cast<float>(Uniform() * 2 - 1); }
    double Between(double low, double high) { return low + (high - low) * Uniform(); }

  private:
    std::uint64_t state_;
};

// sin(2π × `cycles`) from a table, for `cycles` in [0, 1): close to 1e-6 and much faster.
float SineOfCycles(double cycles);

// Band-limited sawtooth (PolyBLEP); `phase` in [0, 1).
float SawSample(double phase, double increment);

// Rises over `attack` along a half cosine, then falls as exp(-t / decay) toward `sustain`; from
// `release` on (if positive) it fades to 0 over `releaseTime` along a half cosine.
struct Envelope {
    double attack = 0.005;
    double decay = 0.2;
    double sustain = 0;
    double release = -1;
    double releaseTime = 0.05;
    float At(double t) const;
    double End() const { return release >= 0 ? release + releaseTime : -1; }
};

// A smooth 0 -> 1 -> 0 hump over [0, length], peaking at `peak` (a fraction of the length).
float Hump(double t, double length, double peak);

// Zavalishin's state-variable filter; the cutoff may change on every sample.
class Svf final {
  public:
    struct Outputs {
        float low;
        float band;
        float high;
    };
    void Set(double cutoffHz, double q);
    Outputs Process(float x);

  private:
    double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
    double ic1_ = 0, ic2_ = 0;
};

class OnePole final {
  public:
    void Set(double cutoffHz);
    float Low(float x);
    float High(float x) { return x - Low(x); }

  private:
    double a_ = 1;
    double y_ = 0;
};

// A stereo room (parallel combs into allpasses, the classic "Freeverb" layout).
class Reverb final {
  public:
    Reverb(double roomSize, double damping, double width);
    // Adds the reverberated `dry` to `out` at `wet` level.
    void Process(const Stereo& dry, Stereo& out, float wet);

  private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> buffer;
        std::size_t index = 0;
    };
    float RunComb(Comb& c, float x);
    static float RunAllpass(Allpass& a, float x);

    std::vector<Comb> combs_[2];
    std::vector<Allpass> allpasses_[2];
    float feedback_;
    float damping_;
    float width_;
};

// How loud the sound gets: the largest RMS over 50 ms windows (both channels), 1 = full scale.
double ShortTermLoudness(const std::vector<float>& left, const std::vector<float>& right);

// The loudest a clip's sample may be: -1 dBFS.
inline constexpr double PEAK_LIMIT = 0.891;

// Scales the sound to `loudness` (as ShortTermLoudness measures it), or less where that would
// take a sample past PEAK_LIMIT, and makes 16-bit samples. With `fadeEdges` the first 2 ms fade
// in and the last 8 to 60 ms fade out, so the clip starts and ends at silence; loops keep their
// edges.
PcmClip ToPcm(const Stereo& sound, double loudness, bool fadeEdges);

}  // namespace vexlo::synth
