// Where a widget sits inside its parent, in canvas units with y up: anchors pick a point or a
// stretch of the parent's rectangle, the pivot is the widget's own fixed point.
#pragma once

#include <glm/glm.hpp>

namespace vexlo::ui {

struct RectTransform {
    // Fractions of the parent's rectangle, (0, 0) its bottom-left and (1, 1) its top-right; equal
    // anchors pin the widget to a point, different ones stretch it with the parent.
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    // The widget's own reference point as a fraction of its size; it turns and scales about it.
    glm::vec2 pivot{0.5f};
    // From the anchor point (or the pivot-weighted point of the anchor stretch) to the pivot.
    glm::vec2 anchoredPosition{0.0f};
    // The size, added to the anchor stretch (so, with equal anchors, simply the size).
    glm::vec2 sizeDelta{100.0f};
    glm::vec3 localScale{1.0f};
    // Degrees: z turns on the screen, y turns about the vertical axis (card flips), x tilts.
    glm::vec3 localEulerAngles{0.0f};

    // Pinned to one point of the parent with a fixed size.
    static RectTransform Anchored(glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                  glm::vec2 pivot = glm::vec2(0.5f)) {
        RectTransform r;
        r.anchorMin = r.anchorMax = anchor;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        r.pivot = pivot;
        return r;
    }
    // Filling the parent, inset by `inset` on every side.
    static RectTransform Stretched(float inset = 0.0f) {
        RectTransform r;
        r.anchorMin = glm::vec2(0.0f);
        r.anchorMax = glm::vec2(1.0f);
        r.sizeDelta = glm::vec2(-2.0f * inset);
        return r;
    }
};

// An axis-aligned rectangle; in window pixels y grows downwards, in canvas units upwards.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(glm::vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool empty() const { return width <= 0.0f || height <= 0.0f; }
    Rect Intersect(const Rect& other) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect Rect::Intersect(const Rect& o) const {
    const float left = glm::max(x, o.x);
    const float top = glm::max(y, o.y);
    const float right = glm::min(x + width, o.x + o.width);
    const float bottom = glm::min(y + height, o.y + o.height);
    return {left, top, glm::max(0.0f, right - left), glm::max(0.0f, bottom - top)};
}

}  // namespace vexlo::ui
