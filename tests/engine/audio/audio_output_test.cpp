// Opens real SDL audio on the dummy driver: no window and no sound card needed.
#include "engine/audio/sdl_audio_output.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/platform/logs.hpp"
#include "core/ui/menu/sound_manager.hpp"
#include "engine/audio/synth/sound_bank.hpp"

namespace vexlo {
namespace {

class AudioOutputTest : public ::testing::Test {
  protected:
    // A hint left at override priority would win over the environment variable, so it is cleared
    // first. The last argument 1 replaces an existing value, which also undoes the driver name
    // that the fallback test sets.
    void SetUp() override {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Game time, which moves only when a test calls Advance. As a fixture member it outlives the
    // outputs and mixers created inside the test bodies.
    Scheduler clock;
};

TEST_F(AudioOutputTest, PlaysOverlappingEffectsAndBothLoops) {
    SdlAudioOutput output(clock);
    // Waiting here keeps the counts below from depending on how far loading has got.
    output.WaitUntilLoaded();
    ASSERT_EQ(output.device().kind(), AudioDeviceKind::Dummy);

    for (const SoundClip clip : ALL_SOUND_CLIPS) {
        if (!IsLoopingClip(clip)) output.PlayClip(clip);
    }
    output.PlayClip(SoundClip::buttonSound);
    output.PlayClip(SoundClip::buttonSound);
    output.StartLoop(SoundClip::mainTheme);
    output.StartLoop(SoundClip::waveSound);
    // Starting a running loop again must not stack a second copy: the single StopLoop below has to
    // silence it.
    output.StartLoop(SoundClip::mainTheme);
    // Each extra click counts as an effect of its own, while loops are not counted, so this total
    // follows the number of one-shot clips in ALL_SOUND_CLIPS.
    EXPECT_EQ(output.mixer().EffectsPlaying(), 18);
    SDL_Delay(250);
    // The clicks have ended, the longer effects still sound.
    EXPECT_LT(output.mixer().EffectsPlaying(), 18);
    EXPECT_GE(output.mixer().EffectsPlaying(), 4);
    EXPECT_TRUE(output.IsLoopPlaying(SoundClip::mainTheme));
    EXPECT_TRUE(output.IsLoopPlaying(SoundClip::waveSound));

    output.StopLoop(SoundClip::mainTheme);
    EXPECT_FALSE(output.IsLoopPlaying(SoundClip::mainTheme));
    EXPECT_TRUE(output.IsLoopPlaying(SoundClip::waveSound));
}

TEST_F(AudioOutputTest, DelayedPlaysWaitForGameTime) {
    const std::unique_ptr<AudioDevice> device = AudioDevice::Open();
    // The mixer uses the device, so the device is declared first and destroyed last.
    Mixer mixer(*device, clock);
    const Mixer::ClipId chime = mixer.Load(SynthesizeClip(SoundClip::successSound), 0.5f);
    mixer.PlayOnce(chime, 0.5);
    // The sleep is longer than the 0.5 s delay, so a mixer that went by real time would already
    // have started the chime.
    SDL_Delay(600);  // real time passing does not count
    EXPECT_EQ(mixer.EffectsPlaying(), 0);
    // Reaching the due time exactly is enough to start it.
    clock.Advance(0.5);
    EXPECT_EQ(mixer.EffectsPlaying(), 1);
}

TEST_F(AudioOutputTest, ManyEffectsAtOnceCutTheOldestRatherThanFail) {
    const std::unique_ptr<AudioDevice> device = AudioDevice::Open();
    Mixer mixer(*device, clock);
    const Mixer::ClipId chime = mixer.Load(SynthesizeClip(SoundClip::successSound));
    // Five more plays than there are channels: the count must stay at the limit, neither growing
    // past it nor dropping.
    for (int i = 0; i < AudioDevice::EFFECT_CHANNELS + 5; ++i) mixer.PlayOnce(chime);
    EXPECT_EQ(mixer.EffectsPlaying(), AudioDevice::EFFECT_CHANNELS);
}

TEST_F(AudioOutputTest, FallsBackToTheDummyDriverWhenTheChosenOneFails) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ScopedLogCapture logs;
    const std::unique_ptr<AudioDevice> device = AudioDevice::Open();
    EXPECT_EQ(device->kind(), AudioDeviceKind::Dummy);
    EXPECT_EQ(device->driver(), "dummy");
    // Exactly one line is expected, and the assertion also guards the index below.
    ASSERT_EQ(logs.developer.lines.size(), 1u);
    EXPECT_NE(logs.developer.lines[0].find("No sound output"), std::string::npos);
}

TEST_F(AudioOutputTest, SoundManagerReachesTheMixer) {
    MemoryPreferenceStore store;
    PlayerPreferences preferences(store, "");
    SdlAudioOutput output(clock);
    SoundManager sounds(output, preferences, clock);
    sounds.PlayTeleportSound(true);
    sounds.PlayTeleportSound(false);
    sounds.PlayMainMenuTheme();
    // One of the two teleport calls sounds at once and the other waits for game time, so the count
    // goes from 1 to 2 after 0.1 s. The theme is a loop and adds nothing to it.
    EXPECT_EQ(output.mixer().EffectsPlaying(), 1);
    clock.Advance(0.1);
    EXPECT_EQ(output.mixer().EffectsPlaying(), 2);
    EXPECT_TRUE(output.IsLoopPlaying(SoundClip::mainTheme));
}

}  // namespace
}  // namespace vexlo
