// The device that makes the game's sounds heard: one-shot clips that overlap freely and the two
// endless tracks. The engine's mixer implements it; tests record the calls.
#pragma once

#include "core/platform/sound_clip.hpp"

namespace vexlo {

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    // Plays the clip once from its start, over any earlier plays of it that still sound.
    virtual void PlayClip(SoundClip clip) = 0;
    // Starts the clip as an endless track; a track that is already playing goes on undisturbed.
    virtual void StartLoop(SoundClip clip) = 0;
    virtual void StopLoop(SoundClip clip) = 0;
    virtual bool IsLoopPlaying(SoundClip clip) const = 0;
};

}  // namespace vexlo
