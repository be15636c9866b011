// The one-shot sounds the menus and the catalogue ask their views to play.
#pragma once

namespace vexlo {

enum class UiSound {
    Button,
    PageTurn,
    Instruction,
    Tobble,
    TitleEntrance,
};

}  // namespace vexlo
