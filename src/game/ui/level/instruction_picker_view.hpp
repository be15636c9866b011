// The instruction picker as the player sees it: seven buttons on a small panel floating above the
// selected platform (Up, Down, Left and Right where they point, Jump and Rewind above, remove in
// the middle), following the platform on screen and kept inside it. It pops open and closes with
// the board's picker hooks, greys the buttons the picker's state withholds and pulses the one a
// tutorial highlights; a press goes to the platform's instruction.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include <glm/vec2.hpp>

#include "core/board/board.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/tween/tween_engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/ui/level/level_board_view.hpp"

namespace vexlo {

// The button pictures; any may be none (the button then shows its colour only).
struct PickerIcons {
    const Texture* arrow = nullptr;  // pointing up; turned for the other directions
    const Texture* jump = nullptr;
    const Texture* rewind = nullptr;
    const Texture* remove = nullptr;
};

class InstructionPickerView final : public PickerPresenter {
  public:
    static constexpr float BUTTON_SIZE = 156.0f;
    static constexpr float GAP = 16.0f;
    static constexpr float PANEL_SIZE = 3 * BUTTON_SIZE + 4 * GAP;
    // Between the platform's top and the panel's lower edge, in canvas units.
    static constexpr float LIFT = 70.0f;
    static constexpr float MARGIN = 24.0f;
    static constexpr float OPEN_DURATION = 0.18f;
    static constexpr float CLOSE_DURATION = 0.12f;
    static constexpr float LANDSCAPE_SCALE = 0.72f;

    // Where a point of the level's world shows in the window, in pixels; none behind the camera.
    using WorldToWindow = std::function<std::optional<glm::vec2>(const Vector3&)>;

    InstructionPickerView(ui::Widget& parent, TweenEngine& tweens, PickerIcons icons = {});
    InstructionPickerView(const InstructionPickerView&) = delete;
    InstructionPickerView& operator=(const InstructionPickerView&) = delete;

    void Attach(Board& board, WorldToWindow worldToWindow);
    // Follows the platform on screen.
    void Update();

    ui::Image& panel;
    ui::Button& ButtonOf(PickerButton button) const { return *buttons_[Index(button)]; }
    // The platform whose picker is open (or closing).
    const Cube* ShownCube() const { return cube_; }
    bool IsOpen() const { return open_; }

    // PickerPresenter
    void ShowPicker(const Cube& cube) override;
    void HidePicker(const Cube& cube) override;
    void OnPickerChanged(const Cube& cube) override;

  private:
    static std::size_t Index(PickerButton button) { return static_cast<std::size_t>(button); }
    void Refresh();
    void Place();

    ui::Widget& parent_;
    TweenEngine& tweens_;
    std::array<ui::Button*, PICKER_BUTTON_COUNT> buttons_{};
    std::array<ui::Image*, PICKER_BUTTON_COUNT> icons_{};
    Board* board_ = nullptr;
    WorldToWindow worldToWindow_;
    Cube* cube_ = nullptr;
    bool open_ = false;
    float openScale_ = 0.0f;  // the panel's pop as it opens and closes
    std::optional<PickerButton> pulsing_;
    TweenTarget panelTarget_;
    TweenTarget pulseTarget_;
};

}  // namespace vexlo
