/*
 * Synthesises the whole set of sound clips once and measures the samples: length, peak, loudness,
 * silence at the ends, loop seams, repeatability and rough pitch. The tests share one cached map
 * of clips and read it through small helpers that treat the samples as interleaved stereo.
 * Expected loudness comes from each clip's recipe, while the allowed lengths stand in a table
 * here, so a new clip needs a row in that table.
 */
#include "engine/audio/synth/sound_bank.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/audio/synth/dsp.hpp"

namespace vexlo {
namespace {

// Synthesising every clip takes about a second; each test process does it once.
const std::map<SoundClip, PcmClip>& AllClips() {
    // Built by the first call and kept until the process ends, so references to its clips stay
    // valid across tests.
    static const std::map<SoundClip, PcmClip> clips = [] {
        std::map<SoundClip, PcmClip> made;
        for (const SoundClip clip : ALL_SOUND_CLIPS) made.emplace(clip, SynthesizeClip(clip));
        return made;
    }();
    return clips;
}

// An FNV-1a style hash that takes in a whole 16-bit sample per round instead of a byte. It depends
// on the order of the samples, and its values are compared only with one another.
std::uint64_t Fnv1a(const PcmClip& clip) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const std::int16_t s : clip.samples) {
        // The cast to 16 unsigned bits keeps a negative sample from being sign-extended over the
        // upper 48 bits of the hash: -1 enters as 0xffff.
        hash = (hash ^ static_cast<std::uint16_t>(s)) * 0x100000001b3ull;
    }
    return hash;
}

// Left and right alternate, so frame 3 of channel 1 is samples[7]. The result is an int, which
// lets callers subtract two samples without overflowing 16 bits.
int Sample(const PcmClip& clip, std::size_t frame, int channel) {
    return clip.samples[frame * 2 + static_cast<std::size_t>(channel)];
}

// The step between neighbouring samples that only one in a thousand steps exceeds.
int TypicalLargestStep(const PcmClip& clip) {
    // Needs a clip of at least two frames, since with no steps there is no element to return. Only
    // the left channel is measured.
    std::vector<int> steps;
    for (std::size_t i = 1; i < clip.frames(); ++i) {
        steps.push_back(std::abs(Sample(clip, i, 0) - Sample(clip, i - 1, 0)));
    }
    // A partial sort is enough to put the right value at this index. With 44100 steps the index is
    // 44055, which leaves 44 steps at or above the result, so a few rare jumps don't set the
    // limit.
    std::nth_element(steps.begin(),
                     steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000),
                     steps.end());
    return steps[steps.size() * 999 / 1000];
}

double Loudness(const PcmClip& clip) {
    std::vector<float> left(clip.frames()), right(clip.frames());
    for (std::size_t i = 0; i < clip.frames(); ++i) {
        // Dividing by 32768 maps the 16-bit range to -1 up to just under 1.
        left[i] = static_cast<float>(Sample(clip, i, 0)) / 32768.0f;
        right[i] = static_cast<float>(Sample(clip, i, 1)) / 32768.0f;
    }
    return ToDecibels(synth::ShortTermLoudness(left, right));
}

TEST(SoundBank, ClipsHaveTheirLengthsAndStayBelowFullScale) {
    struct Length {
        SoundClip clip;
        double shortest, longest;
    };
    const Length lengths[] = {
        {SoundClip::mainTheme, 30, 60},
        {SoundClip::waveSound, 10, 60},
        {SoundClip::inWaterSound, 0.4, 1.5},
        {SoundClip::woodInWaterSound, 0.4, 1.5},
        {SoundClip::tobbleShortJumpSound, 0.1, 0.3},
        {SoundClip::tobbleLongJumpSound, 0.3, 0.6},
        {SoundClip::buttonSound, 0.03, 0.15},
        {SoundClip::levelCreationSound, 0.08, 0.3},
        {SoundClip::rewindSound, 0.03, 0.15},
        {SoundClip::teleportStartSound, 0.3, 0.8},
        {SoundClip::teleportEndSound, 0.3, 0.8},
        {SoundClip::tobbleSound, 0.2, 0.6},
        {SoundClip::turnPageSound, 0.2, 0.5},
        {SoundClip::successSound, 1, 3},
        {SoundClip::failedSound, 0.8, 2},
        {SoundClip::instructionSound, 0.05, 0.2},
        {SoundClip::levelIntroSound, 0.8, 2.5},
        {SoundClip::titleEntranceSound, 0.3, 0.7},
    };
    // Catches a clip that was added to the enum but has no row above.
    ASSERT_EQ(std::size(lengths), SOUND_CLIP_COUNT);
    for (const Length& l : lengths) {
        const PcmClip& clip = AllClips().at(l.clip);
        SCOPED_TRACE(std::string(SoundClipName(l.clip)));
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_EQ(clip.channels, 2);
        EXPECT_GE(clip.seconds(), l.shortest);
        EXPECT_LE(clip.seconds(), l.longest);
        const ClipLevels levels = MeasureLevels(clip);
        EXPECT_LT(ToDecibels(levels.peak), -1.0);
        EXPECT_NEAR(Loudness(clip), RecipeOf(l.clip).loudnessDecibels, 0.5);
    }
}

