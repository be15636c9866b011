/*
 * Builds each sound effect as a Stereo buffer by layering short tones and noise bursts, each with
 * its own pitch curve and envelope. Most effects mix their layers in mono, filter the mix, then
 * centre it or pan it across the field; some finish in WithRoom, which lengthens them for the
 * reverb's tail. Noise and Random get fixed seeds, and no state is shared between effects, so each
 * can be changed alone. Envelopes are mostly set so that release plus release time ends at or
 * before the layer's end, which avoids a click.
 */
#include "engine/audio/synth/effects.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/voices.hpp"

namespace vexlo::synth {

namespace {

// Uses full gain on both sides, not the 0.707 that a centred Pan would give.
Stereo Centered(const Mono& mono) {
    Stereo out(mono.size());
    out.Add(0, mono, 1, 1);
    return out;
}

// The sound with a little room around it, `tail` seconds longer.
Stereo WithRoom(const Stereo& dry, double tail, double room, float wet) {
    // The silent tail is part of the reverb's input too, since Reverb::Process stops at the end of
    // its shorter buffer; without it the echoes would be cut where the dry sound ends.
    Stereo out(dry.frames() + Frames(tail));
    out.Add(0, dry, 1);
    Reverb reverb(room, 0.5, 1.0);
    // Input and output are the same buffer, which works because Process reads each frame before it
    // adds to it.
    reverb.Process(out, out, wet);
    return out;
}

// An exponential glide from `from` to `to` Hz over `time` seconds, then steady.
auto Glide(double from, double to, double time) {
    // Moves by equal ratios in equal times: from 520 to 140 Hz in 0.09 s it passes about 270 Hz
    // halfway. Both frequencies must be above zero and `time` must not be zero. The values are
    // captured by copy, so the function outlives this call.
    return [=](double t) { return from * std::pow(to / from, std::min(t, time) / time); };
}

// The pitch rises to 1.6 times its start over the whole length. The fade takes the last 10 ms, so
// `seconds` must be longer than that; a 0.05 s bubble has fallen to about 0.11 of its level when
// the fade begins.
Mono Bubble(double frequency, double seconds, double level) {
    const Envelope envelope{0.002, seconds * 0.35, 0, seconds - 0.01, 0.01};
    return Tone(seconds, Glide(frequency, frequency * 1.6, seconds),
                [&, level](double t) { return level * envelope.At(t); });
}

}  // namespace

// Layers a falling noise band for the spray, a short tone dropping from 520 to 140 Hz for the
// body, and seven small bubbles after it.
Stereo SplashEffect() {
    const double length = 0.85;
    Mono sound = Noise(length, 11, Band::Pass, 0.7, Glide(2600, 650, 0.35), [](double t) {
        return Envelope{0.004, 0.13, 0, 0.6, 0.2}.At(t) * 0.9;
    });
    AddInto(sound, 0, Tone(0.16, Glide(520, 140, 0.09), [](double t) {
                return 0.55 * Envelope{0.002, 0.05, 0, 0.14, 0.02}.At(t);
            }));
    Random random(12);
    for (int i = 0; i < 7; ++i) {
        // The latest bubble starts by 0.55 s and lasts at most 0.05 s, so all of them end within
        // the 0.85 s of noise.
        const double at = random.Between(0.12, 0.55);
        AddInto(sound, Frames(at),
                Bubble(random.Between(600, 1400), random.Between(0.03, 0.05),
                       random.Between(0.12, 0.25)));
    }
    Lowpass(sound, 7000);
    return WithRoom(Centered(sound), 0.25, 0.3, 0.25f);
}

// The parts follow a timeline: the knock at 0, the creak at 0.03 s, the fall into the water at
// 0.16 s and bubbles from 0.35 s. Moving `drop` shifts the splash's tone and noise together, but
// not the bubbles.
Stereo WoodPlopEffect() {
    const double length = 0.9;
    // The knock of the plank tipping over: a hollow body with two resonances.
    Mono sound = Noise(
        0.16, 21, Band::Pass, 9, [](double) { return 330; },
        [](double t) {
            return 2.6 * Envelope{0.002, 0.04, 0, 0.13, 0.03}.At(t);
        });
    AddInto(sound, 0,
            Noise(
                0.14, 22, Band::Pass, 7, [](double) { return 610; },
                [](double t) {
                    return 1.6 * Envelope{0.002, 0.03, 0, 0.11, 0.03}.At(t);
                }));
    // A short creak: a slowing train of clicks through the same body.
    Mono creak(Frames(0.18), 0.0f);
    double phase = 0;
    for (std::size_t i = 0; i < creak.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // The click rate falls from 38 per second to about 27 at the end, which makes five clicks
        // in 0.18 s, the first after about 27 ms.
        phase += (38 - 60 * t) / SAMPLE_RATE;
        if (phase >= 1) {
            // Subtracting 1 instead of resetting to 0 keeps the part of a cycle already run, so
            // the spacing does not drift.
            phase -= 1;
            creak[i] = 1;
        }
    }
    Svf body;
    body.Set(850, 6);
    for (std::size_t i = 0; i < creak.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // The filter turns each one-sample click into a short ring near 850 Hz, and the hump
        // swells and fades the whole train, with its peak at 0.054 s.
        creak[i] = body.Process(creak[i]).band * Hump(t, 0.18, 0.3) * 0.9f;
    }
    AddInto(sound, Frames(0.03), creak);
    // Then it drops into the water.
    const std::size_t drop = Frames(0.16);
    AddInto(sound, drop, Tone(0.3, Glide(320, 95, 0.14), [](double t) {
                return 0.8 * Envelope{0.003, 0.09, 0, 0.27, 0.03}.At(t);
            }));
    AddInto(sound, drop, Noise(0.5, 23, Band::Low, 0.7, Glide(1800, 500, 0.3), [](double t) {
                return 0.5 * Envelope{0.01, 0.14, 0, 0.4, 0.1}.At(t);
            }));
    Random random(24);
    for (int i = 0; i < 3; ++i) {
        AddInto(sound, Frames(random.Between(0.35, 0.7)),
                Bubble(random.Between(380, 700), 0.05, random.Between(0.1, 0.18)));
    }
    // Fixes the dry length at 0.9 s. The last bubble has ended by 0.75 s, so no sounding part is
    // cut.
    sound.resize(Frames(length), 0.0f);
    Lowpass(sound, 6000);
    return WithRoom(Centered(sound), 0.2, 0.3, 0.2f);
}

Stereo HopEffect(bool longHop) {
    const double length = longHop ? 0.42 : 0.2;
    const double from = longHop ? 480 : 420;
    const double to = longHop ? 1250 : 780;
    const double glide = longHop ? 0.26 : 0.12;
    // The fade starts 0.04 s before the end, so it reaches zero exactly at `length` for either
    // hop.
    const Envelope envelope{0.006, longHop ? 0.25 : 0.09, 0, length - 0.04, 0.04};
    auto frequency = [=](double t) {
        // Eases out toward the top, with a little wobble on the long hop.
        const double x = std::min(t / glide, 1.0);
        // Rises fast and then levels off: halfway through the glide it is at 0.75, so the long hop
        // has reached 1057.5 Hz before wobble. Past the glide `x` stays 1 and the pitch holds at
        // `to`.
        const double eased = 1 - (1 - x) * (1 - x);
        const double wobble = longHop ? 1 + 0.02 * std::sin(TWO_PI * 7 * t) : 1;
        return (from + (to - from) * eased) * wobble;
    };
    Mono sound = Tone(length, frequency, [&](double t) { return envelope.At(t); },
                      {{1, 1}, {2, 0.12, 0.05}, {3, 0.18}});
    Lowpass(sound, 5000);
    return Centered(sound);
}

// The tone carries the click, and the noise burst, gone after 20 ms, sharpens its start.
Stereo ButtonClickEffect() {
    Mono sound = Tone(0.08, Glide(1750, 1300, 0.03), [](double t) {
        return Envelope{0.001, 0.012, 0, 0.07, 0.01}.At(t);
    });
    AddInto(sound, 0,
            Noise(
                0.02, 31, Band::Pass, 1.5, [](double) { return 3200; },
                [](double t) {
                    return 0.9 * Envelope{0.0005, 0.003, 0, 0.015, 0.005}.At(t);
                }));
    Lowpass(sound, 6500);
    return Centered(sound);
}

Stereo InstructionTapEffect() {
    // A small wooden "tock" with a marimba-like overtone.
    Mono sound = Tone(0.13, Glide(700, 960, 0.02),
                      [](double t) {
                          return Envelope{0.0015, 0.035, 0, 0.11, 0.02}.At(t);
                      },
                      {{1, 1}, {2.76, 0.3, 0.01}, {5.4, 0.08, 0.005}});
    Lowpass(sound, 7000);
    return Centered(sound);
}

Stereo PopEffect() {
    // The level falls faster than the pitch climbs: at 60 ms, when the tone reaches 900 Hz, the
    // envelope is down to about 0.23.
    Mono sound = Tone(0.16, Glide(340, 900, 0.06),
                      [](double t) {
                          return Envelope{0.002, 0.04, 0, 0.14, 0.02}.At(t);
                      },
                      {{1, 1}, {2, 0.15, 0.02}});
    AddInto(sound, 0,
            Noise(
                0.015, 41, Band::Pass, 1, [](double) { return 2500; },
                [](double t) {
                    return 0.4 * Envelope{0.0005, 0.003, 0, 0.01, 0.005}.At(t);
                }));
    return Centered(sound);
}

// Three layers with decays of 6, 10 and 15 ms. The noise dominates the start, and after 30 ms the
// steady 620 Hz tone has the highest envelope of the three.
Stereo RewindTickEffect() {
    Mono sound = Noise(
        0.07, 51, Band::Pass, 6, [](double) { return 2400; },
        [](double t) {
            return 3.0 * Envelope{0.0005, 0.006, 0, 0.06, 0.01}.At(t);
        });
    AddInto(sound, 0, Tone(0.07, Glide(2300, 1500, 0.03), [](double t) {
                return 0.5 * Envelope{0.001, 0.01, 0, 0.06, 0.01}.At(t);
            }));
    AddInto(sound, 0,
            Tone(
                0.07, [](double) { return 620; },
                [](double t) {
                    return 0.35 * Envelope{0.001, 0.015, 0, 0.06, 0.01}.At(t);
                }));
    Lowpass(sound, 8000);
    return Centered(sound);
}

Stereo TeleportEffect(bool arriving) {
    const double length = 0.45;
    // Leaving sweeps up and swells; arriving sweeps down and fades.
    auto shape = [=](double t) {
        const double x = std::clamp(t / length, 0.0, 1.0);
        return arriving ? x : 1 - x;
    };
    auto level = [=](double t) {
        const double body = std::pow(1 - shape(t), 1.5);
        // The huge decay and sustain of 1 keep this envelope flat between attack and release. It
        // is there to round off the edges, above all when leaving, where the swell would otherwise
        // stop at its loudest.
        return body * Envelope{arriving ? 0.01 : 0.05, 1e9, 1, length - 0.06, 0.06}.At(t);
    };
    // The band runs between 400 and 5000 Hz (400 × 12.5), passing about 1414 Hz halfway. The tone
    // below runs between 500 and 2000 Hz, with a flutter between 0.2 and 1 of its level.
    Mono sound = Noise(
        length, arriving ? 62 : 61, Band::Pass, 2.2,
        [=](double t) { return 400 * std::pow(12.5, 1 - shape(t)); }, level);
    // A shimmering tone rides the sweep.
    AddInto(sound, 0,
            Tone(
                length, [=](double t) { return 500 * std::pow(4.0, 1 - shape(t)); },
                [=](double t) { return 0.16 * level(t) * (0.6 + 0.4 * std::sin(TWO_PI * 28 * t)); },
                {{1, 1}, {1.5, 0.4}}));
    // Only an arrival gets this brief falling tone at its start.
    if (arriving) {
        AddInto(sound, 0, Tone(0.06, Glide(900, 400, 0.05), [](double t) {
                    return 0.3 * Envelope{0.002, 0.02, 0, 0.05, 0.01}.At(t);
                }));
    }
    Lowpass(sound, 9000);
    Stereo stereo(sound.size());
    // Drifts across the stereo field while it sweeps.
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // Goes from -0.5 to 0.5 when arriving, left to right, and the other way when leaving.
        const Pan pan(static_cast<float>(0.5 * (shape(t) * 2 - 1)));
        stereo.left[i] = sound[i] * pan.left;
        stereo.right[i] = sound[i] * pan.right;
    }
    return WithRoom(stereo, 0.2, 0.4, 0.3f);
}

