// A recorded clip as the mixer takes it: 16-bit samples, interleaved channels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vexlo {

inline constexpr int CLIP_SAMPLE_RATE = 44100;

struct PcmClip {
    int sampleRate = CLIP_SAMPLE_RATE;
    int channels = 2;
    std::vector<std::int16_t> samples;  // frame after frame, left then right

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double seconds() const { return static_cast<double>(frames()) / sampleRate; }
};

struct ClipLevels {
    double peak = 0;  // largest |sample|, 1 = full scale
    double rms = 0;   // over all samples, 1 = full scale
};

ClipLevels MeasureLevels(const PcmClip& clip);
double ToDecibels(double level);

// The clip as a RIFF WAVE file (PCM, 16-bit little-endian).
std::vector<std::uint8_t> EncodeWav(const PcmClip& clip);

}  // namespace vexlo
