/*
 * Renders the game's two endless tracks, a tune with accompaniment and a bed of surf, from note
 * tables and seeded noise. Each track hands SeamlessLoop a cycle that lays its sounds into a
 * buffer longer than the loop; a finishing pass then works on the whole buffer, and what lies past
 * the loop's end is added onto its opening. The tune comes from one table and the pads, bass and
 * arpeggio from a chord table, both in four-beat bars. Seeds start at fixed numbers and count up
 * in drawing order, so inserting a noise voice changes the noise of those after it.
 */
#include "engine/audio/synth/music.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/audio/synth/voices.hpp"

namespace vexlo::synth {

namespace {

// Renders one cycle, with `tail` seconds for what rings on past its end, through `finish`, and
// folds the tail back onto the start: what the loop sounds like when it has been playing for a
// while, so its end runs seamlessly into its start. Needs `cycle` and `finish` to act alike at
// any time (no state carried from one note to the next).
Stereo SeamlessLoop(std::size_t loopFrames, double tail, const std::function<void(Stereo&)>& cycle,
                    const std::function<void(Stereo&)>& finish) {
    // The tail is capped at one loop length, because the fold below wraps around only once.
    Stereo once(loopFrames + std::min(loopFrames, Frames(tail)));
    cycle(once);
    finish(once);
    Stereo loop(loopFrames);
    for (std::size_t i = 0; i < loopFrames; ++i) {
        const bool folded = loopFrames + i < once.frames();
        loop.left[i] = once.left[i] + (folded ? once.left[loopFrames + i] : 0.0f);
        loop.right[i] = once.right[i] + (folded ? once.right[loopFrames + i] : 0.0f);
    }
    return loop;
}

// A triad: the root, the note 3 (minor) or 4 (major) semitones above it, and the fifth at 7.
struct Chord {
    int root;  // pitch class, C = 0
    bool minor;
};

constexpr int F = 5, G = 7, A = 9, BB = 10, C = 0, D = 2;

// One chord per bar, lined up by index with the bars of Melody(), so a change of harmony here has
// to suit the tune in the same bar.
constexpr Chord CHORDS[THEME_BARS] = {
    {F, false},  {D, true},   {BB, false}, {C, false},  //
    {F, false},  {A, true},   {BB, false}, {C, false},  //
    {D, true},   {BB, false}, {F, false},  {C, false},  //
    {BB, false}, {G, true},   {C, false},  {C, false},
};

struct Note {
    double beat;  // from the start of the loop
    double beats;
    int midi;
    float velocity;
};

// The tune, bar by bar, on the F major pentatonic scale (F G A C D).
std::vector<Note> Melody() {
    // Beats here count from the start of the bar, unlike Note, which counts from the start of the
    // loop.
    struct BarNote {
        double beat, beats;
        int midi;
    };
    const std::vector<std::vector<BarNote>> bars = {
        {{0, 1, 69}, {1, 1, 72}, {2, 1.5, 74}, {3.5, 0.5, 72}},
        {{0, 2, 69}, {2, 1, 65}, {3, 1, 67}},
        {{0, 1, 65}, {1, 1, 74}, {2, 1, 72}, {3, 1, 69}},
        {{0, 3, 67}},
        {{0, 1, 69}, {1, 1, 72}, {2, 1.5, 77}, {3.5, 0.5, 74}},
        {{0, 2, 72}, {2, 1, 69}, {3, 1, 72}},
        {{0, 1.5, 74}, {1.5, 0.5, 72}, {2, 1, 69}, {3, 1, 65}},
        {{0, 2, 67}, {2, 0.5, 69}, {2.5, 1.5, 67}},
        {{0, 1, 74}, {1, 1, 77}, {2, 1, 74}, {3, 1, 72}},
        {{0, 1.5, 74}, {1.5, 0.5, 72}, {2, 2, 69}},
        {{0, 1, 72}, {1, 1, 69}, {2, 1, 65}, {3, 1, 69}},
        {{0, 3, 67}, {3, 1, 72}},
        {{0, 1, 74}, {1, 1, 77}, {2, 1.5, 79}, {3.5, 0.5, 77}},
        {{0, 2, 74}, {2, 1, 72}, {3, 1, 69}},
        {{0, 1, 67}, {1, 1, 69}, {2, 2, 72}},
        {{0, 1, 72}, {1, 1, 69}, {2, 2, 67}},
    };
    std::vector<Note> notes;
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        for (const BarNote& n : bars[bar]) {
            // Downbeats a touch stronger than the notes between them.
            const float velocity = n.beat == 0 ? 0.95f : (n.beat == 2 ? 0.85f : 0.75f);
            // Turns the bar's own beat into a loop beat: the note at beat 2 of bar 4 lands on 4 *
            // 4 + 2 = 18.
            notes.push_back({4.0 * static_cast<double>(bar) + n.beat, n.beats, n.midi, velocity});
        }
    }
    return notes;
}

// The chord's notes placed between G3 and F#4, so that neighbouring chords move little.
std::vector<int> PadVoicing(const Chord& chord) {
    std::vector<int> notes;
    for (const int step : {0, chord.minor ? 3 : 4, 7}) {
        const int pitchClass = (chord.root + step) % 12;
        // Starts in 48..59 and lifts anything under 55 by an octave, giving 55..66. The notes need
        // not come out in rising order: D minor (2, 5, 9) becomes 62, 65, 57.
        int midi = 48 + pitchClass;
        while (midi < 55) midi += 12;
        notes.push_back(midi);
    }
    return notes;
}

// Places a pitch class in 38..49: D stays at 38, while C would be 36 and moves up to 48.
int BassNote(int pitchClass) {
    int midi = 36 + pitchClass;
    while (midi < 38) midi += 12;
    return midi;
}

// A soft electric-piano note: one sine bending another, mellowing as it rings.
Mono PianoNote(double frequency, double held, float velocity) {
    const double release = 0.35;
    const double seconds = held + release;
    // The envelope covers the held time and the release, the same span as the buffer, so the note
    // has faded when its samples run out.
    const Envelope envelope{0.006, 1.2, 0, held, release};
    Mono out(Frames(seconds), 0.0f);
    const std::vector<double> levels =
        Curve(out.size(), [&](double t) { return envelope.At(t) * velocity; });
    // Depth of the bend in radians, from 1.15 down towards 0.15 times velocity. A softer note is
    // therefore duller as well as quieter.
    const std::vector<double> indices =
        Curve(out.size(), [&](double t) { return (1.0 * std::exp(-t / 0.25) + 0.15) * velocity; });
    const std::vector<double> bells =
        Curve(out.size(), [](double t) { return 0.08 * std::exp(-t / 0.08); });
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Phases count in cycles, so the depth in radians is divided by TWO_PI before it shifts
        // the phase.
        double bent = phase + indices[i] / TWO_PI * SineOfCycles(phase);
        bent -= std::floor(bent);
        // A faint partial two octaves up that dies within a fraction of a second, for the strike
        // of the note. It follows velocity through `levels`.
        double fourth = 4 * phase;
        fourth -= std::floor(fourth);
        const double y = SineOfCycles(bent) + bells[i] * SineOfCycles(fourth);
        out[i] = static_cast<float>(y * levels[i]);
        phase += frequency / SAMPLE_RATE;
        phase -= std::floor(phase);
    }
    return out;
}

