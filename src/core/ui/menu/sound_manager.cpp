/*
 * Plays each sound through the audio output, at once or after a delay on the scheduler. The public
 * play methods ask the sound setting and then hand over to PlaySound or start a loop; PlaySound
 * itself does not ask, so a new play method has to. Stopping a loop skips the setting.
 */
#include "core/ui/menu/sound_manager.hpp"

namespace vexlo {

SoundManager* SoundManager::instance_ = nullptr;

SoundManager::SoundManager(AudioOutput& output, const PlayerPreferences& preferences,
                           Scheduler& scheduler)
    : output_(output), preferences_(preferences), scheduler_(scheduler) {
    // When the first manager goes, a surviving later one does not take its place; the next one
    // constructed does.
    if (instance_ == nullptr) instance_ = this;
}

SoundManager::~SoundManager() {
    // Waiting sounds hold a pointer to this manager, so they are cancelled before it goes.
    scheduler_.CancelOwner(this);
    if (instance_ == this) instance_ = nullptr;
}

void SoundManager::PlaySound(SoundClip clip, double delay) {
    if (delay > 0) {
        PlaySoundCo(clip, delay);
    } else {
        output_.PlayClip(clip);
    }
}

void SoundManager::PlaySoundCo(SoundClip clip, double delay) {
    // Passing this as the owner is what lets the destructor cancel the sound.
    scheduler_.After(
        delay, [this, clip] { output_.PlayClip(clip); }, this);
}

void SoundManager::PlayMainMenuTheme() {
    if (IsSoundEnabled()) output_.StartLoop(SoundClip::mainTheme);
}

// Does not ask the setting, since the loop must also stop when sound has just been turned off.
void SoundManager::StopMainMenuTheme() {
    output_.StopLoop(SoundClip::mainTheme);
}

void SoundManager::PlayWaveSound() {
    if (IsSoundEnabled()) output_.StartLoop(SoundClip::waveSound);
}

void SoundManager::StopWaveSound() {
    output_.StopLoop(SoundClip::waveSound);
}

void SoundManager::PlayButtonSound() {
    if (IsSoundEnabled()) PlaySound(SoundClip::buttonSound, 0);
}

void SoundManager::PlayTobbleSound() {
    if (IsSoundEnabled()) PlaySound(SoundClip::tobbleSound, 0);
}

void SoundManager::PlayTitleEntranceSound(double delay) {
    if (IsSoundEnabled()) PlaySound(SoundClip::titleEntranceSound, delay);
}

void SoundManager::PlayJumpSound(bool shortJump) {
    if (!IsSoundEnabled()) return;
    PlaySound(shortJump ? SoundClip::tobbleShortJumpSound : SoundClip::tobbleLongJumpSound, 0);
}

void SoundManager::PlayInWaterSound() {
    if (IsSoundEnabled()) PlaySound(SoundClip::inWaterSound, 0);
}

void SoundManager::PlayWoodInWaterSound() {
    if (IsSoundEnabled()) PlaySound(SoundClip::woodInWaterSound, 0);
}

// The departure sounds at once and the arrival 0.1 seconds after its own call. The setting is
// asked before either is chosen, so a muted arrival is never scheduled.
void SoundManager::PlayTeleportSound(bool start) {
    if (!IsSoundEnabled()) return;
    if (start) {
        PlaySound(SoundClip::teleportStartSound, 0);
    } else {
        PlaySound(SoundClip::teleportEndSound, TELEPORT_END_DELAY);
    }
}

void SoundManager::PlayRewindSound() {
    if (IsSoundEnabled()) PlaySound(SoundClip::rewindSound, 0);
}

void SoundManager::PlaySuccessSound() {
    if (IsSoundEnabled()) PlaySound(SoundClip::successSound, 0);
}

void SoundManager::PlayFailedSound() {
    if (IsSoundEnabled()) PlaySound(SoundClip::failedSound, 0);
}

void SoundManager::PlayTurnPageSound(double delay) {
    if (IsSoundEnabled()) PlaySound(SoundClip::turnPageSound, delay);
}

void SoundManager::PlayLevelCreation() {
    if (IsSoundEnabled()) PlaySound(SoundClip::levelCreationSound, 0);
}

void SoundManager::PlayInstructionSound(double delay) {
    if (IsSoundEnabled()) PlaySound(SoundClip::instructionSound, delay);
}

void SoundManager::PlayLevelIntro() {
    if (IsSoundEnabled()) PlaySound(SoundClip::levelIntroSound, 0);
}

}  // namespace vexlo
