/*
 * Turns the tutorial text into Tutorial objects and writes single steps back as text.
 * ParseTutorialFile cuts the text into lines, where a [level] header opens a tutorial and the
 * lines after it add steps through ParseStep. ParseStep looks the kind up in StepKinds, whose make
 * function builds the step from its own fields, and then fills in the start, end and delay shared
 * by all kinds. LoadTutorials finally swaps each level name for its hash code. The first error
 * ends the whole load and carries the number of the line it came from.
 */
#include "core/tutorial/tutorial_file.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "core/browse/built_in_levels.hpp"
#include "core/tutorial/tutorial_step_kinds.hpp"
#include "data/embedded.hpp"

namespace vexlo {

namespace {

// The position of a name is the numeric value of its GameEvent: ParseEvent casts the index to the
// enum and GameEventName indexes with the enum. ClickOnDialog at index 1 must therefore be the
// enumerator with value 1, and a new event goes at the same place in both.
constexpr std::array<std::string_view, 21> EVENT_NAMES = {
    "LevelOpened",           "ClickOnDialog",
    "PreviousStepCompleted", "ClickOnCube",
    "InstructionSet",        "StartButton",
    "RetryButton",           "ClearButton",
    "HintsButton",           "NextLevelButton",
    "ToggleEditButton",      "EndOfSalto",
    "CreatorNameChosen",     "EditorDeleteButton",
    "EditorTeleportButton",  "EditorNewFallingCubeButton",
    "EditorNewCubeButton",   "EditorEndCubeButton",
    "PuzzleTitleChanged",    "LargeWaterLilyMoved",
    "SmallWaterLilyMoved",
};

// Positions match the values of HighlightButton in the same way. FormatTutorialStep indexes this
// table without a range check, so each button a step can hold needs an entry.
constexpr std::array<std::string_view, 12> BUTTON_NAMES = {
    "Start",         "Retry",          "Clear",
    "Hint",          "NextLevel",      "ToggleEdit",
    "EditorDelete",  "EditorTeleport", "EditorNewFallingCube",
    "EditorNewCube", "EditorEndCube",  "PuzzleTitleInputField",
};

// Positions are the numbers that ToCubeInstruction takes and ToInt gives back.
constexpr std::array<std::string_view, 7> INSTRUCTION_NAMES = {"None", "Up",   "Down",  "Right",
                                                               "Left", "Jump", "Rewind"};

// Ties the suffix of a width.xx field to its language, for reading and for writing. A new language
// also needs its width field in the ShowDialog entry of StepKinds, or ParseStep rejects the field
// as unknown.
struct LanguageCode {
    std::string_view code;
    Language language;
};
constexpr std::array<LanguageCode, 7> LANGUAGE_CODES = {{{"en", Language::English},
                                                         {"fr", Language::French},
                                                         {"de", Language::German},
                                                         {"es", Language::Spanish},
                                                         {"pt", Language::Portuguese},
                                                         {"it", Language::Italian},
                                                         {"ja", Language::Japanese}}};

// The lists whose levels are picked by number. TutorialLevelHashCode maps the same names to level
// tables, so a new name has to be added there too; the editor level has no number and is handled
// apart.
constexpr std::array<std::string_view, 3> LISTS = {"campaign", "featured", "new"};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // Lines are split at '\n' alone, so a file with Windows line endings leaves a '\r' at the end
    // of each line, which goes here.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

template <std::size_t N>
int IndexIn(const std::array<std::string_view, N>& names, std::string_view name) {
    // The match is exact, including case. Callers must test for -1 before they cast the result to
    // an enum.
    for (std::size_t k = 0; k < N; ++k) {
        if (names[k] == name) return static_cast<int>(k);
    }
    return -1;
}

bool ParseFloat(std::string_view text, float& value) {
    text = Trim(text);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use and still reports success, so "1.5x" is
    // caught only by comparing the end pointer. It also accepts "inf" and "nan", which isfinite
    // turns away.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool ParseInt(std::string_view text, int& value) {
    text = Trim(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // As with floats, the whole text must be used: "12.5" stops at the point and fails, and a
    // number too large for int sets the error code. A false result may still have written to
    // value, so callers have to give up on it.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// "(a,b)(c,d)..." or a single "(a,b)".
bool ParseTuples(std::string_view text, std::size_t size, std::vector<std::vector<float>>& out) {
    out.clear();
    while (!text.empty()) {
        // The next tuple must follow the last ')' directly; a space between two tuples fails here,
        // while spaces around a number inside one are trimmed by ParseFloat.
        if (text.front() != '(') return false;
        const std::size_t close = text.find(')');
        if (close == std::string_view::npos) return false;
        // For "(1,2)" the ')' is at 4, so this takes 3 characters from position 1, "1,2".
        std::string_view inside = text.substr(1, close - 1);
        std::vector<float> values;
        while (true) {
            const std::size_t comma = inside.find(',');
            float value = 0;
            // With no comma left, the count is npos and substr takes the rest, so the last number
            // needs no code of its own. An empty place, as in "(1,,2)" or "()", fails in
            // ParseFloat.
            if (!ParseFloat(inside.substr(0, comma), value)) return false;
            values.push_back(value);
            if (comma == std::string_view::npos) break;
            inside.remove_prefix(comma + 1);
        }
        // Callers index the values directly afterwards, so each tuple must have exactly the size
        // they asked for.
        if (values.size() != size) return false;
        out.push_back(std::move(values));
        text.remove_prefix(close + 1);
    }
    // Empty text skips the loop and counts as a failure, so success means at least one tuple.
    return !out.empty();
}

// "Name" or "Name(1,2,3)": an event with its parameters.
bool ParseEvent(std::string_view text, GameEvent& event, std::vector<float>& parameters) {
    parameters.clear();
    const std::size_t open = text.find('(');
    // Without a '(' the count is npos, and the whole text is looked up as the name.
    const int index = IndexIn(EVENT_NAMES, text.substr(0, open));
    if (index < 0) return false;
    event = static_cast<GameEvent>(index);
    if (open == std::string_view::npos) return true;
    // This also keeps the length below from wrapping around: once the text ends in ')' after the
    // '(', it has at least open + 2 characters.
    if (text.back() != ')') return false;
    // "ClickOnCube(1,2)" has 16 characters with '(' at 11, so this takes 16 - 11 - 2 = 3
    // characters from 12, "1,2". Empty parentheses fail in ParseFloat; an event without parameters
    // is written without them.
    std::string_view inside = text.substr(open + 1, text.size() - open - 2);
    while (true) {
        const std::size_t comma = inside.find(',');
        float value = 0;
        // Parameters are stored as floats but must be whole, so "2.0" passes and "2.5" fails.
        if (!ParseFloat(inside.substr(0, comma), value) || value != std::trunc(value)) return false;
        parameters.push_back(value);
        if (comma == std::string_view::npos) break;
        inside.remove_prefix(comma + 1);
    }
    return true;
}

bool ParseBool(std::string_view text, bool& value) {
    if (text == "true") {
        value = true;
    } else if (text == "false") {
        value = false;
    } else {
        return false;
    }
    return true;
}

// The words of a step line; a double-quoted value may hold spaces.
Result<std::vector<std::string>> Words(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    // Tells an empty quoted word from no word at all: a lone "" yields one empty word, while a run
    // of spaces yields none.
    bool any = false;
    for (char c : line) {
        // Quotes are dropped and may open in the middle of a word, so key="a b" becomes the single
        // word key=a b. There is no escape, so a value can't contain a quote itself.
        if (c == '"') {
            quoted = !quoted;
            any = true;
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t')) {
            if (any) words.push_back(std::move(word));
            // A moved-from string has an unspecified value; clearing it gives the next word an
            // empty start.
            word.clear();
            any = false;
            continue;
        }
        word += c;
        any = true;
    }
    if (quoted) return Error{"a quote is not closed"};
    if (any) words.push_back(std::move(word));
    return words;
}

using StepFields = std::map<std::string, std::string, std::less<>>;

// One kind of step: its name in the file, the fields it accepts besides start, end and delay, and
// the function that builds it. That function gets the whole field map but leaves the shared fields
// to ParseStep.
struct StepKind {
    std::string_view name;
    std::vector<std::string_view> fields;
    std::function<Result<std::unique_ptr<TutorialStep>>(const StepFields&)> make;
};

Error FieldError(std::string_view field, std::string_view value, std::string_view expected) {
    return Error{"field '" + std::string(field) + "' has '" + std::string(value) + "', expected " +
                 std::string(expected)};
}

// Reads the optional field `name` with `parse`; an absent field keeps the default.
template <typename T, typename Parse>
std::optional<Error> Read(const StepFields& fields, std::string_view name, T& target, Parse parse,
                          std::string_view expected) {
    // The map's std::less<> lets a string_view be looked up without building a string. An absent
    // field is no error here, so a required one has to be checked by the caller.
    const auto it = fields.find(name);
    if (it == fields.end()) return std::nullopt;
    if (!parse(it->second, target)) return FieldError(name, it->second, expected);
    return std::nullopt;
}

bool ParsePoint(std::string_view text, std::size_t size, std::vector<float>& point) {
    std::vector<std::vector<float>> tuples;
    // Exactly one tuple is allowed: "(1,2)(3,4)" parses as a list but is no point.
    if (!ParseTuples(text, size, tuples) || tuples.size() != 1) return false;
    point = tuples.front();
    return true;
}

// Returns the error from the enclosing make function, so it works only where a map called fields
// is in scope and the return type can be built from an Error. A macro is used because a function
// could not return on its caller's behalf.
#define VEXLO_READ(name, target, parse, expected) \
    if (auto error = Read(fields, name, target, parse, expected)) return *error;

// The table is built on the first call and lives until the program ends, so the pointer ParseStep
// takes into it stays valid. A new kind needs an entry here and a branch in FormatTutorialStep.
const std::vector<StepKind>& StepKinds() {
    static const std::vector<StepKind> kinds = {
        {"ShowDialog",
         {"key", "blocking", "offset", "width", "width.en", "width.fr", "width.de", "width.es",
          "width.pt", "width.it", "width.ja"},
         [](const StepFields& fields) -> Result<std::unique_ptr<TutorialStep>> {
             auto step = std::make_unique<ShowDialogTutorialStep>();
             const auto key = fields.find("key");
             // An empty key, written key="", is refused just like a missing one.
             if (key == fields.end() || key->second.empty()) {
                 return Error{"a dialog needs its text's key (key=\"...\")"};
             }
             step->dialogKey = key->second;
             VEXLO_READ("blocking", step->blocking, ParseBool, "true or false");
             std::vector<float> offset;
             const auto parseOffset = [](std::string_view text, std::vector<float>& point) {
                 return ParsePoint(text, 3, point);
             };
             VEXLO_READ("offset", offset, parseOffset, "(x,y,z)");
             // Still empty means the field was absent and the step keeps its default; a field that
             // was read holds exactly three numbers.
             if (!offset.empty()) step->tobblePositionOffset = {offset[0], offset[1], offset[2]};
             VEXLO_READ("width", step->dialogWidth, ParseInt, "a whole number");
             for (const LanguageCode& code : LANGUAGE_CODES) {
                 int width = 0;
                 const std::string name = "width." + std::string(code.code);
                 // Without this skip, an absent width would be pushed as an override of 0.
                 if (fields.count(name) == 0) continue;
                 VEXLO_READ(name, width, ParseInt, "a whole number");
                 // The overrides come out in the order of LANGUAGE_CODES, whatever the order on
                 // the line. width.de=500 adds German with 500.
                 step->dialogWidthForLanguageOverride.push_back({code.language, width});
             }
             return std::unique_ptr<TutorialStep>(std::move(step));
         }},
        {"HideDialog",
         {},
         [](const StepFields&) -> Result<std::unique_ptr<TutorialStep>> {
             return std::unique_ptr<TutorialStep>(std::make_unique<HideDialogTutorialStep>());
         }},
        {"ShowClickOnCube",
         {"cell"},
         [](const StepFields& fields) -> Result<std::unique_ptr<TutorialStep>> {
             auto step = std::make_unique<ShowClickOnCubeTutorialStep>();
             std::vector<float> cell;
             const auto parseCell = [](std::string_view text, std::vector<float>& point) {
                 return ParsePoint(text, 2, point);
             };
             VEXLO_READ("cell", cell, parseCell, "(x,z)");
             // A malformed cell has already returned above, so empty can only mean that the field
             // is missing.
             if (cell.empty()) return Error{"a marker needs its cell (cell=(x,z))"};
             step->positionX = cell[0];
             // The second number is z, not y: cell=(2,5) gives positionX 2 and positionZ 5.
             step->positionZ = cell[1];
             return std::unique_ptr<TutorialStep>(std::move(step));
         }},
        {"HideClickOnCube",
         {},
         [](const StepFields&) -> Result<std::unique_ptr<TutorialStep>> {
             return std::unique_ptr<TutorialStep>(std::make_unique<HideClickOnCubeTutorialStep>());
         }},
        {"ShowButtonHighlight",
         {"button", "noAnimation", "startAngle", "endAngle", "startOffset", "movement", "yScale"},
         [](const StepFields& fields) -> Result<std::unique_ptr<TutorialStep>> {
             auto step = std::make_unique<ShowButtonHighlightTutorialStep>();
             ButtonHighlight& highlight = step->highlight;
             FocusStyle& h = highlight.style;
             const auto parseButton = [](std::string_view text, HighlightButton& button) {
                 const int index = IndexIn(BUTTON_NAMES, text);
                 // The cast happens only for a known name, so a failed lookup never stores -1 as a
                 // button.
                 if (index >= 0) button = static_cast<HighlightButton>(index);
                 return index >= 0;
             };
             // Read would quietly keep the default button if the field were absent, so its
             // presence is checked first.
             if (fields.count("button") == 0) return Error{"a highlight needs its button"};
             VEXLO_READ("button", highlight.button, parseButton, "a level-screen button");
             VEXLO_READ("noAnimation", h.noAnimation, ParseBool, "true or false");
             VEXLO_READ("startAngle", h.startAngle, ParseFloat, "a number");
             VEXLO_READ("endAngle", h.endAngle, ParseFloat, "a number");
             VEXLO_READ("yScale", h.yScale, ParseFloat, "a number");
             std::vector<float> point;
             const auto parsePair = [](std::string_view text, std::vector<float>& p) {
                 return ParsePoint(text, 2, p);
             };
             VEXLO_READ("startOffset", point, parsePair, "(x,y)");
             if (!point.empty()) {
                 h.startOffsetX = point[0];
                 h.startOffsetY = point[1];
             }
             // point serves both fields. Without the clear, a line with startOffset but no
             // movement would copy the offset into the movement.
             point.clear();
             VEXLO_READ("movement", point, parsePair, "(x,y)");
             if (!point.empty()) {
                 h.movementX = point[0];
                 h.movementY = point[1];
             }
             return std::unique_ptr<TutorialStep>(std::move(step));
         }},
        {"HideButtonHighlight",
         {"reEnableButtons", "reEnableInputs"},
         [](const StepFields& fields) -> Result<std::unique_ptr<TutorialStep>> {
             auto step = std::make_unique<HideButtonHighlightTutorialStep>();
             VEXLO_READ("reEnableButtons", step->reEnableButtons, ParseBool, "true or false");
             VEXLO_READ("reEnableInputs", step->reEnableInputs, ParseBool, "true or false");
             return std::unique_ptr<TutorialStep>(std::move(step));
         }},
        {"ShowInstructionHighlight",
         {"instruction"},
         [](const StepFields& fields) -> Result<std::unique_ptr<TutorialStep>> {
             auto step = std::make_unique<ShowInstructionHighlightTutorialStep>();
             const auto parseInstruction = [](std::string_view text, CubeInstruction& value) {
                 const int index = IndexIn(INSTRUCTION_NAMES, text);
                 // The index goes through ToCubeInstruction instead of a cast, the counterpart of
                 // ToInt in FormatTutorialStep.
                 if (index >= 0) value = ToCubeInstruction(index);
                 return index >= 0;
             };
             if (fields.count("instruction") == 0)
                 return Error{"a highlight needs its instruction"};
             VEXLO_READ("instruction", step->instruction, parseInstruction,
                        "None, Up, Down, Right, Left, Jump or Rewind");
             return std::unique_ptr<TutorialStep>(std::move(step));
         }},
        {"HideInstructionHighlight",
         {},
         [](const StepFields&) -> Result<std::unique_ptr<TutorialStep>> {
             return std::unique_ptr<TutorialStep>(
                 std::make_unique<HideInstructionHighlightTutorialStep>());
         }},
        {"ShowDragTrail",
         {"largeLily", "smallLily", "positions"},
         [](const StepFields& fields) -> Result<std::unique_ptr<TutorialStep>> {
             auto step = std::make_unique<ShowDragTrailTutorialStep>();
             DragTrail& trail = step->trail;
             VEXLO_READ("largeLily", trail.startAtLargeWaterLily, ParseBool, "true or false");
             VEXLO_READ("smallLily", trail.startAtSmallWaterLily, ParseBool, "true or false");
             std::vector<std::vector<float>> points;
             const auto parsePoints = [](std::string_view text,
                                         std::vector<std::vector<float>>& out) {
                 return ParseTuples(text, 2, out);
             };
             VEXLO_READ("positions", points, parsePoints, "cells (x,z)(x,z)...");
             // The file gives cells on the ground plane, so (3,4) becomes the point 3, 0, 4.
             for (const auto& p : points) trail.positions.push_back({p[0], 0, p[1]});
             const bool lily = trail.startAtLargeWaterLily || trail.startAtSmallWaterLily;
             // A trail that starts at a lily pad takes exactly one position, an offset; any other
             // trail needs two cells or more to run between. A missing positions field leaves zero
             // and fails either way.
             if (lily ? trail.positions.size() != 1 : trail.positions.size() < 2) {
                 return Error{lily ? "a lily pad's demonstration needs one offset (positions=(x,z))"
                                   : "a demonstration needs at least two cells"};
             }
             return std::unique_ptr<TutorialStep>(std::move(step));
         }},
        {"HideDragTrail",
         {},
         [](const StepFields&) -> Result<std::unique_ptr<TutorialStep>> {
             return std::unique_ptr<TutorialStep>(std::make_unique<HideDragTrailTutorialStep>());
         }},
        {"ToggleButtons",
         {"buttonsOn"},
         [](const StepFields& fields) -> Result<std::unique_ptr<TutorialStep>> {
             auto step = std::make_unique<ToggleButtonsTutorialStep>();
             // There is no default to fall back on for this kind: the line has to say whether the
             // buttons go on or off.
             if (fields.count("buttonsOn") == 0) return Error{"ToggleButtons needs buttonsOn"};
             VEXLO_READ("buttonsOn", step->buttonsOn, ParseBool, "true or false");
             return std::unique_ptr<TutorialStep>(std::move(step));
         }},
    };
    return kinds;
}

#undef VEXLO_READ

Result<std::unique_ptr<TutorialStep>> ParseStep(std::string_view line) {
    // The line must hold at least one word, since w.front() is read without a check.
    // ParseTutorialFile sees to that by trimming lines and skipping the empty ones.
    Result<std::vector<std::string>> words = Words(line);
    if (!words) return Error{words.error()};
    const std::vector<std::string>& w = words.value();
    const StepKind* kind = nullptr;
    for (const StepKind& candidate : StepKinds()) {
        if (candidate.name == w.front()) kind = &candidate;
    }
    if (kind == nullptr) return Error{"unknown step kind '" + w.front() + "'"};
    StepFields fields;
    bool immediate = false;
    for (std::size_t k = 1; k < w.size(); ++k) {
        // The flag stands alone without '=', so it has to be recognised before the name=value
        // split. It may stand anywhere after the kind and may be repeated.
        if (w[k] == "immediate") {
            immediate = true;
            continue;
        }
        // The split is at the first '=', so a value may contain further ones.
        const std::size_t equals = w[k].find('=');
        if (equals == std::string::npos) return Error{"'" + w[k] + "' is not name=value"};
        std::string name = w[k].substr(0, equals);
        const bool common = name == "start" || name == "end" || name == "delay";
        bool known = common;
        // Checking names against the kind's list turns a misspelt field into an error; otherwise
        // Read would find nothing under the right name and keep the default.
        for (std::string_view field : kind->fields) known = known || field == name;
        if (!known) {
            return Error{"a " + std::string(kind->name) + " step has no field '" + name + "'"};
        }
        // emplace keeps the existing entry when the name is taken, so without this check a second
        // value would be dropped silently.
        if (fields.count(name) != 0) return Error{"field '" + name + "' is given twice"};
        fields.emplace(std::move(name), w[k].substr(equals + 1));
    }
    // The kind's own fields are read before the shared ones, so their errors are reported first.
    Result<std::unique_ptr<TutorialStep>> made = kind->make(fields);
    if (!made) return made;
    TutorialStep& step = *made.value();
    step.endsImmediately = immediate;
    if (auto it = fields.find("start"); it != fields.end()) {
        if (!ParseEvent(it->second, step.startEvent, step.startParams)) {
            return FieldError("start", it->second, "an event, with whole-number parameters");
        }
    } else {
        return Error{"a step needs its start event (start=...)"};
    }
    // An immediate step may leave out its end event, but one that is given is still parsed and
    // must be valid.
    if (auto it = fields.find("end"); it != fields.end()) {
        if (!ParseEvent(it->second, step.endEvent, step.endParams)) {
            return FieldError("end", it->second, "an event, with whole-number parameters");
        }
    } else if (!immediate) {
        return Error{"a step needs its end event (end=...) or the flag immediate"};
    }
    if (auto it = fields.find("delay"); it != fields.end()) {
        // The comparison with 0 is reached only after a successful parse, so it tests the value
        // just read.
        if (!ParseFloat(it->second, step.startDelay) || step.startDelay < 0) {
            return FieldError("delay", it->second, "seconds, 0 or more");
        }
    }
    return made;
}

Result<TutorialLevel> ParseLevel(std::string_view header) {
    TutorialLevel level;
    header = Trim(header);
    // The editor level is the bare word without a number, so the header is compared as a whole
    // before any split.
    if (header == TutorialLevel::EDITOR) {
        level.list = std::string(TutorialLevel::EDITOR);
        return level;
    }
    const std::size_t space = header.find(' ');
    const std::string_view list = header.substr(0, space);
    // The test for npos must come before the substr: npos + 1 wraps to 0, and the whole header
    // would be parsed as the number. "campaign 12" splits at 8 into the list campaign and the
    // index 12, and ParseInt trims extra spaces in between.
    if (IndexIn(LISTS, list) < 0 || space == std::string_view::npos ||
        !ParseInt(header.substr(space + 1), level.index) || level.index < 1) {
        return Error{"'[" + std::string(header) +
                     "]' names no level (campaign N, featured N, new N or editor)"};
    }
    level.list = std::string(list);
    return level;
}

std::string Number(float value) {
    std::ostringstream out;
    // The default stream format gives up to six significant digits and no trailing zeros, so 2 is
    // written as "2" and 0.5 as "0.5".
    out << value;
    return out.str();
}

std::string EventText(GameEvent event, const std::vector<float>& parameters) {
    std::string text(GameEventName(event));
    // No parentheses are written without parameters, since ParseEvent refuses an empty pair.
    if (parameters.empty()) return text;
    text += '(';
    for (std::size_t k = 0; k < parameters.size(); ++k) {
        if (k > 0) text += ',';
        text += Number(parameters[k]);
    }
    return text + ')';
}

std::string_view LanguageCodeOf(Language language) {
    for (const LanguageCode& code : LANGUAGE_CODES) {
        if (code.language == language) return code.code;
    }
    // A language outside the table still gets a visible placeholder in the formatted line, but
    // ParseStep knows no field of that name.
    return "??";
}

std::string Bool(bool value) {
    return value ? "true" : "false";
}

}  // namespace

std::string TutorialLevel::Name() const {
    // Serves in error messages and as the identity of a level when ParseTutorialFile looks for
    // duplicates.
    return list == EDITOR ? list : list + " " + std::to_string(index);
}

std::string_view GameEventName(GameEvent gameEvent) {
    const auto index = static_cast<std::size_t>(gameEvent);
    // A negative enum value becomes a very large index in the cast, so the single comparison
    // covers both ends of the table.
    return index < EVENT_NAMES.size() ? EVENT_NAMES[index] : "?";
}

Result<std::vector<AuthoredTutorial>> ParseTutorialFile(std::string_view text) {
    std::vector<AuthoredTutorial> tutorials;
    int lineNumber = 0;
    while (!text.empty()) {
        // Counted before blank lines and comments are skipped, so the number in an error matches
        // the one an editor shows.
        ++lineNumber;
        const std::size_t newline = text.find('\n');
        const std::string_view line = Trim(text.substr(0, newline));
        // The last line may lack a newline; then the whole rest is removed, which ends the loop.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // A '#' starts a comment only at the beginning of a line; further on it is part of the
        // step.
        if (line.empty() || line.front() == '#') continue;
        const auto fail = [lineNumber](const std::string& message) {
            return Error{"line " + std::to_string(lineNumber) + ": " + message};
        };
        if (line.front() == '[') {
            // A lone "[" fails here because its last character is not ']', so the size - 2 below
            // can't wrap around.
            if (line.back() != ']') return fail("a level header ends with ']'");
            Result<TutorialLevel> level = ParseLevel(line.substr(1, line.size() - 2));
            if (!level) return fail(level.error());
            for (const AuthoredTutorial& other : tutorials) {
                // Names are compared after parsing, so "[new 3]" and "[new  3]" count as the same
                // level.
                if (other.level.Name() == level.value().Name()) {
                    return fail("a second tutorial for " + other.level.Name() +
                                " would never start");
                }
            }
            tutorials.push_back({std::move(level).value(), lineNumber, Tutorial{}});
            continue;
        }
        if (tutorials.empty()) return fail("a step comes before the first [level] header");
        // Looked up anew for each line, because adding a tutorial can move the vector's elements
        // and leave an older reference dangling.
        Tutorial& tutorial = tutorials.back().tutorial;
        if (line.rfind("info:", 0) == 0) {
            // 5 is the length of "info:". A second info line for the same level replaces the
            // first.
            tutorial.info = std::string(Trim(line.substr(5)));
            continue;
        }
        Result<std::unique_ptr<TutorialStep>> step = ParseStep(line);
        if (!step) return fail(step.error());
        tutorial.tutorialSteps.push_back(std::move(step).value());
    }
    // Whether a tutorial stayed empty is known only once the next header or the end of the text is
    // reached, so this runs last and reports the header's stored line. Text without any header
    // gives an empty list, not an error.
    for (const AuthoredTutorial& authored : tutorials) {
        if (authored.tutorial.tutorialSteps.empty()) {
            return Error{"line " + std::to_string(authored.line) + ": the tutorial of " +
                         authored.level.Name() + " has no steps"};
        }
    }
    return tutorials;
}

Result<std::int32_t> TutorialLevelHashCode(const TutorialLevel& level) {
    // 0 is the hash code a new editor level carries, so it needs no table.
    if (level.list == TutorialLevel::EDITOR) return std::int32_t{0};
    const std::vector<LevelInfo>* list = nullptr;
    if (level.list == "campaign") list = &StandardLevelsInfos();
    if (level.list == "featured") list = &FeaturedLevelsInfos();
    if (level.list == "new") list = &NewPuzzles();
    // A list name without a table leaves the pointer null and gets the same error as a number out
    // of range. The test for index < 1 comes first, so the cast to an unsigned type never sees a
    // negative number.
    if (list == nullptr || level.index < 1 ||
        static_cast<std::size_t>(level.index) > list->size()) {
        return Error{level.Name() + " is not a shipped level"};
    }
    // Levels are numbered from 1 in the file: campaign 1 is element 0.
    return (*list)[static_cast<std::size_t>(level.index - 1)].hashcode;
}

Result<std::vector<Tutorial>> LoadTutorials(std::string_view text) {
    Result<std::vector<AuthoredTutorial>> authored = ParseTutorialFile(text);
    if (!authored) return Error{authored.error()};
    std::vector<Tutorial> tutorials;
    for (AuthoredTutorial& entry : authored.value()) {
        Result<std::int32_t> hash = TutorialLevelHashCode(entry.level);
        // The parser accepts any number from 1 up, so a level past the end of its list comes to
        // light only here; the stored header line lets the message still point to it.
        if (!hash) return Error{"line " + std::to_string(entry.line) + ": " + hash.error()};
        entry.tutorial.levelDescriptionHashcode = hash.value();
        // The steps are held by unique_ptr, so a tutorial can only be moved; the parsed entry is
        // left without them.
        tutorials.push_back(std::move(entry.tutorial));
    }
    return tutorials;
}

Result<std::vector<Tutorial>> LoadShippedTutorials() {
    return LoadTutorials(embedded::tutorials);
}

// Writes a step in the syntax ParseStep reads, the shared fields first and the kind's own after
// them. A hidden dialog might give "HideDialog start=ClickOnDialog immediate".
std::string FormatTutorialStep(const TutorialStep& step) {
    std::string line;
    // Kept apart from line, because the branches below find the kind's fields before start, delay
    // and end are written, yet they go last.
    std::string fields;
    const auto add = [&fields](std::string_view name, const std::string& value) {
        fields += ' ';
        fields += name;
        fields += '=';
        fields += value;
    };
    if (const auto* s = dynamic_cast<const ShowDialogTutorialStep*>(&step)) {
        line = "ShowDialog";
        // The quotes keep a key with spaces together when Words splits the line.
        add("key", "\"" + s->dialogKey + "\"");
        add("blocking", Bool(s->blocking));
        const Vector3& o = s->tobblePositionOffset;
        // Tuples are written without spaces, since Words would cut an unquoted value at a space.
        add("offset", "(" + Number(o.x) + "," + Number(o.y) + "," + Number(o.z) + ")");
        add("width", std::to_string(s->dialogWidth));
        for (const DialogWidthForLanguage& entry : s->dialogWidthForLanguageOverride) {
            add("width." + std::string(LanguageCodeOf(entry.systemLanguage)),
                std::to_string(entry.dialogWidthOverride));
        }
    } else if (dynamic_cast<const HideDialogTutorialStep*>(&step) != nullptr) {
        line = "HideDialog";
    } else if (const auto* c = dynamic_cast<const ShowClickOnCubeTutorialStep*>(&step)) {
        line = "ShowClickOnCube";
        add("cell", "(" + Number(c->positionX) + "," + Number(c->positionZ) + ")");
    } else if (dynamic_cast<const HideClickOnCubeTutorialStep*>(&step) != nullptr) {
        line = "HideClickOnCube";
    } else if (const auto* b = dynamic_cast<const ShowButtonHighlightTutorialStep*>(&step)) {
        const FocusStyle& h = b->highlight.style;
        line = "ShowButtonHighlight";
        add("button", std::string(BUTTON_NAMES[static_cast<std::size_t>(b->highlight.button)]));
        add("noAnimation", Bool(h.noAnimation));
        add("startAngle", Number(h.startAngle));
        add("endAngle", Number(h.endAngle));
        add("startOffset", "(" + Number(h.startOffsetX) + "," + Number(h.startOffsetY) + ")");
        add("movement", "(" + Number(h.movementX) + "," + Number(h.movementY) + ")");
        add("yScale", Number(h.yScale));
    } else if (const auto* hb = dynamic_cast<const HideButtonHighlightTutorialStep*>(&step)) {
        line = "HideButtonHighlight";
        add("reEnableButtons", Bool(hb->reEnableButtons));
        add("reEnableInputs", Bool(hb->reEnableInputs));
    } else if (const auto* i = dynamic_cast<const ShowInstructionHighlightTutorialStep*>(&step)) {
        line = "ShowInstructionHighlight";
        add("instruction",
            std::string(INSTRUCTION_NAMES[static_cast<std::size_t>(ToInt(i->instruction))]));
    } else if (dynamic_cast<const HideInstructionHighlightTutorialStep*>(&step) != nullptr) {
        line = "HideInstructionHighlight";
    } else if (const auto* d = dynamic_cast<const ShowDragTrailTutorialStep*>(&step)) {
        line = "ShowDragTrail";
        add("largeLily", Bool(d->trail.startAtLargeWaterLily));
        add("smallLily", Bool(d->trail.startAtSmallWaterLily));
        std::string points;
        for (const Vector3& p : d->trail.positions) {
            // The height is left out: the file holds only x and z, and the parser sets y to 0.
            points += "(" + Number(p.x) + "," + Number(p.z) + ")";
        }
        add("positions", points);
    } else if (dynamic_cast<const HideDragTrailTutorialStep*>(&step) != nullptr) {
        line = "HideDragTrail";
    } else if (const auto* t = dynamic_cast<const ToggleButtonsTutorialStep*>(&step)) {
        line = "ToggleButtons";
        add("buttonsOn", Bool(t->buttonsOn));
    } else {
        // A type without a branch above still gets its events written, but under a name StepKinds
        // doesn't have, so ParseStep would refuse the line.
        line = "Step";
    }
    line += " start=" + EventText(step.startEvent, step.startParams);
    if (step.startDelay != 0) line += " delay=" + Number(step.startDelay);
    if (step.endsImmediately) {
        line += " immediate";
    } else {
        line += " end=" + EventText(step.endEvent, step.endParams);
    }
    return line + fields;
}

}  // namespace vexlo
