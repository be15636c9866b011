// The speed and step buttons of the level screen, drawn in the screen's style beside the run's
// buttons and kept clear of the start button, the hints button and the board's middle: a row
// above the bottom right corner on a portrait screen, a column at the right edge above the start
// button on a landscape one. They show what the run controls hold (shown, pressable, the speed),
// slide in and out as they come and go, and hand presses back to them.
#pragma once

#include "core/ui/level/run_controls.hpp"
#include "core/ui/menu/sound_manager.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/text/font.hpp"
#include "engine/tween/tween_engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/ui/level/level_screen_widgets.hpp"

namespace vexlo {

class RunControlsView final {
  public:
    static constexpr float SIZE = 130.0f;
    static constexpr float SLIDE_DURATION = 0.3f;

    // The buttons go under `parent` (the screen's safe area); `sounds` may be none.
    RunControlsView(ui::Widget& parent, const Font* font, TweenEngine& tweens,
                    SoundManager* sounds);
    RunControlsView(const RunControlsView&) = delete;
    RunControlsView& operator=(const RunControlsView&) = delete;

    void Attach(RunControls& controls);
    // The step button's picture; none leaves it plain.
    void SetStepIcon(const Texture* texture);
    void ApplyLayout(ScreenOrientation orientation);
    // Each frame: the buttons as the controls say, sliding when one comes or goes.
    void Update();

    ui::Button& speedButton;
    ui::Button& stepButton;
    ui::Text& speedText;

  private:
    struct Slot {
        ui::Button* button = nullptr;
        glm::vec2 rest{0.0f};
        bool shown = false;
        TweenTarget move;
        TweenTarget pulse;
    };

    // Where a hidden button waits: below the screen in portrait, beyond its right edge in
    // landscape.
    glm::vec2 Away() const;
    void Show(Slot& slot, bool shown, bool animate);
    void Pressed(Slot& slot);

    TweenEngine& tweens_;
    SoundManager* sounds_;
    RunControls* controls_ = nullptr;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    Slot speed_;
    Slot step_;
    bool first_ = true;
};

}  // namespace vexlo
