// The interface drawn for real, offscreen: a panel with a button and texts in English and
// Japanese, checked pixel by pixel (shapes, text where the layout put it, colour spans, high DPI).
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/gfx/render_target.hpp"
#include "engine/text/font_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/window/gl_test_window.hpp"

namespace vexlo::ui {
namespace {

constexpr Rgba8 CLEAR{20, 20, 20, 255};

// Compares the colour channels one by one and leaves alpha out. The default tolerance takes up
// rounding, as when a green of 0.7 becomes 178 or 179.
bool Near(Rgba8 a, Rgba8 b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The thresholds want a nearly full red. An edge pixel blended half and half with the white panel
// is about (255, 128, 128) and does not count, so the tests ask for a share of reddish pixels and
// not for all of them.
bool Reddish(Rgba8 c) {
    return c.r > 180 && c.g < 90 && c.b < 90;
}
bool Bluish(Rgba8 c) {
    return c.b > 180 && c.r < 90 && c.g < 120;
}

class UiRenderTest : public ::testing::Test {
  protected:
    // The fonts are loaded once for the whole suite. Widgets keep plain pointers into the
    // registry, so it has to outlive each test's UiSystem and is deleted only after the last test.
    static void SetUpTestSuite() {
        auto loaded = FontRegistry::Load();
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        fonts = new FontRegistry(std::move(loaded).value());
    }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }

    // Builds a fresh widget tree for each test: a panel holding a button with its label, and a
    // text. The window comes first because the renderer is created from its graphics API. The text
    // gets no font here, so a test either sets one before Render or deactivates the widget.
    void SetUp() override {
        window = testing::SharedTestWindow();
        ASSERT_NE(window, nullptr);
        auto created = UiRenderer::Create(window->api());
        ASSERT_TRUE(created.ok()) << created.error();
        renderer = std::move(created).value();

        canvas = &ui.AddCanvas("screen");
        panel = &canvas->Add<Image>("panel");
        // The panel keeps its default colour. The tests expect that to be white, and InkOf relies
        // on it to tell ink from background.
        panel->rect = RectTransform::Anchored({0.5f, 0.5f}, {0, 0}, {900, 1000});
        panel->cornerRadius = 80;
        button = &panel->Add<Button>("startButton");
        button->rect = RectTransform::Anchored({0.5f, 0.0f}, {0, 200}, {500, 180});
        button->color = {0.2f, 0.7f, 0.3f, 1};
        // Half the height of 180, so the button's ends are half circles.
        button->cornerRadius = 90;
        Text& label = button->Add<Text>("label");
        label.rect = RectTransform::Stretched();
        label.font = &fonts->font(GameFont::Plain);
        label.fontSize = 90;
        label.text = "GO";
        text = &panel->Add<Text>("promptText");
        text->rect = RectTransform::Anchored({0.5f, 1.0f}, {0, -250}, {800, 300});
        text->fontSize = 110;
        text->color = {0, 0, 1, 1};
    }

    // Draws the interface for a window of `windowSize` into a framebuffer `pixelRatio` times
    // larger.
    vexlo::Image Render(glm::vec2 windowSize, int pixelRatio = 1) {
        // The window size has to be set before the draw list is built, since the widgets are laid
        // out from it. The pixel ratio changes only the framebuffer: 270 x 480 at ratio 2 draws
        // into 540 x 960 pixels.
        ui.SetWindowSize(windowSize);
        const PixelSize drawable{static_cast<int>(windowSize.x) * pixelRatio,
                                 static_cast<int>(windowSize.y) * pixelRatio};
        auto target = RenderTarget::Create(drawable.width, drawable.height, false);
        EXPECT_TRUE(target.ok()) << target.error();
        // The target has to be bound before the clear and the draw, or both would go to another
        // framebuffer.
        target.value().Bind();
        glClearColor(CLEAR.r / 255.0f, CLEAR.g / 255.0f, CLEAR.b / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->Render(ui.BuildDrawList(), ui.atlas(), windowSize, drawable);
        return target.value().ReadPixels();
    }

    // Pixels of `image` (at `scale` pixels per window pixel) inside each glyph's cell of the
    // text, and ink outside every cell.
    struct Ink {
        std::vector<int> perGlyph;
        std::vector<int> reddishPerGlyph;
        int outside = 0;
    };
    // Call it after Render with the same widget, so that the layout belongs to the image. Cells
    // are built from the layout alone, then the pixels of the widget's rectangle are sorted into
    // them; ink beyond that rectangle is not seen. The counts are indexed by visible glyph, so
    // spaces and line breaks take no index.
    Ink InkOf(const vexlo::Image& image, const Text& widget, float scale) {
        const TextLayout& layout = widget.layout();
        std::vector<Rect> cells;
        for (const PlacedGlyph& g : layout.glyphs) {
            if (!g.visible) continue;
            const TextLine* line = &layout.lines.front();
            for (const TextLine& l : layout.lines) {
                // An exact comparison: it finds the line only while a glyph's pen height equals
                // that line's baseline. Without a match the first line's ascent and descent are
                // used.
                if (l.baseline == g.pen.y) line = &l;
            }
            // Layout heights grow downwards from the top of the widget while local ones grow
            // upwards, hence the subtraction from localMax. A cell spans the advance in width and
            // the line's ascent to descent in height, so it is not a tight box around the ink.
            const glm::vec2 topLeft = widget.LocalToWindow(
                {widget.localMin().x + g.pen.x, widget.localMax().y - (g.pen.y - line->ascent)});
            const glm::vec2 bottomRight =
                widget.LocalToWindow({widget.localMin().x + g.pen.x + g.advance,
                                      widget.localMax().y - (g.pen.y + line->descent)});
            cells.push_back({topLeft.x * scale, topLeft.y * scale,
                             (bottomRight.x - topLeft.x) * scale,
                             (bottomRight.y - topLeft.y) * scale});
        }
        Ink ink;
        ink.perGlyph.assign(cells.size(), 0);
        ink.reddishPerGlyph.assign(cells.size(), 0);
        const Rect box = widget.WindowRect();
        for (int y = static_cast<int>(box.y * scale);
             y < static_cast<int>((box.y + box.height) * scale); ++y) {
            for (int x = static_cast<int>(box.x * scale);
                 x < static_cast<int>((box.x + box.width) * scale); ++x) {
                const Rgba8 c = image.At(x, y);
                // Faint edge pixels within 40 of white are dropped too. The widget has to lie
                // wholly over the white panel, or whatever is behind it would count as ink.
                if (Near(c, {255, 255, 255, 255}, 40)) continue;  // the panel shows through
                bool inCell = false;
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    // Outlines may reach a pixel past the advance.
                    const Rect& r = cells[i];
                    // The pixel's centre is tested. Grown cells of neighbours overlap, and the
                    // loop does not stop at the first hit, so a pixel on a border may count for
                    // two glyphs.
                    if (Rect{r.x - 1, r.y - 1, r.width + 2, r.height + 2}.Contains(
                            {x + 0.5f, y + 0.5f})) {
                        ++ink.perGlyph[i];
                        if (Reddish(c)) ++ink.reddishPerGlyph[i];
                        inCell = true;
                    }
                }
                if (!inCell) ++ink.outside;
            }
        }
        return ink;
    }

    static FontRegistry* fonts;
    Window* window = nullptr;
    std::unique_ptr<UiRenderer> renderer;
    UiSystem ui;
    Canvas* canvas = nullptr;
    // Inside this namespace Image is the widget; the pixel image is written vexlo::Image.
    Image* panel = nullptr;
    Button* button = nullptr;
    Text* text = nullptr;
};

FontRegistry* UiRenderTest::fonts = nullptr;

TEST_F(UiRenderTest, PanelAndButtonAreDrawnWithRoundedCorners) {
    text->SetActive(false);
    const vexlo::Image image = Render({540, 960});
    // The panel (450 x 500 pixels, centred) is white inside; its rounded corner is not.
    EXPECT_TRUE(Near(image.At(270, 300), {255, 255, 255, 255})) << int(image.At(270, 300).r);
    // At half a pixel per canvas unit the panel spans x 45 to 495 and y 230 to 730, with corners
    // of radius 40. Pixel (46, 231) is about 55 from the arc's centre at (85, 270), so it shows
    // the clear colour; (70, 260) is about 18 away and is panel.
    EXPECT_TRUE(Near(image.At(46, 231), CLEAR));
    EXPECT_TRUE(Near(image.At(70, 260), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(image.At(40, 480), CLEAR));
    // The button is green away from its label, and the label is white on it.
    const Rect buttonRect = button->WindowRect();
    EXPECT_TRUE(Near(image.At(static_cast<int>(buttonRect.x + 30),
                              static_cast<int>(buttonRect.y + buttonRect.height / 2)),
                     {51, 178, 76, 255}));
    // Counts along the button's middle row, leaving out 75 pixels at each end. Of 250 pixels the
    // central 100 remain, where the label is.
    int white = 0;
    for (int x = static_cast<int>(buttonRect.x + 75);
         x < static_cast<int>(buttonRect.x + buttonRect.width - 75); ++x) {
        if (Near(image.At(x, static_cast<int>(buttonRect.y + buttonRect.height / 2)),
                 {255, 255, 255, 255}, 30))
            ++white;
    }
    EXPECT_GT(white, 10);
}

TEST_F(UiRenderTest, EnglishTextInkSitsInItsGlyphCellsInSpanColours) {
    text->font = &fonts->font(GameFont::Plain);
    text->text = "<color=\"#FF0000\">RED</color> BLUE";
    const vexlo::Image image = Render({540, 960});
    const Ink ink = InkOf(image, *text, 1.0f);
    // Eight characters remain once the tags are gone, and the space is not visible, which leaves
    // seven cells: 0 to 2 for RED, 3 to 6 for BLUE.
    ASSERT_EQ(ink.perGlyph.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_GT(ink.perGlyph[i], 40) << "glyph " << i;
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_GT(ink.reddishPerGlyph[i], ink.perGlyph[i] / 2) << "glyph " << i;
    // Zero can be demanded here because the space keeps the widened cell of B away from the red D.
    for (std::size_t i = 3; i < 7; ++i) EXPECT_EQ(ink.reddishPerGlyph[i], 0) << "glyph " << i;
    EXPECT_LT(ink.outside, 10);
    // The blue word is blue.
    const TextLayout& layout = text->layout();
    // This index is into all glyphs, the space included, so 5 is the L; among the visible ones it
    // would be 4.
    const PlacedGlyph& l = layout.glyphs[5];
    int blue = 0;
    const glm::vec2 at =
        text->LocalToWindow({text->localMin().x + l.pen.x, text->localMax().y - l.pen.y});
    // Scans the left half of the L over the 20 rows above the baseline, where its upright stroke
    // stands. A stroke two pixels wide would give about 40 blue pixels.
    for (int x = static_cast<int>(at.x); x < static_cast<int>(at.x + l.advance / 2); ++x) {
        for (int y = static_cast<int>(at.y - 20); y < static_cast<int>(at.y); ++y)
            blue += Bluish(image.At(x, y)) ? 1 : 0;
    }
    EXPECT_GT(blue, 20);
}

TEST_F(UiRenderTest, JapaneseTextInkSitsInItsGlyphCellsInSpanColours) {
    text->font = &fonts->font(GameFont::JapanesePlain);
    text->lineSpacing = 1.3846154f;
    text->text = "ようこそ<color=\"#FF0000\">赤</color>\nOK";
    const vexlo::Image image = Render({540, 960});
    const Ink ink = InkOf(image, *text, 1.0f);
    ASSERT_EQ(ink.perGlyph.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_GT(ink.perGlyph[i], 40) << "glyph " << i;
    // Glyph 4 is the red character, after four plain ones; the line break takes no cell. Only
    // glyph 0 is held to no red at all, since the widened cell of glyph 3 may take in an edge of
    // its red neighbour.
    EXPECT_GT(ink.reddishPerGlyph[4], ink.perGlyph[4] / 2);
    EXPECT_EQ(ink.reddishPerGlyph[0], 0);
    EXPECT_LT(ink.outside, 10);
}

TEST_F(UiRenderTest, HighDpiDrawsTheSameLayoutAtTwiceThePixels) {
    text->font = &fonts->font(GameFont::Plain);
    text->text = "<color=\"#FF0000\">RED</color> BLUE";
    // Both renders use the same window size, so the widget's layout fits either image and only the
    // scale given to InkOf differs. At ratio 2 the text is as large in pixels as in the 540 x 960
    // tests, so the same ink threshold applies.
    const vexlo::Image single = Render({270, 480}, 1);
    const vexlo::Image doubled = Render({270, 480}, 2);
    ASSERT_EQ(doubled.width(), 540);
    const Ink ink = InkOf(doubled, *text, 2.0f);
    for (std::size_t i = 0; i < ink.perGlyph.size(); ++i)
        EXPECT_GT(ink.perGlyph[i], 40) << "glyph " << i;
    EXPECT_LT(ink.outside, 10);
    // Plain areas agree pixel for pixel.
    EXPECT_EQ(single.At(135, 150), doubled.At(270, 300));
    EXPECT_EQ(single.At(5, 5), doubled.At(10, 10));
}

}  // namespace
}  // namespace vexlo::ui
