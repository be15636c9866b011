// The game's sounds on the machine's audio device: the synthesised clips on an SDL_mixer mixer.
// The effects are made when it is created (a few tens of milliseconds); the two long tracks are
// made on a worker thread and join once ready, so the first screen does not wait for them.
#pragma once

#include <array>
#include <future>
#include <memory>

#include "core/platform/audio_output.hpp"
#include "core/time/scheduler.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/audio/synth/pcm_clip.hpp"

namespace vexlo {

class SdlAudioOutput final : public AudioOutput {
  public:
    // Opens the device itself (see AudioDevice::Open); `gameClock` outlives the output.
    explicit SdlAudioOutput(Scheduler& gameClock);
    ~SdlAudioOutput() override;

    void PlayClip(SoundClip clip) override;
    void StartLoop(SoundClip clip) override;
    void StopLoop(SoundClip clip) override;
    // True from StartLoop to StopLoop, also while the track is still being made.
    bool IsLoopPlaying(SoundClip clip) const override;

    // Takes in the long tracks once they are made and starts those asked for; call every frame.
    void Update();
    // Blocks until the long tracks are in (tools and tests).
    void WaitUntilLoaded();

    void SetClipVolume(SoundClip clip, float volume);
    const AudioDevice& device() const { return *device_; }
    const Mixer& mixer() const { return *mixer_; }

  private:
    using Loops = std::array<PcmClip, 2>;
    void InstallLoops(Loops loops);

    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<Mixer> mixer_;
    std::array<Mixer::ClipId, SOUND_CLIP_COUNT> ids_{};
    std::array<bool, SOUND_CLIP_COUNT> loaded_{};
    std::array<bool, SOUND_CLIP_COUNT> wanted_{};  // loops asked for
    std::array<float, SOUND_CLIP_COUNT> volumes_{};
    std::future<Loops> pendingLoops_;
};

}  // namespace vexlo