TEST(SoundBank, LoudnessKeepsTheMusicUnderTheEffects) {
    const double theme = RecipeOf(SoundClip::mainTheme).loudnessDecibels;
    const double waves = RecipeOf(SoundClip::waveSound).loudnessDecibels;
    EXPECT_LT(waves, theme);
    for (const SoundClip clip : ALL_SOUND_CLIPS) {
        const double loudness = RecipeOf(clip).loudnessDecibels;
        EXPECT_GE(loudness, -26.0) << SoundClipName(clip);
        EXPECT_LE(loudness, RecipeOf(SoundClip::successSound).loudnessDecibels)
            << SoundClipName(clip);
    }
}

TEST(SoundBank, EffectsStartAndEndInSilenceAndLoopsJoinWithoutAStep) {
    for (const SoundClip id : ALL_SOUND_CLIPS) {
        const PcmClip& clip = AllClips().at(id);
        SCOPED_TRACE(std::string(SoundClipName(id)));
        const std::size_t last = clip.frames() - 1;
        for (int channel = 0; channel < 2; ++channel) {
            // The step heard when playback wraps from the last frame to the first.
            const int seam = std::abs(Sample(clip, last, channel) - Sample(clip, 0, channel));
            if (IsLoopingClip(id)) {
                // The wrap may be no larger than steps the clip already makes elsewhere. The left
                // channel's limit serves both channels.
                EXPECT_LE(seam, TypicalLargestStep(clip));
                // A silent loop would pass the seam check trivially, so samples 0 and 1000 must
                // not both be zero.
                EXPECT_GT(
                    std::abs(Sample(clip, 0, channel)) + std::abs(Sample(clip, 1000, channel)), 0);
            } else {
                EXPECT_LE(std::abs(Sample(clip, 0, channel)), 2);
                EXPECT_LE(std::abs(Sample(clip, last, channel)), 2);
            }
        }
    }
}

TEST(SoundBank, EverySynthesisGivesTheSameSamplesAndEveryClipIsItsOwn) {
    std::set<std::uint64_t> hashes;
    for (const SoundClip clip : ALL_SOUND_CLIPS) {
        const std::uint64_t first = Fnv1a(AllClips().at(clip));
        // Compares a fresh synthesis with the cached clip, so state carried over from one run to
        // the next would show here.
        EXPECT_EQ(Fnv1a(SynthesizeClip(clip)), first) << SoundClipName(clip);
        hashes.insert(first);
    }
    // The set merges equal hashes, so two identical clips would leave it short of the full count.
    EXPECT_EQ(hashes.size(), SOUND_CLIP_COUNT);
}

// Crossings of zero per second on the left channel: a rough pitch.
double ZeroCrossingRate(const PcmClip& clip) {
    int crossings = 0;
    for (std::size_t i = 1; i < clip.frames(); ++i) {
        // Zero counts as positive: 5, 0, 5 has no crossing, while 5, -1, 5 has two.
        if ((Sample(clip, i - 1, 0) < 0) != (Sample(clip, i, 0) < 0)) ++crossings;
    }
    return crossings / clip.seconds();
}

TEST(SoundBank, TheLongHopIsLongerAndHigherThanTheShortOne) {
    const PcmClip& shortHop = AllClips().at(SoundClip::tobbleShortJumpSound);
    const PcmClip& longHop = AllClips().at(SoundClip::tobbleLongJumpSound);
    EXPECT_GT(longHop.seconds(), 1.5 * shortHop.seconds());
    // A pure tone crosses zero twice per cycle, so the rate is about double the frequency. The
    // factor cancels in this ratio.
    EXPECT_GT(ZeroCrossingRate(longHop), 1.2 * ZeroCrossingRate(shortHop));
}

}  // namespace
}  // namespace vexlo
