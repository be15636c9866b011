/*
 * Makes the game's clips and passes requests for them to the mixer, with id, loaded, wanted and
 * volume arrays indexed by the clip's enum value. Effects load in the constructor; a worker
 * computes the two loops, which are loaded later by Update, StartLoop or WaitUntilLoaded. Until
 * then, loop starts, stops and volumes are just recorded, and InstallLoops applies them. On a
 * device that is not mixing no worker starts, so IsLoopPlaying answers from what was asked.
 */
#include "engine/audio/sdl_audio_output.hpp"

#include <chrono>

#include "engine/audio/synth/sound_bank.hpp"

namespace vexlo {

namespace {

std::size_t Index(SoundClip clip) {
    return static_cast<std::size_t>(clip);
}

}  // namespace

SdlAudioOutput::SdlAudioOutput(Scheduler& gameClock)
    : device_(AudioDevice::Open()), mixer_(std::make_unique<Mixer>(*device_, gameClock)) {
    volumes_.fill(1.0f);
    for (const SoundClip clip : ALL_SOUND_CLIPS) {
        if (IsLoopingClip(clip)) continue;
        ids_[Index(clip)] = mixer_->Load(SynthesizeClip(clip));
        loaded_[Index(clip)] = true;
    }
    // Without a mixer there is nothing to make the tracks for.
    if (device_->isMixing()) {
        // The worker captures nothing and hands its result over through the future, so it touches
        // neither the members nor the mixer.
        pendingLoops_ = std::async(std::launch::async, [] {
            return Loops{SynthesizeClip(SoundClip::mainTheme),
                         SynthesizeClip(SoundClip::waveSound)};
        });
    }
}

SdlAudioOutput::~SdlAudioOutput() {
    if (pendingLoops_.valid()) pendingLoops_.wait();
}

void SdlAudioOutput::InstallLoops(Loops loops) {
    // Must match the order in which the worker fills Loops, since the tracks are told apart by
    // position alone.
    const SoundClip order[] = {SoundClip::mainTheme, SoundClip::waveSound};
    for (std::size_t i = 0; i < 2; ++i) {
        const SoundClip clip = order[i];
        ids_[Index(clip)] = mixer_->Load(loops[i], volumes_[Index(clip)]);
        loaded_[Index(clip)] = true;
        if (wanted_[Index(clip)]) mixer_->StartLoop(ids_[Index(clip)]);
    }
}

void SdlAudioOutput::Update() {
    // A zero wait polls without blocking, and get() leaves the future invalid, so the tracks are
    // installed once.
    if (pendingLoops_.valid() &&
        pendingLoops_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        InstallLoops(pendingLoops_.get());
    }
}

void SdlAudioOutput::WaitUntilLoaded() {
    if (pendingLoops_.valid()) InstallLoops(pendingLoops_.get());
}

void SdlAudioOutput::PlayClip(SoundClip clip) {
    // A play asked for before its clip is loaded is dropped, not kept for later.
    if (loaded_[Index(clip)]) mixer_->PlayOnce(ids_[Index(clip)]);
}

void SdlAudioOutput::StartLoop(SoundClip clip) {
    Update();
    wanted_[Index(clip)] = true;
    if (loaded_[Index(clip)]) mixer_->StartLoop(ids_[Index(clip)]);
}

void SdlAudioOutput::StopLoop(SoundClip clip) {
    wanted_[Index(clip)] = false;
    if (loaded_[Index(clip)]) mixer_->StopLoop(ids_[Index(clip)]);
}

bool SdlAudioOutput::IsLoopPlaying(SoundClip clip) const {
    if (!device_->isMixing() || !loaded_[Index(clip)]) return wanted_[Index(clip)];
    return mixer_->IsLooping(ids_[Index(clip)]);
}

void SdlAudioOutput::SetClipVolume(SoundClip clip, float volume) {
    volumes_[Index(clip)] = volume;
    if (loaded_[Index(clip)]) mixer_->SetVolume(ids_[Index(clip)], volume);
}

}  // namespace vexlo