// A warm pad note: two slightly detuned saws under a gentle low-pass.
Stereo PadNote(double frequency, double held, double cutoff) {
    const double release = 1.1;
    const Envelope envelope{0.6, 1e9, 1, held, release};
    Stereo out(Frames(held + release));
    const std::vector<double> levels =
        Curve(out.frames(), [&](double t) { return envelope.At(t); });
    // A filter carries state from sample to sample, so each saw needs its own.
    Svf filters[2];
    for (Svf& f : filters) f.Set(cutoff, 0.6);
    // Different starting phases keep the two saws from beginning as one identical wave.
    double phases[2] = {0.0, 0.37};
    // Seven cents down and up (1200 to the octave): at 440 Hz about 438.2 and 441.8. One saw goes
    // to each channel, so the detuning is heard as width.
    const double detune[2] = {std::pow(2.0, -7.0 / 1200), std::pow(2.0, 7.0 / 1200)};
    for (std::size_t i = 0; i < out.frames(); ++i) {
        const double level = levels[i];
        for (int v = 0; v < 2; ++v) {
            const double increment = frequency * detune[v] / SAMPLE_RATE;
            const float y = filters[v].Process(SawSample(phases[v], increment)).low;
            (v == 0 ? out.left : out.right)[i] = static_cast<float>(y * level);
            phases[v] += increment;
            phases[v] -= std::floor(phases[v]);
        }
    }
    return out;
}

}  // namespace

