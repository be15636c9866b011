#include "engine/audio/audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string_view>

#include "core/platform/logs.hpp"
#include "engine/audio/synth/pcm_clip.hpp"

namespace vexlo {

namespace {

// Opens SDL audio and the mixer with `driver`, or SDL's own choice when empty; false leaves
// SDL audio closed.
bool TryOpen(std::string_view driver, std::string& failure) {
    if (!driver.empty()) {
        // Overrides SDL_AUDIODRIVER from the environment, which chose the driver that failed.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, std::string(driver).c_str(),
                                SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = SDL_GetError();
        return false;
    }
    // allowed_changes 0: SDL converts to the device's own format, so every clip can stay in ours.
    if (Mix_OpenAudioDevice(CLIP_SAMPLE_RATE, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        failure = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(AudioDevice::LOOP_CHANNELS + AudioDevice::EFFECT_CHANNELS);
    Mix_ReserveChannels(AudioDevice::LOOP_CHANNELS);
    return true;
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open() {
    std::string failure;
    if (TryOpen("", failure)) {
        const char* name = SDL_GetCurrentAudioDriver();
        const std::string driver = name != nullptr ? name : "";
        const AudioDeviceKind kind =
            driver == "dummy" ? AudioDeviceKind::Dummy : AudioDeviceKind::Speakers;
        return std::unique_ptr<AudioDevice>(new AudioDevice(kind, driver));
    }
    DeveloperLog::Log("No sound output (" + failure + "); playing silently");
    if (TryOpen("dummy", failure)) {
        return std::unique_ptr<AudioDevice>(new AudioDevice(AudioDeviceKind::Dummy, "dummy"));
    }
    DeveloperLog::LogError("Sound is off: even the silent output failed (" + failure + ")");
    return std::unique_ptr<AudioDevice>(new AudioDevice(AudioDeviceKind::None, ""));
}

AudioDevice::~AudioDevice() {
    if (!isMixing()) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace vexlo
