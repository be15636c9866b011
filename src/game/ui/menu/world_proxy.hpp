// A named, invisible stand-in on the interface for something drawn in the 3D world (a sign, a
// title): it follows the thing's outline on screen so that dumps list it with its text and
// whether it can be pressed, and scripts can tap it. It catches no pointer itself; a tap at its
// place reaches the world below, which decides what was hit.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/widget.hpp"

namespace vexlo {

class WorldProxy final : public ui::Widget {
  public:
    std::function<std::string()> text;
    std::function<bool()> canPress;

    std::string shownText() const override { return text ? text() : std::string(); }
    // A control for dumps and scripts; it is never hit, so it takes no press from the interface.
    bool isControl() const override { return true; }
    bool pressable() const override { return activeInHierarchy() && canPress && canPress(); }

    // Covers the window rectangle `rect` (pixels, y down) of a canvas of scale `canvasScale` in a
    // window `windowHeight` pixels high.
    void Cover(const ui::Rect& window, float canvasScale, float windowHeight) {
        const float s = canvasScale > 0.0f ? canvasScale : 1.0f;
        rect = ui::RectTransform::Anchored(
            {0.0f, 0.0f}, {window.x / s, (windowHeight - window.y - window.height) / s},
            {window.width / s, window.height / s}, {0.0f, 0.0f});
    }
};

}  // namespace vexlo