double ThemeLoopSeconds() {
    // 16 bars * 4 beats * 60 / 84 is about 45.71 seconds.
    return THEME_BARS * 4 * 60.0 / THEME_BEATS_PER_MINUTE;
}

// Mixes the theme in layers: the tune, then bar by bar the pad chord and two bass notes, with
// bells and shaker from the ninth bar on. Positions are given in beats and turned into frames by
// `at`; sounds that outlast the last bar run into the tail for SeamlessLoop to fold back.
Stereo MainThemeLoop() {
    const double beat = 60.0 / THEME_BEATS_PER_MINUTE;
    const std::vector<Note> melody = Melody();
    auto cycle = [&](Stereo& out) {
        auto at = [&](double beats) { return Frames(beats * beat); };
        int seed = 100;
        for (const Note& n : melody) {
            const Pan pan(0.1f);
            out.Add(at(n.beat), PianoNote(MidiToHz(n.midi), n.beats * beat, n.velocity),
                    0.42f * pan.left, 0.42f * pan.right);
        }
        for (int bar = 0; bar < THEME_BARS; ++bar) {
            const Chord& chord = CHORDS[bar];
            const double barBeat = 4.0 * bar;
            // The pad's brightness makes exactly one swing per loop: 900 Hz in bar 0, 1250 in bar
            // 4, 550 in bar 12, and back to 900 where bar 0 follows again, so the seam has no
            // jump.
            const double cutoff = 900 + 350 * std::sin(TWO_PI * bar / THEME_BARS);
            for (const int midi : PadVoicing(chord)) {
                // Held for the full bar, with the release sounding under the next chord's slow
                // attack, so the chords melt into each other.
                out.Add(at(barBeat), PadNote(MidiToHz(midi), 4 * beat, cutoff), 0.075f);
            }
            // Bass: the root on the downbeat, the fifth on the third beat.
            const int root = BassNote(chord.root);
            const Pan bassPan(-0.1f);
            Mono low =
                Pluck(MidiToHz(root), 2 * beat, 0.35, 0.996, static_cast<std::uint64_t>(++seed));
            Lowpass(low, 900);
            out.Add(at(barBeat), low, 0.5f * bassPan.left, 0.5f * bassPan.right);
            // Takes the fifth above unless it would pass 50, else the same note an octave lower: F
            // at 41 gives 48, A at 45 gives 40 rather than 52.
            const int fifth = root + 7 > 50 ? root - 5 : root + 7;
            Mono high =
                Pluck(MidiToHz(fifth), 1.7 * beat, 0.3, 0.995, static_cast<std::uint64_t>(++seed));
            Lowpass(high, 900);
            out.Add(at(barBeat + 2), high, 0.38f * bassPan.left, 0.38f * bassPan.right);

            if (bar < 8) continue;
            // The second half adds a music-box arpeggio and a soft shaker.
            const int arpSteps[] = {0, chord.minor ? 3 : 4, 7, 12, 7, chord.minor ? 3 : 4, 12, 7};
            for (int i = 0; i < 8; ++i) {
                const Pan arpPan(i % 2 == 0 ? -0.35f : 0.35f);
                // The remainder folds a step of 12 back onto the root, so the octave is added
                // again afterwards. For F major the steps 0, 4, 7, 12 give 77, 81, 72, 89: the
                // fifth wraps below the root.
                const int midi =
                    72 + (chord.root + arpSteps[i]) % 12 + (arpSteps[i] >= 12 ? 12 : 0);
                out.Add(at(barBeat + 0.5 * i), Bell(MidiToHz(midi), 0.5, 0.12), 0.07f * arpPan.left,
                        0.07f * arpPan.right);
            }
            for (int i = 0; i < 4; ++i) {
                // Falls on the off-beats, halfway between the beats of the bar, with a new seed
                // for each stroke so they don't sound stamped from one sample.
                const Mono shaker = Noise(
                    0.05, static_cast<std::uint64_t>(++seed), Band::High, 0.7,
                    [](double) { return 7000; },
                    [](double t) {
                        return Envelope{0.004, 0.012, 0, 0.04, 0.01}.At(t);
                    });
                out.Add(at(barBeat + 0.5 + i), shaker, 0.05f, 0.04f);
            }
        }
    };
    auto finish = [](Stereo& sound) {
        Reverb reverb(0.75, 0.45, 1.0);
        // The reverb reads this copy while it writes to `sound`. It runs before the fold, so the
        // echo of the last bar also reaches the start of the loop.
        const Stereo dry = sound;
        reverb.Process(dry, sound, 0.9f);
    };
    return SeamlessLoop(Frames(ThemeLoopSeconds()), 8, cycle, finish);
}