Stereo ChirpEffect() {
    // Two quick chirps, the second rising and falling, with a bird-like trill.
    Mono sound;
    // The pitch follows two straight lines, `from` to `top` and then `top` to `to`, meeting at the
    // fraction `peakAt` of the length. That fraction must lie strictly between 0 and 1, as both it
    // and its remainder are divisors.
    auto chirp = [](double length, double from, double top, double to, double peakAt) {
        const Envelope envelope{0.01, 0.5, 0, length - 0.03, 0.03};
        return Tone(
            length,
            [=](double t) {
                const double x = std::clamp(t / length, 0.0, 1.0);
                const double f = x < peakAt ? from + (top - from) * (x / peakAt)
                                            : top + (to - top) * ((x - peakAt) / (1 - peakAt));
                // The trill swings the pitch by 1.5%, about 25 Hz either way at 1700 Hz.
                return f * (1 + 0.015 * std::sin(TWO_PI * 24 * t));
            },
            [envelope](double t) { return envelope.At(t); }, {{1, 1}, {2, 0.15}});
    };
    AddInto(sound, 0, chirp(0.11, 1100, 1700, 1650, 0.8));
    // Starts 30 ms after the first chirp ends, which leaves a short gap between the two.
    AddInto(sound, Frames(0.14), chirp(0.18, 1300, 2050, 1550, 0.45));
    Lowpass(sound, 5500);
    return WithRoom(Centered(sound), 0.15, 0.2, 0.15f);
}

