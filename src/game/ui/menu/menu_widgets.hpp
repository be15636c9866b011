// The look of the menus' plain widgets: screen titles, wooden pill buttons with a label and the
// round back button with its arrow.
#pragma once

#include <string>

#include "engine/text/font.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace vexlo::menu {

inline constexpr glm::vec4 TITLE_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 TITLE_OUTLINE{0.07f, 0.25f, 0.33f, 1.0f};
inline constexpr glm::vec4 WOOD_TOP{0.98f, 0.82f, 0.52f, 1.0f};
inline constexpr glm::vec4 WOOD_BOTTOM{0.87f, 0.62f, 0.34f, 1.0f};
inline constexpr glm::vec4 WOOD_LIP{0.55f, 0.35f, 0.18f, 1.0f};
inline constexpr glm::vec4 LABEL_COLOR{0.36f, 0.21f, 0.1f, 1.0f};
inline constexpr glm::vec4 BACK_COLOR{0.94f, 0.43f, 0.49f, 1.0f};

// A big title across the top of the screen, `y` below the top edge.
ui::Text& AddTitle(ui::Widget& parent, const std::string& name, const Font* font, float y);

// A pill button centred `y` above the middle of its parent, with a label text "<name>Text".
ui::Button& AddPillButton(ui::Widget& parent, const std::string& name, const Font* font, float y,
                          glm::vec2 size = {760.0f, 170.0f});
ui::Text& LabelOf(ui::Button& button);

// The round back button in the top-left corner.
ui::Button& AddBackButton(ui::Widget& parent);

}  // namespace vexlo::menu
