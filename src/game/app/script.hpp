// The input script of `vexlo --script FILE`: one command per line, "at SECONDS COMMAND ARGS...",
// SECONDS of game time since start. Blank lines and lines starting with '#' are skipped.
//
//   tap X Y | down X Y | move X Y | up X Y     pointer at window pixels
//   pinch X Y DELTA                            two fingers around (X, Y) spread by DELTA pixels
//   key NAME                                   an SDL key name, pressed and released
//   text STRING                                typed text
//   tap-widget NAME                            the centre of the named widget
//   tap-cell X Z | down-cell X Z | move-cell X Z | up-cell X Z   the screen point of a board cell
//   drop-file PATH                             a file dropped on the window
//   pick-file PATH | pick-file cancel          answers the next picture dialog the game opens
//   paste TEXT                                 TEXT on the clipboard, then Ctrl+V
//   screenshot FILE.png | dump-state FILE.json | quit
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.hpp"

namespace vexlo {

struct ScriptCommand {
    enum class Kind {
        Tap,
        Down,
        Move,
        Up,
        Pinch,
        Key,
        Text,
        TapWidget,
        TapCell,
        DownCell,
        MoveCell,
        UpCell,
        Screenshot,
        DumpState,
        Quit,
        DropFile,
        PickFile,
        Paste,
    };

    double at = 0;
    Kind kind = Kind::Quit;
    float x = 0;  // window pixels, or the cell's x
    float y = 0;  // window pixels, or the cell's z
    float delta = 0;
    std::string argument;  // key name, text, widget name or file
    int line = 0;          // 1-based line of the script
};

// Commands in time order (lines with the same time keep their order). Fails on the first bad line
// with "line N: what is wrong: the line".
Result<std::vector<ScriptCommand>> ParseScript(std::string_view script);

// A key command's argument: modifiers and a key name joined by '+' ("ctrl+shift+z", "tab").
struct KeyChord {
    std::string key;
    bool ctrl = false;
    bool shift = false;
};
// None when a modifier is unknown or the key is missing.
std::optional<KeyChord> ParseKeyChord(std::string_view argument);

// Hands out the commands as game time passes.
class ScriptRunner final {
  public:
    explicit ScriptRunner(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
    // The commands due at `now` that were not handed out yet, in order.
    std::vector<ScriptCommand> Due(double now);
    bool finished() const { return next_ >= commands_.size(); }

  private:
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
};

}  // namespace vexlo
