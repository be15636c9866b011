// The live level as the capture reads it: the board's platforms, the level's title and author, the
// camera and the two water lilies. The level manager of the game scene implements it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/level/cube_instruction.hpp"
#include "core/level/level_description.hpp"
#include "core/util/color.hpp"
#include "core/util/vector3.hpp"

namespace vexlo {

// One platform of the board as it stands now.
struct LiveCube {
    Vector3 position;
    bool isStart = false;
    bool isEnd = false;
    bool falls = false;
    CubeInstruction instruction = CubeInstruction::None;
    // A teleporter's partner position; none on any other platform.
    std::optional<Vector3> teleportDestination;
    Color teleportColor;
};

// A water lily found in the scene; the large one has a horizontal scale of 1 or more.
struct LiveLily {
    Vector3 position;
    float horizontalScale = 1;
};

struct KnownLilies {
    Vector3 large;
    Vector3 small;
};

class LiveLevel {
  public:
    virtual ~LiveLevel() = default;

    // The board rebuilt from the platforms present in the scene, in board order.
    virtual std::vector<LiveCube> InitializeAllLevelCubesArray() = 0;
    virtual std::string levelTitle() const = 0;
    virtual std::string levelAuthor() const = 0;
    virtual float cameraDistance() const = 0;
    virtual Vector3 CalculateStartPosition(const LevelDescription& levelDescription,
                                           const Vector3& levelCenter) = 0;
    // The level manager's two lilies, when it knows them.
    virtual std::optional<KnownLilies> knownLilies() const = 0;
    // Every lily present in the scene, for a level manager that knows none.
    virtual std::vector<LiveLily> LiliesInScene() const = 0;
};

}  // namespace vexlo