Stereo PageSwishEffect() {
    const double length = 0.36;
    Mono sound = Noise(
        length, 71, Band::Pass, 0.8,
        [=](double t) {
            const double x = t / length;
            // The band climbs from 2500 to 6000 Hz in the first 40% (0.144 s) and falls back to
            // 3500 Hz. The hump below peaks slightly earlier, at 0.126 s.
            return x < 0.4 ? 2500 + 3500 * (x / 0.4) : 6000 - 2500 * ((x - 0.4) / 0.6);
        },
        [=](double t) {
            return Hump(t, length, 0.35) * (0.85 + 0.15 * std::sin(TWO_PI * 40 * t));
        });
    Highpass(sound, 1200);
    Lowpass(sound, 8000);
    Lowpass(sound, 11000);
    Stereo stereo(sound.size());
    for (std::size_t i = 0; i < sound.size(); ++i) {
        // Drifts from -0.3 to 0.3, a little left to a little right, over the sound.
        const Pan pan(static_cast<float>(0.6 * (static_cast<double>(i) / sound.size()) - 0.3));
        stereo.left[i] = sound[i] * pan.left;
        stereo.right[i] = sound[i] * pan.right;
    }
    return stereo;
}

Stereo SuccessChimeEffect() {
    // A rising major arpeggio ending on a shimmering octave.
    const double notes[] = {72, 76, 79, 84};
    // Stereo::Add does not grow the buffer, so whatever runs past 1.6 s is cut; later or longer
    // notes need more room here.
    Stereo dry(Frames(1.6));
    for (int i = 0; i < 4; ++i) {
        const double last = i == 3 ? 1.0 : 0.0;
        // The four notes step from left to right: -0.3, -0.1, 0.1, 0.3.
        const Pan pan(static_cast<float>(-0.3 + 0.2 * i));
        dry.Add(Frames(0.09 * i), Bell(MidiToHz(notes[i]), 0.8 + 0.5 * last, 0.35 + 0.3 * last),
                0.8f * pan.left, 0.8f * pan.right);
    }
    // Enters 30 ms after the fourth note, an octave above the second, quieter than the others and
    // leaning right.
    dry.Add(Frames(0.3), Bell(MidiToHz(88), 1.0, 0.4), 0.25f, 0.35f);
    return WithRoom(dry, 1.0, 0.6, 0.35f);
}

