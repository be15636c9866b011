#include "engine/ui/canvas.hpp"

#include <algorithm>

namespace vexlo::ui {

float CanvasScaleFor(glm::vec2 windowSize, glm::vec2 reference) {
    if (windowSize.x <= 0.0f || windowSize.y <= 0.0f) return 1.0f;
    return std::min(windowSize.x / reference.x, windowSize.y / reference.y);
}

void Canvas::LayoutForWindow(glm::vec2 windowSize) {
    scale_ = CanvasScaleFor(windowSize, referenceResolution);
    // The root's origin is the canvas's bottom-left corner; window y runs the other way.
    rect.pivot = glm::vec2(0.0f);
    glm::mat4 world(1.0f);
    world[0][0] = scale_;
    world[1][1] = -scale_;
    world[3][1] = windowSize.y;
    LayoutAsRoot(windowSize / scale_, world);
}

}  // namespace vexlo::ui
