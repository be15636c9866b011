// The level screen's camera: its distance limits, the level area it keeps its focus in, and the
// start position chosen for a level. The camera never turns; it moves along or across
// CameraModel::Forward().
#pragma once

#include "core/input/camera_model.hpp"
#include "core/input/level_area.hpp"
#include "core/level/level_description.hpp"
#include "core/util/vector3.hpp"

namespace vexlo {

class CameraController final {
  public:
    float cameraDistance = 8.5f;
    float cameraMinDistance = 7.5f;
    float cameraMaxDistance = 13.0f;
    LevelArea levelArea;
    // Width over height of the view the camera draws into.
    float viewAspect = CameraModel::REFERENCE_ASPECT;

    // The start position for a level, framing its listed platforms' hull: the nearest of the
    // distances 9.5, 10.05, 10.6, ... (never beyond the maximum) at which every hull point lies
    // within the start margins. Recomputes levelArea from the listed platforms.
    Vector3 CalculateStartPosition(const LevelDescription& levelDescription,
                                   const Vector3& levelCenter);

    // The margins a start position keeps every hull point within: 0.1 <= x <= 0.9 and
    // 0.075 <= y <= 0.95 of the viewport.
    static bool IsWithinStartMargins(const Vector3& viewportPoint);
};

}  // namespace vexlo
