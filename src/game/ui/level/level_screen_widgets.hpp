// The widgets of the level screen around the board, named as the level screen's fields, laid out
// for portrait and landscape windows, and the timed animations the level screen's logic asks for
// played on them with tweens: slides in and out, the start and retry card flip, the failure
// text's bounce, the cleared banner, the middle button after a clear and the press pulse. It
// decides nothing: what plays, and what follows when it ends, is the logic's.
#pragma once

#include <array>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "core/ui/level/level_screen_view.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/text/font.hpp"
#include "engine/tween/tween_engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"

namespace vexlo {

enum class ScreenOrientation { Portrait, Landscape };

// The buttons' pictures (white shapes the buttons tint); any may be none.
struct LevelButtonIcons {
    const Texture* play = nullptr;
    const Texture* retry = nullptr;
    const Texture* next = nullptr;
    const Texture* back = nullptr;
    const Texture* share = nullptr;
    const Texture* clear = nullptr;
    const Texture* hint = nullptr;
    const Texture* instruction = nullptr;  // beside the count of placed instructions
};

// Where an element rests: its anchor on the canvas and its position from the anchor.
struct ElementPlacement {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 position{0.0f};
};

class LevelScreenWidgets final {
  public:
    static constexpr float SLIDE_OFFSET = 400.0f;
    static constexpr float MESSAGE_OFFSET = 1500.0f;
    static constexpr float MIDDLE_BUTTON_RISE = 250.0f;
    static constexpr float LANDSCAPE_MESSAGE_SCALE = 0.7f;

    // Builds the widgets under `parent` (the screen's safe area). `font` may be none.
    LevelScreenWidgets(ui::Widget& parent, const Font* font, TweenEngine& tweens);
    LevelScreenWidgets(const LevelScreenWidgets&) = delete;
    LevelScreenWidgets& operator=(const LevelScreenWidgets&) = delete;

    ui::InputField& levelTitleInputField;
    ui::InputField& levelCreatorInputField;
    ui::Button& backButton;
    ui::Button& startButton;
    ui::Button& retryButton;
    ui::Button& nextButton;
    ui::Button& backButton2;
    ui::Button& shareButton;
    ui::Button& clearButton;
    ui::Button& hintsButton;
    ui::Text& levelFailedText;
    ui::Text& levelClearedText;
    // The count of placed instructions, in a badge that comes and goes with the title.
    ui::Text& instructionsNumberText;

    // The orientation of a canvas of this size.
    static ScreenOrientation OrientationFor(glm::vec2 canvasSize);
    // Puts every element at its resting place for the orientation; elements that are away (slid
    // out, parked, messages off screen) stay away by the same offset.
    void ApplyLayout(ScreenOrientation orientation, glm::vec2 canvasSize);
    ScreenOrientation orientation() const { return orientation_; }

    // The widget of an element, or none for one this screen does not show (the editor's tools).
    ui::Widget* WidgetOf(LevelUiElement element) const;
    // The resting place of an element in the current layout (anchored position).
    glm::vec2 NormalPosition(LevelUiElement element) const;
    // How far a message moves to be off screen: at least the usual 1500 units, more on a canvas
    // too wide for that.
    float MessageOffset(LevelUiElement element) const;

    void SetIcons(const LevelButtonIcons& icons);

    // An element built elsewhere (the editor's tools) that slides, parks and pulses like these.
    void AddElement(LevelUiElement element, ui::Widget& widget, ElementPlacement portrait,
                    ElementPlacement landscape);
    // A round button in the screen's style, with room for a picture (the first child image).
    static ui::Button& AddRoundButton(ui::Widget& parent, const char* name, glm::vec2 size,
                                      glm::vec4 color, glm::vec4 lip);

    // Plays one of the logic's animations; those of elements this screen lacks do nothing.
    void Play(const UiAnimation& animation);

  private:
    struct Slot {
        ui::Widget* widget = nullptr;
        glm::vec2 normalPosition{0.0f};
        glm::vec2 away{0.0f};  // offset from the resting place while the element is away
        float baseScale = 1.0f;
        TweenTarget move;
        TweenTarget scale;
        TweenTarget turn;
        // Elements added from outside carry their own placements.
        std::optional<ElementPlacement> portrait;
        std::optional<ElementPlacement> landscape;
    };
    // The elements, then the instructions badge.
    static constexpr std::size_t BADGE = LEVEL_UI_ELEMENT_COUNT;

    Slot& SlotOf(LevelUiElement element);
    const Slot& SlotOf(LevelUiElement element) const;
    void MoveTo(Slot& slot, glm::vec2 position, const UiAnimation& animation);
    void Slide(Slot& slot, const UiAnimation& animation);
    glm::vec2 SlideOffset(const Slot& slot, AppearFrom direction) const;
    void Flip(LevelUiElement from, LevelUiElement to, float halfDuration);
    void MessageMove(const UiAnimation& animation);
    void MiddleButton(const UiAnimation& animation);

    TweenEngine& tweens_;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    glm::vec2 canvasSize_{1080.0f, 1920.0f};
    std::array<Slot, LEVEL_UI_ELEMENT_COUNT + 1> slots_;
};

}  // namespace vexlo
