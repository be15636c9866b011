// What board input asks of the camera: pans and flings by a movement in screen pixels, and zooms
// by a pinch change in pixels (positive moves the camera away).
#pragma once

#include "core/util/vector3.hpp"

namespace vexlo {

class CameraControls {
  public:
    virtual ~CameraControls() = default;
    virtual void MoveCamera(const Vector3& screenDeltaPosition) = 0;
    virtual void ApplyZoomDelta(float deltaZoom) = 0;
};

// A ray from the camera through a screen point.
struct ScreenRay {
    Vector3 origin;
    Vector3 direction;
};

}  // namespace vexlo
