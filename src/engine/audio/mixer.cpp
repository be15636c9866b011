/*
 * Plays loaded clips as overlapping effects or as loops through SDL_mixer channels. Load turns a
 * clip into a chunk and returns its index, which the other calls take. Effects share the channels
 * after the first LOOP_CHANNELS, where a new one can push out the oldest; each looping clip holds
 * a channel of its own among the first ones. The mixer refers to the device and the clock, so both
 * must outlive it.
 */
#include "engine/audio/mixer.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "core/platform/logs.hpp"

namespace vexlo {

namespace {

constexpr int EFFECT_GROUP = 1;

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

Mixer::Mixer(const AudioDevice& device, Scheduler& gameClock)
    : device_(device), clock_(gameClock), loopChannelsInUse_(AudioDevice::LOOP_CHANNELS, false) {
    if (device_.isMixing()) {
        // Covers channels 4 to 35, so Mix_GroupOldest in PlayNow cannot pick a loop.
        Mix_GroupChannels(AudioDevice::LOOP_CHANNELS,
                          AudioDevice::LOOP_CHANNELS + AudioDevice::EFFECT_CHANNELS - 1,
                          EFFECT_GROUP);
    }
}

Mixer::~Mixer() {
    // Delayed plays capture this mixer and use its chunks, so they are cancelled before the chunks
    // are freed.
    clock_.CancelOwner(this);
    if (!device_.isMixing()) return;
    Mix_HaltChannel(-1);
    for (Clip& clip : clips_) {
        if (clip.chunk != nullptr) Mix_FreeChunk(clip.chunk);
    }
}

Mixer::ClipId Mixer::Load(const PcmClip& clip, float volume) {
    Clip loaded;
    if (device_.isMixing()) {
        const std::vector<std::uint8_t> wav = EncodeWav(clip);
        loaded.chunk =
            Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (loaded.chunk == nullptr) {
            DeveloperLog::LogError(std::string("Cannot load a sound clip: ") + Mix_GetError());
        } else {
            Mix_VolumeChunk(loaded.chunk, MixVolume(volume));
        }
    }
    // A clip is added even when loading failed, so the returned index matches its place in clips_.
    clips_.push_back(loaded);
    return clips_.size() - 1;
}

void Mixer::SetVolume(ClipId clip, float volume) {
    if (Valid(clip)) Mix_VolumeChunk(clips_[clip].chunk, MixVolume(volume));
}

void Mixer::PlayOnce(ClipId clip, double delay) {
    if (!Valid(clip)) return;
    if (delay > 0) {
        clock_.After(
            delay, [this, clip] { PlayNow(clip); }, this);
    } else {
        PlayNow(clip);
    }
}

void Mixer::PlayNow(ClipId clip) {
    // -1 takes the first free unreserved channel; AudioDevice::Open reserves the loop channels, so
    // effects do not land there.
    if (Mix_PlayChannel(-1, clips_[clip].chunk, 0) >= 0) return;
    // Every effect channel is busy: the oldest effect gives way.
    const int oldest = Mix_GroupOldest(EFFECT_GROUP);
    if (oldest < 0) return;
    Mix_HaltChannel(oldest);
    Mix_PlayChannel(oldest, clips_[clip].chunk, 0);
}

void Mixer::StartLoop(ClipId clip) {
    if (!Valid(clip) || IsLooping(clip)) return;
    Clip& c = clips_[clip];
    // The first start claims a channel that the clip keeps after StopLoop, so a later start uses
    // the same one.
    if (c.loopChannel < 0) {
        const auto free = std::find(loopChannelsInUse_.begin(), loopChannelsInUse_.end(), false);
        if (free == loopChannelsInUse_.end()) {
            DeveloperLog::LogError("Too many sound loops at once");
            return;
        }
        *free = true;
        c.loopChannel = static_cast<int>(free - loopChannelsInUse_.begin());
    }
    Mix_PlayChannel(c.loopChannel, c.chunk, -1);
}

void Mixer::StopLoop(ClipId clip) {
    if (!Valid(clip) || clips_[clip].loopChannel < 0) return;
    Mix_HaltChannel(clips_[clip].loopChannel);
}

bool Mixer::IsLooping(ClipId clip) const {
    if (!Valid(clip) || clips_[clip].loopChannel < 0) return false;
    const int channel = clips_[clip].loopChannel;
    return Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == clips_[clip].chunk;
}

int Mixer::EffectsPlaying() const {
    if (!device_.isMixing()) return 0;
    int playing = 0;
    for (int channel = AudioDevice::LOOP_CHANNELS;
         channel < AudioDevice::LOOP_CHANNELS + AudioDevice::EFFECT_CHANNELS; ++channel) {
        playing += Mix_Playing(channel) != 0 ? 1 : 0;
    }
    return playing;
}

}  // namespace vexlo
