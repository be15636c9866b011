// The teleporter palette and its pool of free colours. A pair's number is its colour's position
// in the palette plus 1.
#pragma once

#include <vector>

#include "core/util/color.hpp"

namespace vexlo {

class TeleportsColorizer final {
  public:
    // The campaign's four colours first, then two more so the editor's five pairs never run dry.
    static std::vector<Color> DefaultPalette();

    explicit TeleportsColorizer(std::vector<Color> palette = DefaultPalette());

    // Takes the first free colour; black, with a developer-log error, when none is left.
    Color GetAvailableColor();
    // A colour given back waits at the end of the pool.
    void RestoreColor(const Color& color);
    // Takes out the first free colour within 0.1 of the given one in red, green and blue.
    void RemoveColor(const Color& colorToRemove);
    // The palette position of the colour compared x100 and rounded; -1 when it is none of them.
    int GetColorIndex(const Color& color) const;

    const std::vector<Color>& Colors() const { return colors_; }
    const std::vector<Color>& ColorsList() const { return colorsList_; }
    // Puts back a pool saved earlier (the editor's undo).
    void SetColorsList(std::vector<Color> colorsList) { colorsList_ = std::move(colorsList); }

    static constexpr const char* NO_MORE_COLORS_ERROR = "No more available colors";

  private:
    std::vector<Color> colors_;
    std::vector<Color> colorsList_;
};

}  // namespace vexlo
