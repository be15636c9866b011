// Plays loaded clips on an open audio device: one-shot clips that overlap freely (the oldest is
// cut only when every effect channel is busy), endless loops on channels of their own, a volume
// per clip and plays delayed in game time.
#pragma once

#include <cstddef>
#include <vector>

#include "core/time/scheduler.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/synth/pcm_clip.hpp"

struct Mix_Chunk;

namespace vexlo {

class Mixer final {
  public:
    using ClipId = std::size_t;

    // `gameClock` times delayed plays; the device and the clock outlive the mixer.
    Mixer(const AudioDevice& device, Scheduler& gameClock);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Takes a copy of the clip in the device's format; `volume` from 0 to 1.
    ClipId Load(const PcmClip& clip, float volume = 1);
    void SetVolume(ClipId clip, float volume);

    // Plays the clip once, now or `delay` seconds of game time from now.
    void PlayOnce(ClipId clip, double delay = 0);
    // Starts the clip as an endless loop; one already looping goes on undisturbed.
    void StartLoop(ClipId clip);
    void StopLoop(ClipId clip);
    bool IsLooping(ClipId clip) const;
    // One-shot clips sounding now.
    int EffectsPlaying() const;

  private:
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        int loopChannel = -1;
    };
    bool Valid(ClipId clip) const { return clip < clips_.size() && clips_[clip].chunk != nullptr; }
    void PlayNow(ClipId clip);

    const AudioDevice& device_;
    Scheduler& clock_;
    std::vector<Clip> clips_;
    std::vector<bool> loopChannelsInUse_;
};

}  // namespace vexlo
