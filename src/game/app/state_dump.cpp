/*
 * Writes the game's state as JSON and finds widgets by name for scripted input. StateDumpJson
 * gathers the input struct, the ui's widget list and, where there is a board, its tutorial,
 * editor, cells and run. FindScriptWidget collects the widgets that match a slash-separated name
 * and picks one from the top down; CoveringWidget then tells whether something else lies over its
 * centre. FindScriptWidget lays the ui out first, while CoveringWidget makes no Layout call of its
 * own.
 */
#include "game/app/state_dump.hpp"

#include <nlohmann/json.hpp>

namespace vexlo {

namespace {

// The parts are views into `path`, whose text must outlive them. "a//b" has an empty middle part,
// a single trailing slash adds none, and an empty path gives no parts.
std::vector<std::string_view> Parts(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// The last part of `name` is the widget's own name and the others name some of its ancestors,
// outermost first: "exitGamePrompt/declineImage" finds the decline button inside the popup.
bool NamedBy(const ui::Widget& widget, std::string_view name) {
    std::vector<std::string_view> parts = Parts(name);
    if (parts.empty() || widget.name != parts.back()) return false;
    parts.pop_back();
    // Climbs to the root and ticks off the wanted ancestors from the innermost outwards. One that
    // does not match is skipped, so "a/c" also finds c inside a/b/c.
    for (const ui::Widget* up = widget.parent(); up != nullptr && !parts.empty();
         up = up->parent()) {
        if (up->name == parts.back()) parts.pop_back();
    }
    return parts.empty();
}

bool Visible(const ui::Widget& widget, glm::vec2 window) {
    // The product of the two alphas decides, so a widget faded out through either of them does not
    // count as visible.
    if (!widget.activeInHierarchy() || widget.EffectiveAlpha() * widget.color.a <= 0.001f) {
        return false;
    }
    // A widget that is partly outside the window still counts; only one with no area inside is
    // refused.
    const ui::Rect rect = widget.WindowRect().Intersect({0.0f, 0.0f, window.x, window.y});
    return !rect.empty();
}

void Collect(ui::Widget& widget, std::string_view name, std::vector<ui::Widget*>& found) {
    // An inactive widget ends the descent, so nothing below it is collected. Parents are stored
    // before their children, which is why FindScriptWidget reads the list backwards.
    if (!widget.activeSelf()) return;
    // A name such as "popup//" has an empty last part, which would match unnamed widgets without
    // the first test.
    if (!widget.name.empty() && NamedBy(widget, name)) found.push_back(&widget);
    for (const auto& child : widget.children()) Collect(*child, name, found);
}

// The click gate: the one cell a tap may reach, "none" when it lets every tap through, "all"
// when it lets none.
nlohmann::ordered_json TutorialJson(const std::optional<TutorialSummary>& tutorial) {
    // Without a tutorial the values of a default summary are written, so the same keys appear in
    // each dump.
    const TutorialSummary summary = tutorial.value_or(TutorialSummary{});
    nlohmann::ordered_json out;
    out["active"] = summary.active ? nlohmann::ordered_json(*summary.active) : nullptr;
    out["step"] = summary.step;
    out["dialog"] = summary.dialog ? nlohmann::ordered_json(*summary.dialog) : nullptr;
    switch (summary.gate) {
        case TutorialSummary::Gate::None: out["gate"] = "none"; break;
        case TutorialSummary::Gate::All: out["gate"] = "all"; break;
        // This case writes a two-element array where the others write a string, so a reader has to
        // check the type first.
        case TutorialSummary::Gate::Cell: out["gate"] = {summary.gateX, summary.gateZ}; break;
    }
    return out;
}

}  // namespace

std::string_view PageName(Page page) {
    switch (page) {
        case Page::MainMenu:
            return "MainMenu";
        case Page::StandardLevels:
            return "StandardLevels";
        case Page::CreatedLevels:
            return "CreatedLevels";
        case Page::ScannedLevels:
            return "ScannedLevels";
        case Page::FeaturedLevels:
            return "FeaturedLevels";
        case Page::ShopPanel:
            return "ShopPanel";
    }
    // Reached only for a value that none of the cases names.
    return "Unknown";
}

std::string StateDumpJson(const StateDumpInput& input, ui::UiSystem& ui) {
    // The ordered type keeps keys in the order they are assigned here; plain nlohmann::json would
    // sort them by name.
    nlohmann::ordered_json out;
    out["scene"] = input.scene;
    out["page"] = PageName(input.page);
    out["level_hash"] = input.levelHash;
    out["popup_visible"] = input.popupVisible;
    out["language"] = input.language;
    out["transition"] = input.transitionRunning;
    out["save_pending"] = input.savePending;
    // An empty uid is written as null, which is what a default-constructed JSON value holds.
    out["cloud"] = {{"ready", input.cloud.ready},
                    {"signed_in", input.cloud.signedIn},
                    {"uid", input.cloud.uid.empty() ? nlohmann::ordered_json()
                                                    : nlohmann::ordered_json(input.cloud.uid)},
                    {"queued", input.cloud.queued}};
    nlohmann::ordered_json widgets = nlohmann::ordered_json::array();
    for (const ui::WidgetInfo& info : ui.Dump()) {
        // The library makes an object of a list whose items are all pairs starting with a string,
        // and an array of any other, so "rect" becomes an array of four numbers.
        widgets.push_back(
            {{"name", info.name},
             {"text", info.text},
             {"pressable", info.pressable},
             {"rect", {info.rect.x, info.rect.y, info.rect.width, info.rect.height}}});
    }
    out["widgets"] = std::move(widgets);
    out["tutorial"] = TutorialJson(input.board != nullptr ? input.board->TutorialState() : std::nullopt);
    const std::optional<EditorSummary> editor =
        input.board != nullptr ? input.board->Editor() : std::nullopt;
    if (editor) {
        out["editor"] = {{"edit_mode", editor->editMode},
                         {"tool", editor->tool},
                         {"cubes", editor->cubes},
                         {"falling", editor->falling},
                         {"teleporters", editor->teleporters},
                         {"end_set", editor->endSet},
                         {"has_solution", editor->hasSolution},
                         {"solvability", editor->solvability},
                         {"solvable_instructions", editor->solvableInstructions
                                                       ? nlohmann::ordered_json(*editor->solvableInstructions)
                                                       : nlohmann::ordered_json(nullptr)}};
    } else {
        out["editor"] = nullptr;
    }
    // Without a board the keys "cells" and "run" are missing altogether, while a board without a
    // run writes "run" as null. "tutorial" and "editor" are written either way.
    if (input.board != nullptr) {
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        for (const CellState& cell : input.board->Cells()) {
            cells.push_back({{"x", cell.x},
                             {"z", cell.z},
                             {"screen", {cell.screen.x, cell.screen.y}},
                             {"instruction", cell.instruction},
                             {"end", cell.end},
                             {"falls", cell.falls},
                             {"teleport", cell.teleport},
                             {"stepped", cell.stepped},
                             {"sunk", cell.sunk},
                             {"path_order", cell.pathOrder ? nlohmann::ordered_json(*cell.pathOrder)
                                                           : nlohmann::ordered_json(nullptr)}});
        }
        out["cells"] = std::move(cells);
        if (const std::optional<RunSummary> run = input.board->Run()) {
            out["run"] = {{"phase", run->phase},
                          {"outcome", run->outcome},
                          {"landings", run->landings},
                          {"speed", run->speed},
                          {"paused", run->paused}};
        } else {
            out["run"] = nullptr;
        }
    }
    // The replace handler puts U+FFFD in place of invalid UTF-8; the default one would throw, and
    // no dump would be written.
    return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

ui::Widget* FindScriptWidget(ui::UiSystem& ui, std::string_view name) {
    // Comes first so that the rectangles tested by Visible fit the present widget tree.
    ui.Layout();
    std::vector<ui::Widget*> found;
    for (ui::Canvas* canvas : ui.canvases()) {
        // A canvas is compared with the whole name, so it is found by its plain name and not by a
        // path.
        if (canvas->activeSelf() && canvas->name == name) found.push_back(canvas);
        for (const auto& child : canvas->children()) Collect(*child, name, found);
    }
    ui::Widget* firstVisible = nullptr;
    // Later canvases are drawn on top, so the topmost match wins among pressable ones.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        ui::Widget* widget = *it;
        if (!Visible(*widget, ui.windowSize())) continue;
        if (widget->isControl() && widget->pressable()) return widget;
        // Keeps the topmost visible match as a fallback while the loop goes on looking for a
        // pressable control further down.
        if (firstVisible == nullptr) firstVisible = widget;
    }
    return firstVisible;
}

const ui::Widget* CoveringWidget(ui::UiSystem& ui, const ui::Widget& widget) {
    const std::vector<ui::Widget*> hits = ui.WidgetsAt(WidgetCentre(widget));
    if (hits.empty()) return nullptr;
    // If the hit is the widget itself or something inside it, such as the label on a button, the
    // widget is not covered.
    for (const ui::Widget* w = hits.front(); w != nullptr; w = w->parent()) {
        if (w == &widget) return nullptr;
    }
    // The same holds when the hit is an ancestor: a label inside a button is not covered by that
    // button.
    for (const ui::Widget* w = &widget; w != nullptr; w = w->parent()) {
        if (w == hits.front()) return nullptr;
    }
    return hits.front();
}

glm::vec2 WidgetCentre(const ui::Widget& widget) {
    const auto corners = widget.WindowCorners();
    // The mean of the four corners is the centre for a turned or scaled widget too, whatever order
    // the corners come in.
    return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
}

}  // namespace vexlo
