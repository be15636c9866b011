#include "core/input/camera_controller.hpp"

#include <algorithm>

namespace vexlo {

Vector3 CameraController::CalculateStartPosition(const LevelDescription& levelDescription,
                                                 const Vector3& levelCenter) {
    levelArea.CalculateHullPointsCenterAndRadius(levelDescription.cu);
    const float distanceStep = (cameraMaxDistance - cameraMinDistance) / 10.0f;
    float dist = cameraMinDistance + 2.0f;
    Vector3 camera = CameraModel::PositionLookingAt(levelCenter, dist);
    for (const Vector3& point : levelArea.hullPoints) {
        while (dist < cameraMaxDistance && !IsWithinStartMargins(CameraModel::WorldToViewportPoint(
                                               camera, viewAspect, point))) {
            dist += distanceStep;
            camera = CameraModel::PositionLookingAt(levelCenter, dist);
        }
        if (dist >= cameraMaxDistance) break;
    }
    return CameraModel::PositionLookingAt(levelCenter, std::min(dist, cameraMaxDistance));
}

bool CameraController::IsWithinStartMargins(const Vector3& viewportPoint) {
    return viewportPoint.z > 0.0f && viewportPoint.x >= 0.1f && viewportPoint.x <= 0.9f &&
           viewportPoint.y >= 0.075f && viewportPoint.y <= 0.95f;
}

}  // namespace vexlo
