// The one-shot sounds the screens' cores ask for, played through the sound manager.
#pragma once

#include "core/ui/menu/sound_manager.hpp"
#include "core/ui/menu/ui_sound.hpp"

namespace vexlo {

// Sounds without a delay of their own wait on the sound manager's scheduler like the others.
inline void PlayUiSound(SoundManager& sounds, Scheduler& scheduler, UiSound sound, double delay) {
    switch (sound) {
        case UiSound::PageTurn:
            sounds.PlayTurnPageSound(delay);
            return;
        case UiSound::Instruction:
            sounds.PlayInstructionSound(delay);
            return;
        case UiSound::TitleEntrance:
            sounds.PlayTitleEntranceSound(delay);
            return;
        case UiSound::Button:
        case UiSound::Tobble:
            break;
    }
    const auto play = [&sounds, sound] {
        if (sound == UiSound::Button) {
            sounds.PlayButtonSound();
        } else {
            sounds.PlayTobbleSound();
        }
    };
    if (delay <= 0) {
        play();
    } else {
        scheduler.After(delay, play);
    }
}

}  // namespace vexlo
