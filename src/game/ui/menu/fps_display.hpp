// The frame-time readout, switched on and off with F3: the smoothed frame time and the frame
// rate in yellow across the top-left corner, as tall as a fiftieth of the screen.
#pragma once

#include "core/ui/menu/frame_time_readout.hpp"
#include "engine/text/font_registry.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace vexlo {

class FPSDisplay final {
  public:
    static constexpr int CANVAS_SORTING_ORDER = 1000;

    FPSDisplay(ui::UiSystem& ui, const FontRegistry* fonts);
    ~FPSDisplay();
    FPSDisplay(const FPSDisplay&) = delete;
    FPSDisplay& operator=(const FPSDisplay&) = delete;

    static FPSDisplay* Instance() { return instance_; }

    void Toggle() { canvas_.SetActive(!canvas_.activeSelf()); }
    bool shown() const { return canvas_.activeSelf(); }
    // Every frame with the frame's real duration and the window size.
    void Update(float frameTime, glm::vec2 windowSize);
    float deltaTime() const { return average_.deltaTime; }

  private:
    ui::UiSystem& ui_;
    ui::Canvas& canvas_;
    ui::Text& text_;
    FrameTimeAverage average_;

    static FPSDisplay* instance_;
};

}  // namespace vexlo
