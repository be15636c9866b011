/*
 * Turns a line of text into editor steps, plays them on an editor and writes the outcome back as
 * text. ParseEditorSteps yields the steps, ApplyEditorStep turns each into the calls a user's
 * input would make, and DescribeEditor reads the counters and a snapshot. HeadlessEditor wraps a
 * level scene around this and plays time forward after its start and after each step, so the next
 * step meets a board at rest.
 */
#include "core/editor/editor_steps.hpp"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "core/level/level_serializer.hpp"

namespace vexlo {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The words are views into `s`, so the text behind it must outlive the list.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    while (true) {
        s = Trim(s);
        if (s.empty()) return words;
        std::size_t end = 0;
        while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
        words.push_back(s.substr(0, end));
        s.remove_prefix(end);
    }
}

std::optional<int> Integer(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be a number: "12a" stops at the 'a' and gives none, and so do "+1" and
    // a value too large for int.
    if (word.empty() || error != std::errc{} || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<LevelEditorTool> ToolOf(std::string_view letter) {
    if (letter == "C") return LevelEditorTool::DefaultCube;
    if (letter == "F") return LevelEditorTool::FallingCube;
    if (letter == "T") return LevelEditorTool::Teleport;
    if (letter == "E") return LevelEditorTool::EndCube;
    if (letter == "D") return LevelEditorTool::Delete;
    return std::nullopt;
}

}  // namespace

Result<std::vector<EditorStep>> ParseEditorSteps(std::string_view text) {
    std::vector<EditorStep> steps;
    while (true) {
        const std::size_t end = text.find(';');
        // Without a further ';', `end` is npos and substr takes the rest of the text as the last
        // part.
        const std::string_view part = Trim(text.substr(0, end));
        if (!part.empty()) {
            const std::vector<std::string_view> words = Words(part);
            EditorStep step;
            if (words.size() == 1 && words[0] == "undo") {
                step.kind = EditorStep::Kind::Undo;
            } else if (words.size() == 1 && words[0] == "redo") {
                step.kind = EditorStep::Kind::Redo;
            } else {
                const std::optional<LevelEditorTool> tool =
                    words.size() == 3 ? ToolOf(words[0]) : std::nullopt;
                const std::optional<int> x = words.size() == 3 ? Integer(words[1]) : std::nullopt;
                const std::optional<int> z = words.size() == 3 ? Integer(words[2]) : std::nullopt;
                // A wrong word count leaves all three empty, so this one test catches it along
                // with an unknown letter or a bad number. The first bad step ends the parse, and
                // the steps read before it are not returned.
                if (!tool || !x || !z) {
                    return Error{"bad step '" + std::string(part) +
                                 "': expected C|F|T|E|D X Z, undo or redo"};
                }
                step.tool = *tool;
                step.x = *x;
                step.z = *z;
            }
            steps.push_back(step);
        }
        if (end == std::string_view::npos) return steps;
        text.remove_prefix(end + 1);
    }
}

void ApplyEditorStep(LevelEditorManager& editor, const EditorStep& step) {
    switch (step.kind) {
        case EditorStep::Kind::Undo:
            editor.Undo();
            break;
        case EditorStep::Kind::Redo:
            editor.Redo();
            break;
        case EditorStep::Kind::Tap:
            // The tool goes first because the click acts on the current one. Choosing it has an
            // effect of its own: in "T 1 0; C 2 0; T 3 0" the C drops the start pending at 1 0, so
            // the last tap begins a new pair instead of closing one.
            editor.SetCurrentTool(step.tool);
            editor.ClickInLevel({static_cast<float>(step.x), 0.0f, static_cast<float>(step.z)});
            break;
    }
}

std::string DescribeEditor(const LevelEditorManager& editor) {
    // These are the editor's own counters, not a recount of the platforms listed below them.
    std::string out = "counters: cubes=" + std::to_string(editor.cubesNumber) +
                      " falling=" + std::to_string(editor.fallingCubesNumber) +
                      " teleporters=" + std::to_string(editor.teleportersNumber) +
                      " end=" + (editor.endCubeSet ? "1" : "0") + "\n";
    const EditorState state = editor.Snapshot();
    std::vector<EditorPlatform> platforms = state.platforms;
    // Sorting makes the text independent of the order in which the platforms were placed.
    std::sort(platforms.begin(), platforms.end(), [](const EditorPlatform& a, const EditorPlatform& b) {
        return std::tie(a.cell.x, a.cell.z) < std::tie(b.cell.x, b.cell.z);
    });
    for (const EditorPlatform& platform : platforms) {
        out += "platform " + std::to_string(platform.cell.x) + " " + std::to_string(platform.cell.z) +
               (platform.isEnd ? " end" : platform.falls ? " wood" : " stone");
        if (platform.partner) {
            out += " teleport " + std::to_string(platform.partner->x) + " " +
                   std::to_string(platform.partner->z);
        }
        out += "\n";
    }
    if (state.teleportStart) {
        out += "pending: " + std::to_string(state.teleportStart->x) + " " +
               std::to_string(state.teleportStart->z) + "\n";
    }
    return out;
}

// Runs while scene_ is still being constructed, so it must not depend on the object's members.
LevelSceneServices HeadlessEditor::Services(std::shared_ptr<const LevelDescription> level,
                                            SolvabilityCheck* check) {
    LevelSceneServices services;
    services.page = Page::CreatedLevels;
    services.levelDescription = std::move(level);
    services.solvabilityCheck = check;
    return services;
}

HeadlessEditor::HeadlessEditor(std::shared_ptr<const LevelDescription> level,
                               SolvabilityCheck* check)
    : scene_(Services(std::move(level), check)) {
    scene_.Start();
    Settle();
}

// Thirty frames of 0.1 s play 3 s with no pointer input. An animation longer than that would still
// be running on return.
void HeadlessEditor::Settle() {
    // Longer than any of the editor's animations (the grid's slide takes 2 s).
    for (int frame = 0; frame < 30; ++frame) scene_.Update(0.1, PointerFrame{});
}

void HeadlessEditor::Apply(const EditorStep& step) {
    ApplyEditorStep(Editor(), step);
    // A teleporter whose removal is still animating is no longer treated as a pair member, so
    // without this wait the next step could depend on timing.
    Settle();
}

std::string HeadlessEditor::LevelString() {
    return LevelSerializer::GetCurrentLevelSerialization(scene_.Capture(), false);
}

}  // namespace vexlo
