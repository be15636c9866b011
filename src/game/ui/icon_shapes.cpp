#include "game/ui/icon_shapes.hpp"

namespace vexlo::icons {

namespace {

ui::Widget& Group(ui::Widget& parent, const std::string& name, float size) {
    ui::Widget& group = parent.Add<ui::Widget>(name);
    group.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(size));
    return group;
}

}  // namespace

ui::Image& AddBar(ui::Widget& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                  float degrees, glm::vec4 color) {
    ui::Image& bar = parent.Add<ui::Image>(name);
    bar.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, position, size);
    bar.rect.localEulerAngles.z = degrees;
    bar.cornerRadius = std::min(size.x, size.y) * 0.5f;
    bar.color = color;
    bar.raycastTarget = false;
    return bar;
}

ui::Image& AddDisc(ui::Widget& parent, const std::string& name, glm::vec2 position, float size,
                   glm::vec4 color, float ring) {
    ui::Image& disc = parent.Add<ui::Image>(name);
    disc.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, position, glm::vec2(size));
    disc.cornerRadius = size * 0.5f;
    disc.raycastTarget = false;
    if (ring > 0.0f) {
        disc.color = glm::vec4(color.r, color.g, color.b, 0.0f);
        disc.outlineWidth = ring;
        disc.outlineColor = color;
    } else {
        disc.color = color;
    }
    return disc;
}

ui::Widget& AddCross(ui::Widget& parent, const std::string& name, float size, glm::vec4 color) {
    ui::Widget& g = Group(parent, name, size);
    const glm::vec2 bar{size * 0.9f, size * 0.22f};
    AddBar(g, "", {0.0f, 0.0f}, bar, 45.0f, color);
    AddBar(g, "", {0.0f, 0.0f}, bar, -45.0f, color);
    return g;
}

ui::Widget& AddTick(ui::Widget& parent, const std::string& name, float size, glm::vec4 color) {
    ui::Widget& g = Group(parent, name, size);
    const float t = size * 0.22f;
    AddBar(g, "", {-size * 0.22f, -size * 0.08f}, {size * 0.5f, t}, -45.0f, color);
    AddBar(g, "", {size * 0.12f, size * 0.06f}, {size * 0.86f, t}, 50.0f, color);
    return g;
}

ui::Widget& AddPlus(ui::Widget& parent, const std::string& name, float size, glm::vec4 color) {
    ui::Widget& g = Group(parent, name, size);
    AddBar(g, "", {0.0f, 0.0f}, {size, size * 0.24f}, 0.0f, color);
    AddBar(g, "", {0.0f, 0.0f}, {size * 0.24f, size}, 0.0f, color);
    return g;
}

ui::Widget& AddChevron(ui::Widget& parent, const std::string& name, float size, glm::vec4 color,
                       bool left) {
    ui::Widget& g = Group(parent, name, size);
    const float side = left ? -1.0f : 1.0f;
    const glm::vec2 bar{size * 0.62f, size * 0.22f};
    AddBar(g, "", {side * size * 0.05f, size * 0.18f}, bar, side * -45.0f, color);
    AddBar(g, "", {side * size * 0.05f, -size * 0.18f}, bar, side * 45.0f, color);
    return g;
}

ui::Widget& AddPadlock(ui::Widget& parent, const std::string& name, float size, glm::vec4 color,
                       glm::vec4 holeColor) {
    ui::Widget& g = Group(parent, name, size);
    AddDisc(g, "shackle", {0.0f, size * 0.16f}, size * 0.56f, color, size * 0.12f);
    ui::Image& body = g.Add<ui::Image>("body");
    body.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, -size * 0.17f},
                                            {size * 0.8f, size * 0.58f});
    body.cornerRadius = size * 0.14f;
    body.color = color;
    body.raycastTarget = false;
    AddDisc(g, "keyhole", {0.0f, -size * 0.12f}, size * 0.16f, holeColor);
    AddBar(g, "", {0.0f, -size * 0.24f}, {size * 0.08f, size * 0.16f}, 0.0f, holeColor);
    return g;
}

ui::Widget& AddSortBars(ui::Widget& parent, const std::string& name, float size, glm::vec4 color) {
    ui::Widget& g = Group(parent, name, size);
    const float t = size * 0.18f;
    for (int i = 0; i < 3; ++i) {
        const float width = size * (0.45f + 0.25f * static_cast<float>(i));
        AddBar(g, "", {(width - size) * 0.5f, size * (0.3f - 0.3f * static_cast<float>(i))},
               {width, t}, 0.0f, color);
    }
    return g;
}

ui::Widget& AddFunnel(ui::Widget& parent, const std::string& name, float size, glm::vec4 color) {
    ui::Widget& g = Group(parent, name, size);
    const float t = size * 0.2f;
    AddBar(g, "", {0.0f, size * 0.34f}, {size * 0.95f, t}, 0.0f, color);
    AddBar(g, "", {-size * 0.19f, size * 0.1f}, {size * 0.55f, t}, -52.0f, color);
    AddBar(g, "", {size * 0.19f, size * 0.1f}, {size * 0.55f, t}, 52.0f, color);
    AddBar(g, "", {0.0f, -size * 0.22f}, {t, size * 0.5f}, 0.0f, color);
    return g;
}

ui::Widget& AddDots(ui::Widget& parent, const std::string& name, float size, glm::vec4 color) {
    ui::Widget& g = Group(parent, name, size);
    for (int i = -1; i <= 1; ++i) {
        AddDisc(g, "", {static_cast<float>(i) * size * 0.34f, 0.0f}, size * 0.24f, color);
    }
    return g;
}

ui::Widget& AddPlank(ui::Widget& parent, const std::string& name, float size) {
    ui::Widget& g = Group(parent, name, size);
    ui::Image& board = g.Add<ui::Image>("board");
    board.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f}, {size * 0.9f, size * 0.9f});
    board.cornerRadius = size * 0.16f;
    board.color = {0.80f, 0.55f, 0.30f, 1.0f};
    board.bottomColor = glm::vec4(0.66f, 0.42f, 0.22f, 1.0f);
    board.raycastTarget = false;
    const glm::vec4 grain{0.55f, 0.34f, 0.17f, 1.0f};
    for (int i = -1; i <= 1; ++i) {
        AddBar(g, "", {0.0f, static_cast<float>(i) * size * 0.24f}, {size * 0.62f, size * 0.07f},
               0.0f, grain);
    }
    return g;
}

}  // namespace vexlo::icons
