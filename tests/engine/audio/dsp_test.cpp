/*
 * Checks envelope levels, the table-driven sine and the bytes of an encoded WAV. The envelope and
 * sine tests sample their functions densely and keep the worst value, so a bad spot among the
 * samples shows up in one final comparison. The WAV test encodes four samples and reads the header
 * back at fixed byte offsets.
 */
#include "engine/audio/synth/dsp.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/audio/synth/pcm_clip.hpp"

namespace vexlo {
namespace {

TEST(Envelope, RisesAndReleasesWithoutAStep) {
    // A step in an envelope is a click; a release mid-attack or mid-decay must start where the
    // level is.
    const synth::Envelope shapes[] = {
        {0.01, 0.2, 0, 0.5, 0.05},
        {0.01, 0.2, 0.6, 0.005, 0.05},  // released during the attack
        {0.6, 1e9, 1, 0.3, 1.1},
        {0, 0.05, 0, 0.1, 0.01},
    };
    for (const synth::Envelope& e : shapes) {
        const double dt = 1.0 / synth::SAMPLE_RATE;
        float previous = e.At(0);
        float largestStep = 0;
        // Runs 0.01 s past the end so that a drop to zero there is measured as a step too.
        for (double t = dt; t < e.End() + 0.01; t += dt) {
            largestStep = std::max(largestStep, std::abs(e.At(t) - previous));
            previous = e.At(t);
        }
        EXPECT_EQ(e.At(e.End() + 0.001), 0.0f);
        EXPECT_LT(largestStep, 0.01f);
    }
}

TEST(Synthesis, SineTableFollowsTheSine) {
    float worst = 0;
    for (int i = 0; i < 10000; ++i) {
        const double cycles = i / 10000.0;
        worst = std::max(worst, std::abs(synth::SineOfCycles(cycles) -
                                         static_cast<float>(std::sin(synth::TWO_PI * cycles))));
    }
    EXPECT_LT(worst, 2e-6f);
}

TEST(EncodeWav, WritesAPlainPcmHeaderAndLittleEndianSamples) {
    PcmClip clip;
    clip.samples = {0, -1, 32767, -32768};
    const std::vector<std::uint8_t> wav = EncodeWav(clip);
    // Fatal on a mismatch, because the reads below index bytes up to 51.
    ASSERT_EQ(wav.size(), 44u + 8u);
    auto u32 = [&](std::size_t at) {
        // The top byte is cast before its shift: 0x80 or more moved up by 24 would reach the sign
        // bit of int.
        return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 |
               static_cast<std::uint32_t>(wav[at + 3]) << 24;
    };
    auto u16 = [&](std::size_t at) { return wav[at] | wav[at + 1] << 8; };
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    // The RIFF size leaves out the first 8 bytes: 52 - 8 = 44.
    EXPECT_EQ(u32(4), 36u + 8u);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(u16(20), 1);       // PCM
    EXPECT_EQ(u16(22), 2);       // channels
    EXPECT_EQ(u32(24), 44100u);  // frames per second
    EXPECT_EQ(u32(28), 44100u * 4);
    EXPECT_EQ(u16(32), 4);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(u32(40), 8u);
    // Low byte first: 32767 is 0x7fff, stored as ff 7f, and -32768 is 0x8000, stored as 00 80.
    const std::uint8_t samples[] = {0x00, 0x00, 0xff, 0xff, 0xff, 0x7f, 0x00, 0x80};
    EXPECT_EQ(std::memcmp(wav.data() + 44, samples, 8), 0);
}

}  // namespace
}  // namespace vexlo
