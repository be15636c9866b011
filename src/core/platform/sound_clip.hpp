// The recorded clips the game plays, in the sound manager's order, and their names.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vexlo {

enum class SoundClip {
    mainTheme,
    waveSound,
    inWaterSound,
    woodInWaterSound,
    tobbleShortJumpSound,
    tobbleLongJumpSound,
    buttonSound,
    levelCreationSound,
    rewindSound,
    teleportStartSound,
    teleportEndSound,
    tobbleSound,
    turnPageSound,
    successSound,
    failedSound,
    instructionSound,
    levelIntroSound,
    titleEntranceSound,
};

inline constexpr std::size_t SOUND_CLIP_COUNT = 18;

inline constexpr std::array<SoundClip, SOUND_CLIP_COUNT> ALL_SOUND_CLIPS = {
    SoundClip::mainTheme,
    SoundClip::waveSound,
    SoundClip::inWaterSound,
    SoundClip::woodInWaterSound,
    SoundClip::tobbleShortJumpSound,
    SoundClip::tobbleLongJumpSound,
    SoundClip::buttonSound,
    SoundClip::levelCreationSound,
    SoundClip::rewindSound,
    SoundClip::teleportStartSound,
    SoundClip::teleportEndSound,
    SoundClip::tobbleSound,
    SoundClip::turnPageSound,
    SoundClip::successSound,
    SoundClip::failedSound,
    SoundClip::instructionSound,
    SoundClip::levelIntroSound,
    SoundClip::titleEntranceSound,
};

// The clip's field name ("mainTheme"), used for file names and logs.
std::string_view SoundClipName(SoundClip clip);

// The two clips that play as endless tracks; every other clip is a one-shot effect.
constexpr bool IsLoopingClip(SoundClip clip) {
    return clip == SoundClip::mainTheme || clip == SoundClip::waveSound;
}

}  // namespace vexlo
