// Fitting an interface panel to the display's safe area (the part free of notches and rounded
// corners): its anchors as fractions of the screen.
#pragma once

namespace vexlo {

struct SafeAreaAnchors {
    float minX = 0;
    float minY = 0;
    float maxX = 1;
    float maxY = 1;

    friend bool operator==(const SafeAreaAnchors&, const SafeAreaAnchors&) = default;
};

// `x`, `y`, `width` and `height` in pixels with the origin at the bottom left of the screen, as
// anchors count; a screen without size gives the whole panel.
constexpr SafeAreaAnchors AnchorsForSafeArea(float x, float y, float width, float height,
                                             float screenWidth, float screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    return {x / screenWidth, y / screenHeight, (x + width) / screenWidth,
            (y + height) / screenHeight};
}

}  // namespace vexlo
