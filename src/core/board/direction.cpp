/*
 * Turns a heading into a world-space step or a rotation angle; the step comes from GetCellStep, so
 * both forms agree, and an out-of-range value counts as Up.
 */
#include "core/board/direction.hpp"

namespace vexlo {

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

}  // namespace vexlo
