/*
 * Averages frame times at each Update, but lays out and formats the text only while its canvas is
 * active. It starts hidden. The first display claims the static instance, and the destructor
 * clears that claim only if it is its own.
 */
#include "game/ui/menu/fps_display.hpp"

#include <cmath>

namespace vexlo {

FPSDisplay* FPSDisplay::instance_ = nullptr;

FPSDisplay::FPSDisplay(ui::UiSystem& ui, const FontRegistry* fonts)
    : ui_(ui),
      canvas_(ui.AddCanvas("fpsDisplay", CANVAS_SORTING_ORDER)),
      text_(canvas_.Add<ui::Text>("fpsText")) {
    if (instance_ == nullptr) instance_ = this;
    text_.font = fonts != nullptr ? &fonts->font(GameFont::Plain) : nullptr;
    text_.color = {1.0f, 0.92f, 0.016f, 1.0f};
    text_.horizontal = HorizontalAlignment::Left;
    text_.vertical = VerticalAlignment::Top;
    text_.wrap = false;
    text_.richText = false;
    text_.rect.anchorMin = {0.0f, 1.0f};
    text_.rect.anchorMax = {1.0f, 1.0f};
    text_.rect.pivot = {0.0f, 1.0f};
    canvas_.SetActive(false);
}

FPSDisplay::~FPSDisplay() {
    ui_.RemoveCanvas(canvas_);
    if (instance_ == this) instance_ = nullptr;
}

void FPSDisplay::Update(float frameTime, glm::vec2 windowSize) {
    average_.Add(frameTime);
    if (!shown()) return;
    const float scale = ui::CanvasScaleFor(windowSize);
    // Whole window pixels over the canvas scale: a height of 1080 gives 21 pixels, or 10.5 units
    // at scale 2.
    const float height = std::floor(windowSize.y / 50.0f) / scale;
    text_.rect.sizeDelta = {0.0f, height};
    text_.fontSize = height;
    text_.text = FormatFrameTime(average_.deltaTime);
}

}  // namespace vexlo
