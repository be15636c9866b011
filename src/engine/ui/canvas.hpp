// A canvas: the root of one layer of interface, laid out in canvas units for a 1080 x 1920
// reference screen and scaled to the window so that the reference area always fits ("expand"):
// the canvas grows along whichever axis the window has to spare.
#pragma once

#include <glm/glm.hpp>

#include "engine/ui/widget.hpp"

namespace vexlo::ui {

inline constexpr glm::vec2 REFERENCE_RESOLUTION{1080.0f, 1920.0f};

// Window pixels per canvas unit: min(width / 1080, height / 1920).
float CanvasScaleFor(glm::vec2 windowSize, glm::vec2 reference = REFERENCE_RESOLUTION);

class Canvas final : public Widget {
  public:
    // Canvases are drawn by ascending sorting order, those of equal order in the order added.
    int sortingOrder = 0;
    glm::vec2 referenceResolution = REFERENCE_RESOLUTION;

    // The canvas covers the window: its size in canvas units is the window size / scale.
    void LayoutForWindow(glm::vec2 windowSize);
    float scale() const { return scale_; }

  private:
    float scale_ = 1.0f;
};

}  // namespace vexlo::ui
