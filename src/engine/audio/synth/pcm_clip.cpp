/*
 * Measures 16-bit clips and packs them as WAV bytes. Levels are fractions of full scale, which
 * ToDecibels turns into decibels; EncodeWav builds its header and samples from the two small byte
 * writers.
 */
#include "engine/audio/synth/pcm_clip.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vexlo {

ClipLevels MeasureLevels(const PcmClip& clip) {
    ClipLevels levels;
    // An empty clip keeps zero levels, which also avoids dividing by a count of zero.
    if (clip.samples.empty()) return levels;
    double sum = 0;
    int peak = 0;
    for (const std::int16_t s : clip.samples) {
        // Widened to int first, since 32768, the magnitude of the lowest sample, doesn't fit in 16
        // bits.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        sum += static_cast<double>(s) * s;
    }
    levels.peak = peak / 32768.0;
    levels.rms = std::sqrt(sum / static_cast<double>(clip.samples.size())) / 32768.0;
    return levels;
}

double ToDecibels(double level) {
    // Half of full scale gives about -6 dB; silence gives minus infinity.
    return level > 0 ? 20.0 * std::log10(level) : -std::numeric_limits<double>::infinity();
}

namespace {

// Lowest byte first: 44100 (0xAC44) in two bytes becomes 44 AC.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const PcmClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(clip.channels);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the samples.
    Put(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2);  // integer PCM
    Put(out, channels, 2);
    Put(out, rate, 4);
    Put(out, rate * channels * 2, 4);
    Put(out, channels * 2, 2);
    Put(out, 16, 2);
    PutTag(out, "data");
    Put(out, dataBytes, 4);
    for (const std::int16_t s : clip.samples) Put(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

}  // namespace vexlo
