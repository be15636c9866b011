// What a frame draws, checked without GL: order, group opacity, clipping, and glyph quads where
// the text layout put them.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/engine/text/fake_typeface.hpp"

namespace vexlo::ui {
namespace {

// The window rectangle covered by quad `q` of the list.
Rect QuadRect(const DrawList& list, std::size_t q) {
    // A quad owns four consecutive vertices, so quad 2 starts at vertex 8. Taking the minimum and
    // maximum over all four makes the result independent of the order of the corners.
    glm::vec2 lo = list.vertices()[q * 4].position;
    glm::vec2 hi = lo;
    for (std::size_t i = q * 4; i < q * 4 + 4; ++i) {
        lo = glm::min(lo, list.vertices()[i].position);
        hi = glm::max(hi, list.vertices()[i].position);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The mode travels as a float in params.x of the vertices. Reading the quad's first vertex is
// enough here.
DrawMode Mode(const DrawList& list, std::size_t q) {
    return static_cast<DrawMode>(static_cast<int>(list.vertices()[q * 4].params.x));
}

class DrawListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui.SetWindowSize({1080, 1920});
        canvas = &ui.AddCanvas("screen");
        panel = &canvas->Add<Image>("panel");
        // Centred in the 1080 x 1920 window, the panel covers x 340..740 and y 860..1060. The
        // expected numbers in the tests below build on this rectangle.
        panel->rect = RectTransform::Anchored({0.5f, 0.5f}, {0, 0}, {400, 200});
        panel->color = {0, 0, 1, 1};
    }
    // Declared before ui so that it is destroyed after it: text widgets keep a plain pointer to
    // the font.
    Font font = testing::FakeFont();
    UiSystem ui;
    Canvas* canvas = nullptr;
    Image* panel = nullptr;
};

TEST_F(DrawListTest, GlyphsAreDrawnWhereTheyAreLaidOutInTheirSpanColours) {
    Text& text = panel->Add<Text>("label");
    text.rect = RectTransform::Stretched();
    text.font = &font;
    text.fontSize = 48;  // one atlas pixel per canvas unit
    text.horizontal = HorizontalAlignment::Left;
    text.vertical = VerticalAlignment::Top;
    text.color = {1, 1, 1, 1};
    text.text = "a <color=#FF0000>b</color>";

    const DrawList& list = ui.BuildDrawList();
    // The panel's shape, then one quad per visible glyph (the space draws nothing).
    ASSERT_EQ(list.quadCount(), 3u);
    EXPECT_EQ(Mode(list, 0), DrawMode::Shape);
    EXPECT_EQ(Mode(list, 1), DrawMode::Text);
    // The fake glyph pictures start 2 pixels left of the pen and 30 above the baseline; the
    // baseline of the first line is 0.8 em below the top of the panel (340, 860).
    const float baseline = 860 + 0.8f * 48;
    // The baseline is at 898.4, so the picture's top is at 868.4. 'a' is 97, and 97 % 7 = 6 makes
    // it 16 wide.
    const Rect a = QuadRect(list, 1);
    EXPECT_FLOAT_EQ(a.x, 340 - 2);
    EXPECT_FLOAT_EQ(a.y, baseline - 30);
    EXPECT_FLOAT_EQ(a.width, 10 + 'a' % 7);
    EXPECT_FLOAT_EQ(a.height, 20);
    const Rect b = QuadRect(list, 2);
    // The pen has moved 24 units for the 'a' and 24 for the space, half an em each, so the space
    // takes up room although it has no quad. The left edge is 340 + 48 - 2 = 386.
    EXPECT_FLOAT_EQ(b.x, 340 + 2 * 24 - 2);
    EXPECT_EQ(list.vertices()[4].color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(list.vertices()[8].color, glm::vec4(1, 0, 0, 1));
    // The quads point at the glyphs' atlas pixels.
    const AtlasGlyph& picture = ui.atlas().Get(font.face(0), 'b');
    // The fourth vertex of the quad carries the picture's origin, and uv is counted in atlas
    // pixels rather than in fractions of the atlas.
    EXPECT_EQ(list.vertices()[8 + 3].uv, glm::vec2(picture.x, picture.y));
}

TEST_F(DrawListTest, ScreensSharingAnAtlasDrawEachGlyphOnce) {
    auto face = std::make_shared<testing::FakeTypeface>("fake");
    const Font counted("counted", {face});
    // The atlas is held here, outside the loop, so its pictures survive the UiSystem that each
    // round destroys.
    auto atlas = std::make_shared<GlyphAtlas>();
    for (int screen = 0; screen < 2; ++screen) {
        UiSystem next(atlas);
        next.SetWindowSize({1080, 1920});
        Text& title = next.AddCanvas("screen").Add<Text>("title");
        title.font = &counted;
        title.text = "abc";
        EXPECT_EQ(next.BuildDrawList().quadCount(), 3u);
    }
    // Two screens draw three letters each, yet the typeface renders 3 pictures and not 6: the
    // second screen finds them all in the shared atlas.
    EXPECT_EQ(face->renders, 3);
}

TEST_F(DrawListTest, ParentsDrawFirstAndCanvasesBySortingOrder) {
    Image& child = panel->Add<Image>("child");
    child.color = {0, 1, 0, 1};
    Canvas& popup = ui.AddCanvas("popup", 3);
    Image& cover = popup.Add<Image>("cover");
    cover.color = {1, 0, 0, 1};
    // Added last but drawn first, since its order of -3 is below that of the other canvases.
    // Creation order would put the ground on top.
    Canvas& behind = ui.AddCanvas("behind", -3);
    Image& ground = behind.Add<Image>("ground");
    ground.color = {1, 1, 0, 1};
    const DrawList& list = ui.BuildDrawList();
    ASSERT_EQ(list.quadCount(), 4u);
    EXPECT_EQ(list.vertices()[0].color, ground.color);
    EXPECT_EQ(list.vertices()[4].color, panel->color);
    EXPECT_EQ(list.vertices()[8].color, child.color);
    EXPECT_EQ(list.vertices()[12].color, cover.color);
    EXPECT_EQ(list.commands().size(), 1u);  // one texture, no clip: one draw call
}

TEST_F(DrawListTest, GroupOpacityMultipliesDownAndHiddenWidgetsDrawNothing) {
    Image& child = panel->Add<Image>("child");
    child.color = {1, 1, 1, 0.5f};
    panel->alpha = 0.5f;
    const DrawList& list = ui.BuildDrawList();
    ASSERT_EQ(list.quadCount(), 2u);
    // The panel's opaque colour times its alpha of 0.5 gives 0.5. The child's own 0.5 is
    // multiplied by the same group alpha and gives 0.25.
    EXPECT_FLOAT_EQ(list.vertices()[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(list.vertices()[4].color.a, 0.25f);

    child.SetActive(false);
    EXPECT_EQ(ui.BuildDrawList().quadCount(), 1u);
    // The child is still hidden here, so this checks that a fully faded widget drops its own quad
    // too instead of sending an invisible one.
    panel->alpha = 0.0f;
    EXPECT_EQ(ui.BuildDrawList().quadCount(), 0u);
}

TEST_F(DrawListTest, ClearShapesDrawNothingUnlessTheirOutlineOrOneEndShows) {
    struct Case {
        const char* what;
        glm::vec4 top;
        std::optional<glm::vec4> bottom;
        float outlineWidth;
        glm::vec4 outlineColor;
        bool drawn;
    };
    const glm::vec4 clear(1, 1, 1, 0);
    const glm::vec4 white(1, 1, 1, 1);
    // Without a bottom colour the fill is the top colour throughout. A shape may be skipped only
    // if its fill is clear at both ends and its outline has no width or is clear as well.
    const Case cases[] = {
        {"a full-screen tap catcher", clear, std::nullopt, 0.0f, white, false},
        {"a clear fill with a clear outline", clear, std::nullopt, 12.0f, clear, false},
        {"a ring: clear fill, white outline", clear, std::nullopt, 12.0f, white, true},
        {"a fade from clear at the top", clear, white, 0.0f, white, true},
        {"a fade to clear at the bottom", white, clear, 0.0f, white, true},
        {"a faint fill", {1, 1, 1, 0.01f}, std::nullopt, 0.0f, white, true},
    };
    for (const Case& c : cases) {
        // The panel is reused, so each round sets all four fields; a value left from the case
        // before would change the result.
        panel->color = c.top;
        panel->bottomColor = c.bottom;
        panel->outlineWidth = c.outlineWidth;
        panel->outlineColor = c.outlineColor;
        EXPECT_EQ(ui.BuildDrawList().quadCount(), c.drawn ? 1u : 0u) << c.what;
    }
    // A clear parent still draws its visible children.
    panel->color = clear;
    panel->bottomColor.reset();
    panel->outlineWidth = 0.0f;
    Image& child = panel->Add<Image>("child");
    child.color = white;
    // The panel adds no quad of its own, so the child's quad is the first in the list.
    const DrawList& list = ui.BuildDrawList();
    ASSERT_EQ(list.quadCount(), 1u);
    EXPECT_EQ(list.vertices()[0].color, white);
}

TEST_F(DrawListTest, MasksClipTheirChildrenAndNest) {
    panel->clipChildren = true;
    Image& inner = panel->Add<Image>("inner");
    // Centred on the panel's right edge at x = 740, inner spans x 640..840 and y 910..1010, so its
    // right half lies outside the panel.
    inner.rect = RectTransform::Anchored({1, 0.5f}, {0, 0}, {200, 100});
    inner.clipChildren = true;
    Image& card = inner.Add<Image>("card");
    card.rect = RectTransform::Anchored({0.5f, 1}, {0, 0}, {50, 50});
    canvas->Add<Image>("after");

    const DrawList& list = ui.BuildDrawList();
    // A change of clip starts a new command, so the four widgets need four. A mask clips its
    // children and not itself: the panel has no clip, inner has the panel's, and card has the
    // overlap of both, x 640..740. The widget added after the panel is free of either.
    ASSERT_EQ(list.commands().size(), 4u);
    EXPECT_FALSE(list.commands()[0].clip.has_value());
    EXPECT_EQ(list.commands()[1].clip, (Rect{340, 860, 400, 200}));  // the panel's rectangle
    EXPECT_EQ(list.commands()[2].clip, (Rect{640, 910, 100, 100}));  // inner, cut by the panel
    EXPECT_FALSE(list.commands()[3].clip.has_value());
    // One quad is two triangles, hence six indices: the command holds the card alone.
    EXPECT_EQ(list.commands()[2].indexCount, 6u);

    // A mask that is scrolled away leaves nothing of its children.
    inner.rect.anchoredPosition = {500, 0};
    // Inner now starts at x = 1140, well past the panel's right edge at 740. The two masks no
    // longer overlap, so the card is left out of the list altogether.
    EXPECT_EQ(ui.BuildDrawList().quadCount(), 3u);
}

}  // namespace
}  // namespace vexlo::ui
