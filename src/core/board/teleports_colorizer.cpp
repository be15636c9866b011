/*
 * Hands out colours from a palette and takes them back. The constructor copies the palette into a
 * pool; taking a colour removes it from the front and giving it back appends it, so freed colours
 * are reused last. The palette itself stays whole, so GetColorIndex also finds colours that are
 * out of the pool.
 */
#include "core/board/teleports_colorizer.hpp"

#include <cmath>

#include "core/platform/logs.hpp"
#include "core/util/rounding.hpp"

namespace vexlo {

namespace {

constexpr float REMOVE_TOLERANCE = 0.1f;

std::int32_t Percent(float component) {
    return RoundToInt(static_cast<double>(component) * 100.0);
}

}  // namespace

std::vector<Color> TeleportsColorizer::DefaultPalette() {
    return {
        {1.00f, 0.85f, 0.31f, 1.0f}, {0.57f, 0.93f, 1.00f, 1.0f}, {1.00f, 0.71f, 1.00f, 1.0f},
        {0.44f, 1.00f, 0.45f, 1.0f}, {1.00f, 0.55f, 0.35f, 1.0f}, {0.75f, 0.62f, 1.00f, 1.0f},
    };
}

// colorsList_ copies colors_, so colors_ must stay declared first in the class.
TeleportsColorizer::TeleportsColorizer(std::vector<Color> palette)
    : colors_(std::move(palette)), colorsList_(colors_) {}

Color TeleportsColorizer::GetAvailableColor() {
    if (colorsList_.empty()) {
        DeveloperLog::LogError(NO_MORE_COLORS_ERROR);
        return Color::Black();
    }
    const Color color = colorsList_.front();
    colorsList_.erase(colorsList_.begin());
    return color;
}

void TeleportsColorizer::RestoreColor(const Color& color) {
    colorsList_.push_back(color);
}

void TeleportsColorizer::RemoveColor(const Color& colorToRemove) {
    for (auto it = colorsList_.begin(); it != colorsList_.end(); ++it) {
        // Each channel must differ by strictly less than the tolerance; alpha is not compared.
        if (std::fabs(it->r - colorToRemove.r) < REMOVE_TOLERANCE &&
            std::fabs(it->g - colorToRemove.g) < REMOVE_TOLERANCE &&
            std::fabs(it->b - colorToRemove.b) < REMOVE_TOLERANCE) {
            colorsList_.erase(it);
            return;
        }
    }
}

int TeleportsColorizer::GetColorIndex(const Color& color) const {
    for (std::size_t k = 0; k < colors_.size(); ++k) {
        const Color& entry = colors_[k];
        // Whole percents absorb small float differences: 0.57 and 0.5701 both give 57.
        if (Percent(entry.r) == Percent(color.r) && Percent(entry.g) == Percent(color.g) &&
            Percent(entry.b) == Percent(color.b)) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

}  // namespace vexlo
