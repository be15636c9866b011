/*
 * Maps each clip to the text of its enumerator, through a switch that returns string literals, so
 * the views stay valid for the whole run.
 */
#include "core/platform/sound_clip.hpp"

namespace vexlo {

std::string_view SoundClipName(SoundClip clip) {
    // There is no default case, which lets compilers warn when an enumerator has no name here. A
    // new clip also needs an entry in ALL_SOUND_CLIPS and a higher SOUND_CLIP_COUNT.
    switch (clip) {
        case SoundClip::mainTheme:
            return "mainTheme";
        case SoundClip::waveSound:
            return "waveSound";
        case SoundClip::inWaterSound:
            return "inWaterSound";
        case SoundClip::woodInWaterSound:
            return "woodInWaterSound";
        case SoundClip::tobbleShortJumpSound:
            return "tobbleShortJumpSound";
        case SoundClip::tobbleLongJumpSound:
            return "tobbleLongJumpSound";
        case SoundClip::buttonSound:
            return "buttonSound";
        case SoundClip::levelCreationSound:
            return "levelCreationSound";
        case SoundClip::rewindSound:
            return "rewindSound";
        case SoundClip::teleportStartSound:
            return "teleportStartSound";
        case SoundClip::teleportEndSound:
            return "teleportEndSound";
        case SoundClip::tobbleSound:
            return "tobbleSound";
        case SoundClip::turnPageSound:
            return "turnPageSound";
        case SoundClip::successSound:
            return "successSound";
        case SoundClip::failedSound:
            return "failedSound";
        case SoundClip::instructionSound:
            return "instructionSound";
        case SoundClip::levelIntroSound:
            return "levelIntroSound";
        case SoundClip::titleEntranceSound:
            return "titleEntranceSound";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; callers
    // get an empty name.
    return "";
}

}  // namespace vexlo
