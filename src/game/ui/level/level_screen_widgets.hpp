// The widgets of the level screen around the board, named as the level screen's fields, laid out
// for portrait and landscape windows, and the animations the level screen plays on them: slides
// in and out, the start and retry card flip, the failure text's bounce, the cleared banner, the
// middle button after a clear and the press pulse. It decides nothing: the level screen's logic
// says what to play and when.
#pragma once

#include <array>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/text/font.hpp"
#include "engine/tween/tween_engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "game/ui/menu/popup_prompt.hpp"

namespace vexlo {

// The elements that slide, flip or move.
enum class LevelWidget {
    LevelTitle,
    LevelCreator,
    Back,
    Start,
    Retry,
    Next,
    Back2,
    Share,
    Clear,
    Hints,
    FailedText,
    ClearedText,
    InstructionsCount,
    Count,
};
inline constexpr std::size_t LEVEL_WIDGET_COUNT = static_cast<std::size_t>(LevelWidget::Count);

enum class ScreenOrientation { Portrait, Landscape };

class LevelScreenWidgets final {
  public:
    static constexpr float SLIDE_OFFSET = 400.0f;
    static constexpr float UI_INTRO_DURATION = 1.0f;
    static constexpr float UI_OUTRO_DURATION = 0.3f;
    static constexpr float FLIP_HALF_DURATION = 0.3f;
    static constexpr float MESSAGE_OFFSET = 1500.0f;
    static constexpr float MESSAGE_DURATION = 0.5f;
    static constexpr float MIDDLE_BUTTON_RISE = 250.0f;
    static constexpr float MIDDLE_BUTTON_DURATION = 0.5f;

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
    ui::Text& instructionsNumberText;

    // The orientation of a canvas of this size.
    static ScreenOrientation OrientationFor(glm::vec2 canvasSize);
    // Puts every element at its resting place for the orientation; elements that are away (slid
    // out, parked, messages off screen) stay away by the same offset.
    void ApplyLayout(ScreenOrientation orientation, glm::vec2 canvasSize);
    ScreenOrientation orientation() const { return orientation_; }

    ui::Widget& WidgetOf(LevelWidget element) const;
    // The resting place of an element in the current layout (anchored position).
    glm::vec2 NormalPosition(LevelWidget element) const;
    // How far a message moves to be off screen: at least the usual 1500 units, more on a canvas
    // too wide for that.
    float MessageOffset(LevelWidget element) const;

    // From the resting place plus the direction's offset to the resting place over
    // UI_INTRO_DURATION x `durationMultiplier`, easing out, after `delay`.
    void UiIntro(LevelWidget element, AppearFrom appearFrom, float delay,
                 float durationMultiplier = 1, std::function<void()> onComplete = {});
    // From where it is to the resting place plus the direction's offset over
    // UI_OUTRO_DURATION x `durationMultiplier`, easing in, after `delay`.
    void UiOutro(LevelWidget element, AppearFrom appearFrom, float delay,
                 float durationMultiplier = 1);
    // Away by the direction's offset at once.
    void Park(LevelWidget element, AppearFrom appearFrom);
    // Turns `from` edge-on, swaps it for `to` and turns `to` back to face the player.
    void FlipButton(LevelWidget from, LevelWidget to, std::function<void()> onComplete = {});
    // The failure text bounces in from the left; `onLanded` when it is in place.
    void ShowLevelFailed(const std::string& text, std::function<void()> onLanded = {});
    void HideLevelFailed();
    void ShowLevelCleared();
    void HideLevelCleared();
    // The middle button grows from the start button's place and rises above it after `delay`.
    void ShowMiddleButton(LevelWidget button, float delay);
    // Back into the start button's place, shrinking; with `outro` down off screen instead.
    void HideMiddleButton(LevelWidget button, bool outro);
    // The press pulse.
    void Pulse(LevelWidget button);
    void SetInstructionsNumber(int number);

  private:
    struct Slot {
        ui::Widget* widget = nullptr;
        glm::vec2 normalPosition{0.0f};
        glm::vec2 away{0.0f};  // offset from the resting place while the element is away
        float baseScale = 1.0f;
        TweenTarget move;
        TweenTarget scale;
        TweenTarget turn;
    };

    Slot& SlotOf(LevelWidget element);
    const Slot& SlotOf(LevelWidget element) const;
    void MoveTo(Slot& slot, glm::vec2 position, float duration, Ease ease, float delay,
                std::function<void()> onComplete = {});

    TweenEngine& tweens_;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    glm::vec2 canvasSize_{1080.0f, 1920.0f};
    std::array<Slot, LEVEL_WIDGET_COUNT> slots_;
};

}  // namespace vexlo
