// Text painted into a picture on the CPU, from the game's fonts: what the main menu puts on its
// sign faces and titles (MainMenuScenery::SetSignFace, SetTitle). Uses the glyphs' distance
// fields, so edges are smooth at any size and an outline or shadow costs nothing extra.
#pragma once

#include <glm/glm.hpp>

#include <string_view>

#include "engine/gfx/image.hpp"
#include "engine/text/font.hpp"

namespace vexlo::art {

struct TextPaint {
    float fontSize = 120.0f;  // pixels per em; shrunk as needed to fit
    float minFontSize = 24.0f;
    float lineSpacing = 0.9f;
    Rgba8 fill{255, 255, 255, 255};
    float outline = 0.0f;  // pixels around the letters, 0 for none
    Rgba8 outlineColor{40, 60, 80, 255};
    glm::vec2 shadowOffset{0.0f};  // pixels, y down; (0, 0) for no shadow
    Rgba8 shadowColor{0, 0, 0, 90};
    float margin = 0.06f;  // share of the picture kept clear at each side
};

// The text centred in a `width` x `height` picture on transparent pixels, wrapped at spaces and
// shrunk to fit. Markup in `text` is honoured as the interface texts honour it.
Image PaintText(const Font& font, std::string_view text, int width, int height,
                const TextPaint& paint = {});

}  // namespace vexlo::art
