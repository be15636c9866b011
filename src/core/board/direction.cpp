#include "core/board/direction.hpp"

namespace vexlo {

CellStep DirectionUtils::GetCellStep(Direction dir) {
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

Vector3 DirectionUtils::GetDirectionVector3(Direction dir) {
    const CellStep step = GetCellStep(dir);
    return {static_cast<float>(step.x), 0.0f, static_cast<float>(step.z)};
}

float DirectionUtils::GetHeadingDegrees(Direction dir) {
    switch (dir) {
        case Direction::Right:
            return 90.0f;
        case Direction::Down:
            return 180.0f;
        case Direction::Left:
            return -90.0f;
        case Direction::Up:
            break;
    }
    return 0.0f;
}

std::optional<Direction> DirectionUtils::FromInstruction(CubeInstruction instruction) {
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

}  // namespace vexlo
