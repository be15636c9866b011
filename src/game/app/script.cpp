/*
 * Turns the text of an input script into timed commands and hands them out as game time passes.
 * ParseScript cuts the text into lines, ParseLine checks each one against a table that maps a
 * command word to its kind and argument shape, and the sorted list feeds a ScriptRunner, whose Due
 * walks it with one forward index. Parsing stops at the first bad line and then returns no
 * commands at all. ParseKeyChord stands apart: parsing does not call it, so ParseScript accepts a
 * key command whose chord is malformed.
 */
#include "game/app/script.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

namespace vexlo {

namespace {

using Kind = ScriptCommand::Kind;

// Point reads two finite numbers, PointAndDelta a third one, Cell two whole numbers; Rest takes
// the remainder of the line with its inner spaces kept.
enum class Arguments { None, Point, PointAndDelta, Cell, Rest };

struct CommandShape {
    Kind kind;
    Arguments arguments;
};

// Built on the first call. The keys are views of string literals, which live as long as the
// program. A new command needs a row here, a new argument shape also a case in ParseLine's switch.
const std::map<std::string_view, CommandShape>& Commands() {
    static const std::map<std::string_view, CommandShape> commands = {
        {"tap", {Kind::Tap, Arguments::Point}},
        {"down", {Kind::Down, Arguments::Point}},
        {"move", {Kind::Move, Arguments::Point}},
        {"up", {Kind::Up, Arguments::Point}},
        {"pinch", {Kind::Pinch, Arguments::PointAndDelta}},
        {"key", {Kind::Key, Arguments::Rest}},
        {"text", {Kind::Text, Arguments::Rest}},
        {"tap-widget", {Kind::TapWidget, Arguments::Rest}},
        {"tap-cell", {Kind::TapCell, Arguments::Cell}},
        {"down-cell", {Kind::DownCell, Arguments::Cell}},
        {"move-cell", {Kind::MoveCell, Arguments::Cell}},
        {"up-cell", {Kind::UpCell, Arguments::Cell}},
        {"screenshot", {Kind::Screenshot, Arguments::Rest}},
        {"dump-state", {Kind::DumpState, Arguments::Rest}},
        {"quit", {Kind::Quit, Arguments::None}},
        {"drop-file", {Kind::DropFile, Arguments::Rest}},
        {"pick-file", {Kind::PickFile, Arguments::Rest}},
        {"paste", {Kind::Paste, Arguments::Rest}},
    };
    return commands;
}

// '\r' counts as a space so that lines ending in CR LF parse too; '\n' is absent because
// ParseScript has already cut the text there.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Takes the next word off `rest`.
std::string_view NextWord(std::string_view& rest) {
    // An empty word means nothing was left, which Number and Integer turn into nullopt. From "at
    // 1.5 tap 10 20" the first call returns "at" and leaves " 1.5 tap 10 20".
    rest = Trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !IsSpace(rest[end])) ++end;
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

std::optional<double> Number(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character that does not fit, so the end test refuses "12px".
    // It also reads "inf" and "nan", which the isfinite test refuses.
    if (word.empty() || error != std::errc{} || end != word.data() + word.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> Integer(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // "3.0" fails because reading stops at the point, and a number beyond the range of int fails
    // through `error`.
    if (word.empty() || error != std::errc{} || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

Result<ScriptCommand> ParseLine(std::string_view text) {
    std::string_view rest = text;
    if (NextWord(rest) != "at") return Error{"expected 'at SECONDS COMMAND'"};
    const std::optional<double> at = Number(NextWord(rest));
    if (!at || *at < 0) return Error{"SECONDS must be a number of seconds, 0 or more"};
    const std::string_view name = NextWord(rest);
    const auto known = Commands().find(name);
    if (known == Commands().end()) {
        return Error{name.empty() ? std::string("missing command")
                                  : "unknown command '" + std::string(name) + "'"};
    }
    ScriptCommand command;
    command.at = *at;
    command.kind = known->second.kind;
    const std::string usage = std::string(name);
    switch (known->second.arguments) {
        case Arguments::None:
            break;
        case Arguments::Point:
        case Arguments::PointAndDelta: {
            // X and Y are read in separate statements because each call takes a word off `rest`;
            // as arguments of one call their order would be unspecified.
            const auto x = Number(NextWord(rest));
            const auto y = Number(NextWord(rest));
            if (!x || !y) return Error{usage + " needs X and Y in window pixels"};
            command.x = static_cast<float>(*x);
            command.y = static_cast<float>(*y);
            if (known->second.arguments == Arguments::PointAndDelta) {
                const auto delta = Number(NextWord(rest));
                if (!delta) return Error{usage + " needs X, Y and DELTA in pixels"};
                command.delta = static_cast<float>(*delta);
            }
            break;
        }
        case Arguments::Cell: {
            const auto x = Integer(NextWord(rest));
            const auto z = Integer(NextWord(rest));
            if (!x || !z) return Error{usage + " needs the cell's whole X and Z"};
            // A cell's X and Z travel in the fields that otherwise hold window pixels, Z in `y`;
            // the command's kind tells which is meant.
            command.x = static_cast<float>(*x);
            command.y = static_cast<float>(*z);
            break;
        }
        case Arguments::Rest:
            command.argument = std::string(Trim(rest));
            // Marks the line as used up, or the check for leftover words below would refuse the
            // argument itself.
            rest = {};
            if (command.argument.empty()) return Error{usage + " needs an argument"};
            break;
    }
    // Catches surplus words: "quit now" fails with "unexpected 'now'".
    if (!Trim(rest).empty()) return Error{"unexpected '" + std::string(Trim(rest)) + "'"};
    return command;
}

}  // namespace

Result<std::vector<ScriptCommand>> ParseScript(std::string_view script) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        const std::string_view line = script.substr(0, end);
        // The last line may lack its '\n': `end` is then npos, substr took everything, and
        // clearing the whole script ends the loop.
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
        ++lineNumber;
        const std::string_view text = Trim(line);
        // Only a '#' at the start of the trimmed line makes a comment; further on it belongs to
        // the argument. Skipped lines are already counted, so error messages match the file.
        if (text.empty() || text.front() == '#') continue;
        Result<ScriptCommand> command = ParseLine(text);
        if (!command) {
            return Error{"line " + std::to_string(lineNumber) + ": " + command.error() + ": " +
                         std::string(text)};
        }
        command.value().line = lineNumber;
        commands.push_back(std::move(command).value());
    }
    // Due stops at the first command that is not due yet, so without sorting an early command
    // written late would wait behind a later one.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
    return commands;
}

std::optional<KeyChord> ParseKeyChord(std::string_view argument) {
    KeyChord chord;
    // The last part is the key, so that "ctrl++" names the plus key.
    while (true) {
        // The search skips the first character, so a '+' there belongs to the key: "ctrl++" splits
        // off "ctrl" and leaves "+", in which no further '+' is found.
        const std::size_t plus = argument.find('+', 1);
        if (plus == std::string_view::npos) break;
        std::string modifier(argument.substr(0, plus));
        // Only modifiers are lower-cased; the key keeps its case. The unsigned char matters
        // because tolower is undefined for negative values.
        std::transform(modifier.begin(), modifier.end(), modifier.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (modifier == "ctrl") {
            chord.ctrl = true;
        } else if (modifier == "shift") {
            chord.shift = true;
        } else {
            return std::nullopt;
        }
        argument.remove_prefix(plus + 1);
    }
    // Reached with "ctrl+", where nothing follows the modifier.
    if (argument.empty()) return std::nullopt;
    chord.key = std::string(argument);
    return chord;
}

// The index only moves forward, so a command is handed out once. A long frame returns several
// together, and a `now` of 0.4999999 already releases a command set at 0.5.
std::vector<ScriptCommand> ScriptRunner::Due(double now) {
    std::vector<ScriptCommand> due;
    // Fixed frame times add up with rounding error; a command is due within a microsecond.
    while (next_ < commands_.size() && commands_[next_].at <= now + 1e-6) {
        due.push_back(commands_[next_++]);
    }
    return due;
}

}  // namespace vexlo
