/*
 * Builds a renderer camera from the level camera's position, forward direction and half-angle
 * tangent.
 */
#include "game/ui/level/level_render_camera.hpp"

#include <cmath>

#include <glm/glm.hpp>

namespace vexlo {

PerspectiveCamera LevelRenderCamera(const CameraController& camera, float aspect) {
    PerspectiveCamera view;
    const Vector3 p = camera.Position();
    const Vector3 f = CameraModel::Forward();
    view.position = {p.x, p.y, p.z};
    view.SetForward({f.x, f.y, f.z});
    // A zero or negative aspect becomes 1.
    view.aspect = aspect > 0.0f ? aspect : 1.0f;
    // A half-angle tangent of 0.5 gives about 53.1 degrees.
    view.verticalFovDegrees = glm::degrees(2.0f * std::atan(camera.TanHalfVerticalFov()));
    view.nearPlane = 0.3f;
    view.farPlane = 120.0f;
    return view;
}

}  // namespace vexlo
