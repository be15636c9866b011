// The editor's tools, in the order of the level screen's tool buttons.
#pragma once

#include <cstdint>

namespace vexlo {

enum class LevelEditorTool : std::uint8_t {
    DefaultCube = 0,
    FallingCube = 1,
    Teleport = 2,
    EndCube = 3,
    Delete = 4,
};
inline constexpr int LEVEL_EDITOR_TOOL_COUNT = 5;

}  // namespace vexlo
