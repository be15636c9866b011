// Rounded bars, discs and rings for badges, dots and highlights: they scale with their widget and
// take any colour, and let pointers through to the button under them.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/image.hpp"

namespace vexlo::icons {

// A rounded bar centred at `position`, turned `degrees` on screen.
ui::Image& AddBar(ui::Widget& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                  float degrees, glm::vec4 color);
// A disc (or, with `ring` > 0, a ring that wide) of diameter `size`.
ui::Image& AddDisc(ui::Widget& parent, const std::string& name, glm::vec2 position, float size,
                   glm::vec4 color, float ring = 0.0f);

}  // namespace vexlo::icons
