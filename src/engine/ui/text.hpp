// A text on the interface: rich text laid out in the widget's rectangle, with optional outline
// and drop shadow. The layout is kept until a property it depends on changes.
#pragma once

#include <optional>
#include <string>

#include "engine/text/font.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/widget.hpp"

namespace vexlo::ui {

struct TextOutline {
    float width = 4.0f;  // canvas units outside the glyphs
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
};

struct TextShadow {
    glm::vec2 offset{0.0f, -6.0f};
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.35f};
    float softness = 2.0f;  // canvas units of blur
};

class Text : public Widget {
  public:
    // Rich text: "\n" breaks lines, <color="#RRGGBB"> and <size=N> spans colour and size words.
    std::string text;
    // Off for texts from outside (level titles, player names): markup is then shown as typed.
    bool richText = true;
    const Font* font = nullptr;  // not owned (the font registry lives for the run)
    float fontSize = 60.0f;
    float lineSpacing = 1.0f;
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    bool wrap = true;
    bool autoShrink = false;
    float minFontSize = 20.0f;
    std::optional<TextOutline> outline;
    std::optional<TextShadow> shadow;

    // One line of `size`, made smaller down to `smallest` where the rectangle is too narrow.
    void FitOnOneLine(float size, float smallest) {
        fontSize = size;
        autoShrink = true;
        minFontSize = smallest;
        wrap = false;
    }

    // The layout for the current text, font and rectangle (valid after the layout pass).
    const TextLayout& layout() const;
    // The extent the text needs unwrapped, or wrapped at `maxWidth`.
    glm::vec2 PreferredSize(float maxWidth = 0.0f) const;

    std::string shownText() const override;
    void Draw(DrawContext& context) const override;

  private:
    struct LayoutKey {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0, lineSpacing = 0, minFontSize = 0;
        glm::vec2 size{0.0f};
        HorizontalAlignment horizontal{};
        VerticalAlignment vertical{};
        bool wrap = false, autoShrink = false, richText = true;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };
    LayoutKey CurrentKey() const;

    mutable std::optional<LayoutKey> cachedKey_;
    mutable TextLayout cached_;
};

// Draws a laid-out text whose box's top-left corner is `boxTopLeft` in the widget's local space.
struct TextPaint {
    glm::vec4 color{1.0f};
    std::optional<TextOutline> outline;
    std::optional<TextShadow> shadow;
};
void DrawTextLayout(DrawContext& context, const glm::mat4& world, const Font& font,
                    const TextLayout& layout, glm::vec2 boxTopLeft, const TextPaint& paint);

}  // namespace vexlo::ui
