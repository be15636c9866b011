// Small icons built from rounded bars and discs, for buttons and badges: they scale with their
// widget and take any colour. Every part lets pointers through to the button under it.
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

// Each icon fills a square of side `size` centred in its parent, in a group named `name`.
ui::Widget& AddCross(ui::Widget& parent, const std::string& name, float size, glm::vec4 color);
ui::Widget& AddTick(ui::Widget& parent, const std::string& name, float size, glm::vec4 color);
ui::Widget& AddPlus(ui::Widget& parent, const std::string& name, float size, glm::vec4 color);
// An arrow head pointing right, or left when `left`.
ui::Widget& AddChevron(ui::Widget& parent, const std::string& name, float size, glm::vec4 color,
                       bool left);
// A padlock: its body in `color`, a keyhole in `holeColor`.
ui::Widget& AddPadlock(ui::Widget& parent, const std::string& name, float size, glm::vec4 color,
                       glm::vec4 holeColor);
// Three bars of growing length, the widest at the bottom: a list being ordered.
ui::Widget& AddSortBars(ui::Widget& parent, const std::string& name, float size, glm::vec4 color);
// A funnel.
ui::Widget& AddFunnel(ui::Widget& parent, const std::string& name, float size, glm::vec4 color);
// Three dots in a row.
ui::Widget& AddDots(ui::Widget& parent, const std::string& name, float size, glm::vec4 color);
// A wooden plank with its grain.
ui::Widget& AddPlank(ui::Widget& parent, const std::string& name, float size);

}  // namespace vexlo::icons
