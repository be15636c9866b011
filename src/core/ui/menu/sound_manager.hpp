// Every sound of the game, one operation per sound. Each play asks the sound setting at the call;
// delayed sounds wait in game time on the scheduler and play even if sound is turned off meanwhile.
#pragma once

#include "core/data/player_preferences.hpp"
#include "core/platform/audio_output.hpp"
#include "core/platform/sound_clip.hpp"
#include "core/time/scheduler.hpp"

namespace vexlo {

class SoundManager final {
  public:
    // The teleport's arrival sound follows the call by this much.
    static constexpr double TELEPORT_END_DELAY = 0.1;

    // The first manager made becomes `Instance()` and stays so until it is destroyed; later ones
    // work but leave `Instance()` alone.
    SoundManager(AudioOutput& output, const PlayerPreferences& preferences, Scheduler& scheduler);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    static SoundManager* Instance() { return instance_; }

    void PlayMainMenuTheme();
    void StopMainMenuTheme();
    void PlayWaveSound();
    void StopWaveSound();

    void PlayButtonSound();
    void PlayTobbleSound();
    void PlayTitleEntranceSound(double delay);
    void PlayJumpSound(bool shortJump);
    void PlayInWaterSound();
    void PlayWoodInWaterSound();
    void PlayTeleportSound(bool start);
    void PlayRewindSound();
    void PlaySuccessSound();
    void PlayFailedSound();
    void PlayTurnPageSound(double delay);
    void PlayLevelCreation();
    void PlayInstructionSound(double delay);
    void PlayLevelIntro();

  private:
    bool IsSoundEnabled() const { return preferences_.IsSoundEnabled(); }
    // Plays now when `delay` is 0 or less, else after `delay` seconds of game time.
    void PlaySound(SoundClip clip, double delay);
    void PlaySoundCo(SoundClip clip, double delay);

    AudioOutput& output_;
    const PlayerPreferences& preferences_;
    Scheduler& scheduler_;

    static SoundManager* instance_;
};

}  // namespace vexlo