Stereo FailureMotifEffect() {
    // Three soft falling notes; the last one sags a little.
    struct Note {
        double at, length, midi;
    };
    // Each note starts where the one before ends: 0.2, then 0.45 s. The pitches are 440, about 349
    // and about 294 Hz.
    const Note notes[] = {{0, 0.2, 69}, {0.2, 0.25, 65}, {0.45, 0.6, 62}};
    Mono sound;
    for (const Note& n : notes) {
        // The last note is recognised by its pitch, so a change to that pitch must be made here
        // too.
        const bool last = n.midi == 62;
        const Envelope envelope{0.015, last ? 0.35 : 0.3, last ? 0.0 : 0.5, n.length - 0.06, 0.06};
        AddInto(
            sound, Frames(n.at),
            Tone(
                n.length,
                [=](double t) {
                    // Lowers the last note by 0.3 of a semitone along its length, from about 293.7
                    // to 288.6 Hz.
                    const double sag =
                        last ? std::pow(2.0, -0.3 / 12 * std::min(1.0, t / n.length)) : 1;
                    const double vibrato = last ? 1 + 0.006 * std::sin(TWO_PI * 5 * t) : 1;
                    return MidiToHz(n.midi) * sag * vibrato;
                },
                [envelope](double t) { return envelope.At(t); }, {{1, 1}, {3, 0.12}, {5, 0.04}}));
    }
    Lowpass(sound, 1800);
    return WithRoom(Centered(sound), 0.6, 0.5, 0.25f);
}

