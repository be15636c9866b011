/*
 * Exercises the pool of teleport colours: the order of the default palette, how colours are taken
 * and given back, and how a colour is matched. Taking works from the front of the pool and giving
 * back appends to its end, so a returned colour is reused last. Index lookups compare rounded
 * values, while removal from the pool accepts a wider difference.
 */
#include "core/board/teleports_colorizer.hpp"

#include <gtest/gtest.h>

#include "core/platform/logs.hpp"

namespace vexlo {
namespace {

TEST(TeleportsColorizer, PaletteStartsWithTheCampaignColours) {
    const std::vector<Color> palette = TeleportsColorizer::DefaultPalette();
    ASSERT_GE(palette.size(), 5u);
    EXPECT_EQ(palette[0], (Color{1.00f, 0.85f, 0.31f, 1}));
    EXPECT_EQ(palette[1], (Color{0.57f, 0.93f, 1.00f, 1}));
    EXPECT_EQ(palette[2], (Color{1.00f, 0.71f, 1.00f, 1}));
    EXPECT_EQ(palette[3], (Color{0.44f, 1.00f, 0.45f, 1}));
    // Every colour is told apart from the others by the pool's tolerance.
    for (std::size_t a = 0; a < palette.size(); ++a) {
        TeleportsColorizer colorizer;
        colorizer.RemoveColor(palette[a]);
        EXPECT_EQ(colorizer.ColorsList().size(), palette.size() - 1);
        // The index refers to the full palette, so it stays the same although the colour has just
        // left the pool.
        EXPECT_EQ(colorizer.GetColorIndex(palette[a]), static_cast<int>(a));
    }
}

TEST(TeleportsColorizer, ColoursGivenBackWaitAtTheEndOfThePool) {
    const std::vector<Color> palette = TeleportsColorizer::DefaultPalette();
    TeleportsColorizer colorizer({palette[0], palette[1], palette[2], palette[3], palette[4]});
    const Color first = colorizer.GetAvailableColor();
    const Color second = colorizer.GetAvailableColor();
    EXPECT_EQ(first, palette[0]);
    EXPECT_EQ(second, palette[1]);
    colorizer.RestoreColor(first);
    // The pool now holds palette entries 2, 3, 4, 0, so entry 2 comes out and entry 0 stays last.
    EXPECT_EQ(colorizer.GetAvailableColor(), palette[2]);
    EXPECT_EQ(colorizer.ColorsList().back(), palette[0]);
}

TEST(TeleportsColorizer, EmptyPoolGivesBlackAndLogs) {
    ScopedLogCapture logs;
    TeleportsColorizer colorizer({{0.5f, 0.5f, 0.5f, 1}});
    // Takes the only colour, so the next call meets an empty pool.
    colorizer.GetAvailableColor();
    EXPECT_EQ(colorizer.GetAvailableColor(), Color::Black());
    ASSERT_EQ(logs.developer.lines.size(), 1u);
    EXPECT_NE(logs.developer.lines[0].find("No more available colors"), std::string::npos);
}

TEST(TeleportsColorizer, ComparesReadBackColoursWithRoundingAndTolerance) {
    TeleportsColorizer colorizer({{1.0f, 0.85f, 0.31f, 1}, {0.5725f, 0.93f, 1.0f, 1}});
    // As read from a description: x100 values divided by 100.
    EXPECT_EQ(colorizer.GetColorIndex({0.57f, 0.93f, 1.00f, 1}), 1);
    // Alpha plays no part in the match: 0.2 here against 1 in the pool.
    EXPECT_EQ(colorizer.GetColorIndex({1.0f, 0.85f, 0.31f, 0.2f}), 0);
    EXPECT_EQ(colorizer.GetColorIndex({0.56f, 0.93f, 1.00f, 1}), -1);

    // Off by at most 0.06 per colour channel from the second entry, which is close enough for
    // removal.
    colorizer.RemoveColor({0.6f, 0.99f, 0.95f, 0});
    EXPECT_EQ(colorizer.ColorsList().size(), 1u);
    colorizer.RemoveColor({1.0f, 0.85f, 0.45f, 1});  // too far in blue
    EXPECT_EQ(colorizer.ColorsList().size(), 1u);
}

}  // namespace
}  // namespace vexlo
