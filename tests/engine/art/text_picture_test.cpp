// Text painted into pictures for the menu's signs and titles: inside the picture, centred,
// shrunk to fit, outlined and shadowed when asked.
#include <gtest/gtest.h>

#include <memory>

#include "engine/text/font_registry.hpp"
#include "game/art/text_picture.hpp"

namespace vexlo::art {
namespace {

// The bounds start inside out, so the first covered pixel sets both corners. With no ink they keep
// these start values, so check covered before using them.
struct Ink {
    int covered = 0;
    glm::ivec2 low{1 << 20}, high{-1};
    bool darkPixel = false;
};

Ink Measure(const Image& image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgba8 c = image.At(x, y);
            // Faint edge pixels are skipped, so they neither stretch the bounds nor count as dark.
            if (c.a < 128) continue;
            ++ink.covered;
            ink.low = glm::min(ink.low, glm::ivec2(x, y));
            ink.high = glm::max(ink.high, glm::ivec2(x, y));
            // Red alone is enough to tell the inks apart here: white text has 255, while the
            // outline colour used below has 20.
            if (c.r < 100) ink.darkPixel = true;
        }
    }
    return ink;
}

class TextPictureTest : public ::testing::Test {
  protected:
    // The fonts are loaded once and shared by the suite's tests, which only read them.
    static void SetUpTestSuite() {
        auto loaded = FontRegistry::Load();
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        fonts = std::make_unique<FontRegistry>(std::move(loaded).value());
    }
    static void TearDownTestSuite() { fonts.reset(); }
    // Valid only between SetUpTestSuite and TearDownTestSuite, because it dereferences the shared
    // pointer.
    static const Font& Plain() { return fonts->font(GameFont::Plain); }

    static std::unique_ptr<FontRegistry> fonts;
};

// A static member that is not inline needs this one definition outside the class, or the tests do
// not link.
std::unique_ptr<FontRegistry> TextPictureTest::fonts;

TEST_F(TextPictureTest, TextSitsCentredInsideItsMargins) {
    struct Case {
        const char* text;
        int width, height;
    };
    // Short, long (shrunk and wrapped), accented and Japanese texts all stay inside the picture.
    const Case cases[] = {{"PLAY", 496, 150},
                          {"QUEBRA-CABEÇAS CLÁSSICOS", 496, 150},
                          {"COMMUNAUTÉ", 300, 120},
                          {"スタンダードパズル", 496, 150}};
    for (const Case& c : cases) {
        const Image image = PaintText(Plain(), c.text, c.width, c.height);
        ASSERT_EQ(image.width(), c.width);
        const Ink ink = Measure(image);
        // The least ink grows with the picture: 496 by 150 needs more than 1860 covered pixels,
        // 300 by 120 more than 900.
        EXPECT_GT(ink.covered, c.width * c.height / 40) << c.text;
        // The margin is 6 % of the shorter side, less one pixel for rounding: a height of 150
        // gives 9 - 1 = 8, and 120 gives 7 - 1 = 6.
        const int margin =
            static_cast<int>(0.06f * static_cast<float>(std::min(c.width, c.height))) - 1;
        EXPECT_GE(ink.low.x, margin) << c.text;
        EXPECT_GE(ink.low.y, margin) << c.text;
        EXPECT_LT(ink.high.x, c.width - margin) << c.text;
        EXPECT_LT(ink.high.y, c.height - margin) << c.text;
        const glm::vec2 middle =
            glm::vec2(ink.low + ink.high) * 0.5f / glm::vec2(c.width, c.height);
        // The middle is that of the ink, not of the line box, so accents and cedillas can shift it
        // vertically; that is why y has the wider tolerance.
        EXPECT_NEAR(middle.x, 0.5f, 0.05f) << c.text;
        EXPECT_NEAR(middle.y, 0.5f, 0.1f) << c.text;
        EXPECT_FALSE(ink.darkPixel) << c.text;  // white text by default, for the scenery to tint
    }
    // Painting the same text twice must give identical pixels, so nothing may carry over from one
    // call to the next.
    EXPECT_EQ(PaintText(Plain(), "PLAY", 200, 80), PaintText(Plain(), "PLAY", 200, 80));
    // Empty text still gives a picture, just one without ink.
    EXPECT_EQ(Measure(PaintText(Plain(), "", 200, 80)).covered, 0);
}

TEST_F(TextPictureTest, OutlineAndShadowWidenTheInkInTheirColours) {
    TextPaint plain;
    plain.fontSize = 90.0f;
    // Copying the plain paint keeps the font size equal, so the differences measured below come
    // from the outline and the shadow.
    TextPaint outlined = plain;
    outlined.outline = 6.0f;
    outlined.outlineColor = {20, 40, 60, 255};
    outlined.shadowOffset = {0.0f, 8.0f};
    const Ink bare = Measure(PaintText(Plain(), "VEXLO", 600, 200, plain));
    const Ink rich = Measure(PaintText(Plain(), "VEXLO", 600, 200, outlined));
    // Integer arithmetic for 30 % more ink: 10000 bare pixels would need more than 13000.
    EXPECT_GT(rich.covered, bare.covered * 13 / 10);
    EXPECT_TRUE(rich.darkPixel);
    EXPECT_GT(rich.high.y, bare.high.y);  // the shadow falls below
}

}  // namespace
}  // namespace vexlo::art