// The air swells to its loudest at about 0.41 s, and the first bell enters just after, at 0.45 s.
// The second follows at 0.6 s, a fifth higher, with the two set slightly left and right.
Stereo LevelIntroEffect() {
    const double swoosh = 0.55;
    Mono air = Noise(swoosh, 81, Band::Pass, 1.2, Glide(300, 3000, swoosh),
                     [=](double t) { return Hump(t, swoosh, 0.75); });
    Lowpass(air, 7000);
    Stereo dry(Frames(1.5));
    dry.Add(0, air, 0.6f, 0.6f);
    const Pan first(-0.2f), second(0.25f);
    dry.Add(Frames(0.45), Bell(MidiToHz(79), 0.9, 0.35), 0.7f * first.left, 0.7f * first.right);
    dry.Add(Frames(0.6), Bell(MidiToHz(86), 0.9, 0.4), 0.6f * second.left, 0.6f * second.right);
    return WithRoom(dry, 0.8, 0.6, 0.3f);
}

Stereo TitleSwooshEffect() {
    const double length = 0.5;
    // The band reaches 2200 Hz at 0.4 s, after the level has peaked at 0.3 s, so the sound still
    // brightens while it fades.
    Mono sound = Noise(length, 91, Band::Pass, 1.2, Glide(300, 2200, length * 0.8),
                       [=](double t) { return Hump(t, length, 0.6); });
    Lowpass(sound, 5000);
    Stereo stereo(sound.size());
    for (std::size_t i = 0; i < sound.size(); ++i) {
        // Crosses from -0.6 to 0.6, passing the centre at 0.25 s.
        const Pan pan(static_cast<float>(1.2 * static_cast<double>(i) / sound.size() - 0.6));
        stereo.left[i] = sound[i] * pan.left;
        stereo.right[i] = sound[i] * pan.right;
    }
    return stereo;
}

}  // namespace vexlo::synth
