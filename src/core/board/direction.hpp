// Headings on the grid: Up is +z, Right +x, Down -z, Left -x.
#pragma once

#include <cstdint>
#include <optional>

#include "core/level/cube_instruction.hpp"
#include "core/util/vector3.hpp"

namespace vexlo {

enum class Direction : std::uint8_t { Up = 0, Right = 1, Down = 2, Left = 3 };

// One cell step on the ground plane.
struct CellStep {
    std::int32_t x = 0;
    std::int32_t z = 0;
    friend bool operator==(const CellStep&, const CellStep&) = default;
};

class DirectionUtils final {
  public:
    DirectionUtils() = delete;

    // Any value outside the four directions gives +z.
    static Vector3 GetDirectionVector3(Direction dir);
    static constexpr CellStep GetCellStep(Direction dir) {
        switch (dir) {
            case Direction::Right:
                return {1, 0};
            case Direction::Down:
                return {0, -1};
            case Direction::Left:
                return {-1, 0};
            case Direction::Up:
                break;
        }
        return {0, 1};
    }
    // Rotation about the vertical axis, clockwise seen from above: Up 0, Right 90, Down 180,
    // Left -90.
    static float GetHeadingDegrees(Direction dir);
    // The heading a turn instruction sets; none for the other instructions. Inline, with the one
    // above: the run and the solver ask at every landing.
    static constexpr std::optional<Direction> FromInstruction(CubeInstruction instruction) {
        switch (instruction) {
            case CubeInstruction::Up:
                return Direction::Up;
            case CubeInstruction::Down:
                return Direction::Down;
            case CubeInstruction::Right:
                return Direction::Right;
            case CubeInstruction::Left:
                return Direction::Left;
            default:
                return std::nullopt;
        }
    }
};

}  // namespace vexlo
