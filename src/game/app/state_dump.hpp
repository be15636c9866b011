// The state a script's dump-state writes: the scene and page, the current level, the popup flag,
// the language, every visible widget and, on a scene with a board, its cells and its run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "core/browse/page.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/scenes/board_probe.hpp"

namespace vexlo {

struct CloudDumpState {
    bool ready = false;
    bool signedIn = false;
    std::string uid;  // empty: none
    std::size_t queued = 0;  // marks waiting in the player data
};

struct StateDumpInput {
    int scene = -1;
    Page page = Page::MainMenu;
    std::int32_t levelHash = 0;
    bool popupVisible = false;
    int language = 0;
    bool transitionRunning = false;
    bool savePending = false;  // player data changed since the last write
    const BoardProbe* board = nullptr;
    CloudDumpState cloud;
};

std::string_view PageName(Page page);

// Pretty-printed JSON.
std::string StateDumpJson(const StateDumpInput& input, ui::UiSystem& ui);

// The widget a script names ("backButton", "exitGamePrompt/acceptImage": the widget's name after
// the names of some of its ancestors): the visible and pressable one, else the topmost visible
// one; none when no visible widget has the name.
ui::Widget* FindScriptWidget(ui::UiSystem& ui, std::string_view name);
// The centre of a widget in window pixels.
glm::vec2 WidgetCentre(const ui::Widget& widget);
// The widget that would take a tap at the widget's centre instead of it (the transition cover, a
// popup's backdrop); none when a tap reaches it.
const ui::Widget* CoveringWidget(ui::UiSystem& ui, const ui::Widget& widget);

}  // namespace vexlo
