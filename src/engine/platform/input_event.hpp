// Input as the engine hands it on: SDL's events translated at the edge, so scripts, tests and real
// devices take the same path and nothing above the platform layer sees an SDL type.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace vexlo {

// The mouse is pointer 0; each finger gets its own id above 0 for as long as it touches.
inline constexpr std::int64_t MOUSE_POINTER_ID = 0;

enum class PointerPhase { Down, Move, Up };

// Coordinates are window pixels, origin at the top left.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    std::int64_t id = MOUSE_POINTER_ID;
    float x = 0;
    float y = 0;
};

// The right mouse button, which drags the view on a desktop; the mouse's moves come as pointer 0.
struct SecondaryButtonEvent {
    bool down = true;
    float x = 0;
    float y = 0;
};

// Positive y scrolls away from the user (up), positive x to the right.
struct WheelEvent {
    float x = 0;
    float y = 0;
};

struct KeyEvent {
    std::string name;  // SDL's key name: "Escape", "F11", "A", "Return", "AC Back", ...
    bool down = true;
    bool repeat = false;
    bool ctrl = false;  // either Control key held (or Command on a Mac keyboard)
    bool shift = false;
};

struct TextInputEvent {
    std::string text;  // UTF-8
};

struct QuitEvent {};

// A file dragged from the desktop and dropped on the window.
struct FileDropEvent {
    std::string path;
};

// The window's new size in window pixels.
struct ResizeEvent {
    int width = 0;
    int height = 0;
};

using InputEvent = std::variant<PointerEvent, WheelEvent, KeyEvent, TextInputEvent, QuitEvent, ResizeEvent,
                                SecondaryButtonEvent, FileDropEvent>;

}  // namespace vexlo
