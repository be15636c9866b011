// Fits an interface panel exactly into the display's safe area.
#pragma once

#include "core/ui/menu/safe_area.hpp"
#include "engine/platform/device_services.hpp"
#include "engine/platform/window.hpp"
#include "engine/ui/widget.hpp"

namespace vexlo {

// `safeArea` in window pixels from the top left, as the device reports it.
inline void ResizeToScreenSafeArea(ui::Widget& panel, const SafeArea& safeArea, PixelSize screen) {
    const float bottom = static_cast<float>(screen.height - (safeArea.y + safeArea.height));
    const SafeAreaAnchors anchors =
        AnchorsForSafeArea(static_cast<float>(safeArea.x), bottom,
                           static_cast<float>(safeArea.width), static_cast<float>(safeArea.height),
                           static_cast<float>(screen.width), static_cast<float>(screen.height));
    panel.rect.anchorMin = {anchors.minX, anchors.minY};
    panel.rect.anchorMax = {anchors.maxX, anchors.maxY};
    panel.rect.anchoredPosition = glm::vec2(0.0f);
    panel.rect.sizeDelta = glm::vec2(0.0f);
}

}  // namespace vexlo
