// The sound output of the machine, opened through SDL_mixer: 44.1 kHz, 16-bit stereo. A machine
// without a sound card still runs the game: the device then falls back to SDL's dummy driver
// (sound is mixed and discarded), and to no sound at all if even that fails.
#pragma once

#include <memory>
#include <string>

namespace vexlo {

enum class AudioDeviceKind {
    Speakers,  // a real output
    Dummy,     // SDL's dummy driver: everything plays, nothing is heard
    None,      // no mixer at all: every play does nothing
};

class AudioDevice final {
  public:
    // Mixer channels for effects that overlap, besides the loops' own channels.
    static constexpr int EFFECT_CHANNELS = 32;
    static constexpr int LOOP_CHANNELS = 4;

    static std::unique_ptr<AudioDevice> Open();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioDeviceKind kind() const { return kind_; }
    bool isMixing() const { return kind_ != AudioDeviceKind::None; }
    // SDL's name of the driver in use ("alsa", "pulseaudio", "dummy"), empty without one.
    const std::string& driver() const { return driver_; }

  private:
    AudioDevice(AudioDeviceKind kind, std::string driver)
        : kind_(kind), driver_(std::move(driver)) {}

    AudioDeviceKind kind_;
    std::string driver_;
};

}  // namespace vexlo
