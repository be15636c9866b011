// The interface's icons, drawn by code at any size. Most are white shapes on transparent pixels
// that the interface tints; the few where colour is the point (badges, rating, tools, tile marks,
// the pointing hand) carry their own colours. All are square, centred, with a small margin.
#pragma once

#include <glm/glm.hpp>

#include <string_view>

#include "engine/gfx/image.hpp"

namespace vexlo::art {

enum class IconId {
    // Buttons of the screens.
    Settings,  // gear
    Back,      // arrow left
    Play,      // triangle: start
    Retry,     // circular arrow
    Step,      // triangle against a bar: one hop of the run
    Fast,      // two triangles: the run sped up
    Next,      // arrow right
    Share,
    Hint,    // light bulb
    Clear,   // eraser
    Filter,  // funnel
    Sort,    // stacked bars
    Lock,
    Cleared,    // green badge with a check
    Attempted,  // orange badge with a half-filled circle
    Trash,
    Add,     // plus
    Scan,    // QR scan frame
    Star,    // gold rating star
    Trophy,  // gold cup: solved ratio
    Info,
    SoundOn,
    SoundOff,
    Battery,
    Eye,     // colour-blind mode
    Globe,   // language
    Close,   // X
    Accept,  // check
    Edit,    // pencil: the editor toggle's edit side (its play side is Play)
    // The editor's tools.
    ToolStone,
    ToolWooden,
    ToolTeleporter,
    ToolEnd,
    ToolDelete,
    // The instruction picker's buttons.
    PickUp,
    PickDown,
    PickRight,
    PickLeft,
    PickJump,
    PickRewind,
    PickRemove,
    // Tutorials and dialogs.
    PointingHand,  // fingertip at POINTING_HAND_TIP
    FingerDot,
    SpeechBubble,  // the body of a bubble
    BubbleDot,     // one of the little bubbles that lead to it
    Card,          // page card and tile background
    // The marks of a tile's top-down level picture.
    MarkPlatform,
    MarkWooden,
    MarkStart,
    MarkEnd,
    MarkTeleporter,
    MarkLilySmall,
    MarkLilyLarge,
    Count,
};

inline constexpr int ICON_COUNT = static_cast<int>(IconId::Count);
// Where the pointing hand's fingertip is, in unit coordinates of its picture (x right, y down).
inline constexpr glm::vec2 POINTING_HAND_TIP{0.45f, 0.07f};

// A short lower-case name ("sound_off") for sheets, logs and tests.
std::string_view IconName(IconId id);
// True for the white shapes meant to be tinted; false for those with their own colours.
bool IconIsTinted(IconId id);

// The icon at `size` x `size` pixels, drawn once per size and kept; the reference stays valid
// for the whole run. Sizes are clamped to 8..1024.
const Image& IconImage(IconId id, int size);
// A fresh drawing, not cached.
Image DrawIcon(IconId id, int size);

}  // namespace vexlo::art
