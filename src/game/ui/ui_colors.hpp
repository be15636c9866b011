// Colour helpers shared by the interface screens.
#pragma once

#include <glm/vec4.hpp>

namespace vexlo {

// The colour with red, green and blue scaled by `f` (alpha kept): the lip under a button.
inline glm::vec4 Darker(glm::vec4 c, float f = 0.8f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

}  // namespace vexlo
