/*
 * Builds the menus' plain widgets by adding each one to a parent the caller passes and returning a
 * reference to it, so the widget tree keeps it and the caller only adjusts it. Positions are
 * offsets from an anchor on the parent, with y growing upward. The arrow of the back button is put
 * together from rounded bars rather than an image.
 */
#include "game/ui/menu/menu_widgets.hpp"

namespace vexlo::menu {

namespace {

// The bar turns about its own centre, and it ignores raycasts so that a tap on the arrow reaches
// the button beneath.
void AddBar(ui::Widget& parent, const char* name, glm::vec2 position, glm::vec2 size,
            float degrees) {
    ui::Image& bar = parent.Add<ui::Image>(name);
    bar.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, position, size);
    bar.rect.localEulerAngles.z = degrees;
    bar.cornerRadius = size.y * 0.5f;
    bar.raycastTarget = false;
}

}  // namespace

ui::Text& AddTitle(ui::Widget& parent, const std::string& name, const Font* font, float y) {
    ui::Text& title = parent.Add<ui::Text>(name);
    title.rect = ui::RectTransform::Anchored({0.5f, 1.0f}, {0.0f, -y}, {1000.0f, 260.0f});
    title.font = font;
    title.fontSize = 170.0f;
    title.autoShrink = true;
    title.minFontSize = 60.0f;
    title.color = TITLE_COLOR;
    title.outline = ui::TextOutline{10.0f, TITLE_OUTLINE};
    title.shadow = ui::TextShadow{{0.0f, -14.0f}, {0.0f, 0.0f, 0.0f, 0.3f}, 4.0f};
    return title;
}

ui::Button& AddPillButton(ui::Widget& parent, const std::string& name, const Font* font, float y,
                          glm::vec2 size) {
    ui::Button& button = parent.Add<ui::Button>(name);
    button.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, y}, size);
    button.color = WOOD_TOP;
    button.bottomColor = WOOD_BOTTOM;
    // Half the height makes the ends semicircles: 85 for the default height of 170.
    button.cornerRadius = size.y * 0.5f;
    button.outlineWidth = 8.0f;
    button.outlineColor = {1.0f, 0.95f, 0.85f, 1.0f};
    button.shadow = ui::ShadowStyle{WOOD_LIP, {0.0f, -14.0f}, 0.5f, 0.0f};
    ui::Text& label = button.Add<ui::Text>(name + "Text");
    label.rect = ui::RectTransform::Stretched(24.0f);
    label.font = font;
    label.fontSize = 72.0f;
    label.autoShrink = true;
    label.minFontSize = 30.0f;
    label.wrap = false;
    label.color = LABEL_COLOR;
    return button;
}

// Relies on the label being the button's first child, as AddPillButton leaves it. The cast is
// unchecked, so pass only buttons whose first child is a text.
ui::Text& LabelOf(ui::Button& button) {
    return static_cast<ui::Text&>(*button.children().front());
}

ui::Button& AddBackButton(ui::Widget& parent) {
    ui::Button& back = parent.Add<ui::Button>("backButton");
    back.rect = ui::RectTransform::Anchored({0.0f, 1.0f}, {140.0f, -140.0f}, {170.0f, 170.0f});
    back.color = BACK_COLOR;
    back.bottomColor = BACK_COLOR * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
    back.cornerRadius = 85.0f;
    back.outlineWidth = 9.0f;
    back.outlineColor = {1.0f, 1.0f, 1.0f, 1.0f};
    back.shadow = ui::ShadowStyle{{0.45f, 0.12f, 0.16f, 1.0f}, {0.0f, -12.0f}, 0.5f, 0.0f};
    // An arrow pointing left.
    AddBar(back, "arrowShaft", {6.0f, 0.0f}, {84.0f, 22.0f}, 0.0f);
    // Turned 45 degrees, this bar runs from about (-36, -4) to (4, 36). The lower one mirrors it,
    // so both meet at the shaft's left end, x = 6 - 42 = -36.
    AddBar(back, "arrowUpper", {-16.0f, 16.0f}, {56.0f, 22.0f}, 45.0f);
    AddBar(back, "arrowLower", {-16.0f, -16.0f}, {56.0f, 22.0f}, -45.0f);
    return back;
}

}  // namespace vexlo::menu