// Layers four breakers over a constant hush. Each side of the stereo picture gets noise from its
// own seed, which makes the surf wide instead of a single point.
Stereo WavesLoop() {
    struct Wave {
        double at, length, peak;
        float level, pan;
    };
    // Four breakers of different strength, and a steady hush below them made of overlapping
    // swells that add up to an even level.
    const Wave breakers[] = {
        {0.0, 9.0, 0.32, 1.0f, -0.3f},
        {5.8, 8.5, 0.3, 0.7f, 0.35f},
        {11.5, 9.5, 0.33, 0.9f, -0.1f},
        {17.6, 8.0, 0.3, 0.65f, 0.25f},
    };
    auto cycle = [&](Stereo& out) {
        std::uint64_t seed = 500;
        for (const Wave& w : breakers) {
            for (int side = 0; side < 2; ++side) {
                // One hump drives both cutoff and level, so a wave brightens as it swells and
                // darkens as it draws back.
                const Mono body = Noise(
                    w.length, ++seed, Band::Low, 0.6,
                    [&](double t) { return 180 + 1300 * std::pow(Hump(t, w.length, w.peak), 1.5); },
                    [&](double t) { return Hump(t, w.length, w.peak); });
                // Foam: a hiss that lingers after the crest.
                const Mono foam = Noise(
                    w.length, ++seed, Band::Pass, 0.5, [](double) { return 2800; },
                    [&](double t) { return 0.22 * std::pow(Hump(t, w.length, w.peak + 0.15), 2); });
                // Each side's noise is panned 0.4 outwards from the wave's place and only its own
                // channel is kept: a wave at -0.3 uses the left gain at -0.7 and the right gain at
                // 0.1.
                const Pan pan(w.pan + (side == 0 ? -0.4f : 0.4f));
                const float gain = w.level * (side == 0 ? pan.left : pan.right);
                std::vector<float>& channel = side == 0 ? out.left : out.right;
                // The last breaker runs from 17.6 to 25.6 s, past the 24 s loop and into the tail;
                // the check on the channel size guards the buffer's end.
                for (std::size_t i = 0; i < body.size() && Frames(w.at) + i < channel.size(); ++i) {
                    channel[Frames(w.at) + i] += (body[i] + foam[i]) * gain;
                }
            }
        }
        // Swells of 12 s start at 0, 6, 12 and 18 s, so two overlap at any moment. The last ends
        // at 30 s, and its final 6 s fold onto the opening, where the first swell is still rising
        // alone.
        for (int i = 0; i < 4; ++i) {
            for (int side = 0; side < 2; ++side) {
                const double length = WAVES_LOOP_SECONDS / 2;
                const Mono hush = Noise(
                    length, ++seed, Band::Low, 0.5, [](double) { return 420; },
                    [&](double t) { return 0.45 * Hump(t, length, 0.5); });
                std::vector<float>& channel = side == 0 ? out.left : out.right;
                const std::size_t at = Frames(i * WAVES_LOOP_SECONDS / 4);
                for (std::size_t k = 0; k < hush.size() && at + k < channel.size(); ++k)
                    channel[at + k] += hush[k];
            }
        }
    };
    // The 12 s tail has room for the 6 s that the last swell runs over. No reverb is added, so the
    // finishing pass does nothing.
    return SeamlessLoop(Frames(WAVES_LOOP_SECONDS), WAVES_LOOP_SECONDS / 2, cycle, [](Stereo&) {});
}

}  // namespace vexlo::synth
