// What a scene with a board tells scripts and state dumps: where each cell is on screen, the
// platforms as they stand and the state of the run. The level screen implements it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace vexlo {

struct CellState {
    int x = 0;
    int z = 0;
    glm::vec2 screen{0.0f};  // window pixels
    int instruction = 0;     // CubeInstruction
    bool end = false;
    bool falls = false;
    bool teleport = false;
    bool stepped = false;
    bool sunk = false;
    // After a failed run: the platform's place in the order of first landings; none if never
    // reached (and for every platform otherwise).
    std::optional<int> pathOrder;
};

// The run as a dump shows it (the core run state holds far more).
struct RunSummary {
    std::string phase;
    std::string outcome;
    int landings = 0;
    int speed = 1;  // the run controls' speed: 1, 2 or 4
    bool paused = false;
};

// The level's tutorial as a dump shows it.
struct TutorialSummary {
    std::optional<std::int32_t> active;  // the running tutorial's level hash code
    int step = 0;
    std::optional<std::string> dialog;  // the key of the bubble shown
    enum class Gate { None, Cell, All } gate = Gate::None;
    int gateX = 0;
    int gateZ = 0;
};

// The level editor as a dump shows it, on a created level.
struct EditorSummary {
    bool editMode = true;
    int tool = 0;  // LevelEditorTool
    int cubes = 0;
    int falling = 0;
    int teleporters = 0;
    bool endSet = false;
    bool hasSolution = false;
    std::string solvability;  // "none", "checking", "solvable", "unsolvable", "too-large"
    std::optional<int> solvableInstructions;
};

class BoardProbe {
  public:
    virtual ~BoardProbe() = default;
    // The window point of cell (x, z); none when the cell is not on screen.
    virtual std::optional<glm::vec2> CellScreenPoint(int x, int z) const = 0;
    virtual std::vector<CellState> Cells() const = 0;
    // None while no run can be played (a board that only shows itself).
    virtual std::optional<RunSummary> Run() const = 0;
    // None on a board without tutorials.
    virtual std::optional<TutorialSummary> TutorialState() const { return std::nullopt; }
    // None outside the created-levels page.
    virtual std::optional<EditorSummary> Editor() const { return std::nullopt; }
};

}  // namespace vexlo
