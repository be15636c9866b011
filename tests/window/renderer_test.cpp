// The renderer on a real context: a small scene drawn offscreen and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/mesh_builders.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/gfx/renderer.hpp"
#include "game/art/art_library.hpp"
#include "tests/window/gl_test_window.hpp"

namespace vexlo {
namespace {

constexpr int WIDTH = 90;
constexpr int HEIGHT = 160;
// The unlit water colour in Render, 0.2, 0.4 and 0.6, times 255. Exact equality with it also
// proves that unlit colours reach the target without lighting or tone changes.
const Rgba8 WATER{51, 102, 153, 255};
const Rgba8 RED{255, 0, 0, 255};

// Scenes and PixelOf must use this same camera, or the probed pixels would not match what was
// drawn.
PerspectiveCamera LevelCamera() {
    PerspectiveCamera camera;
    camera.position = {1.81f, 6.50f, -2.48f};
    camera.LookAt({0.67f, 0.0f, 1.33f});
    camera.aspect = static_cast<float>(WIDTH) / HEIGHT;
    return camera;
}

// Without lighting, a pixel read back equals the base colour, which lets the tests compare exact
// values.
Material Unlit(glm::vec4 color) {
    Material m;
    m.unlit = true;
    m.baseColor = color;
    return m;
}

// Pixel (column, row from the top) where a world point lands.
glm::ivec2 PixelOf(const PerspectiveCamera& camera, const glm::vec3& world) {
    const glm::vec3 v = camera.WorldToViewportPoint(world);
    // Viewport x from 0 up to but not including 1 gives columns 0 to 89; exactly 1 would give 90,
    // outside the picture. Viewport y is flipped because rows count from the top.
    return {static_cast<int>(v.x * WIDTH), static_cast<int>((1.0f - v.y) * HEIGHT)};
}

// Holds the renderer, the offscreen target and two meshes that the simple scene reuses between
// frames.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = testing::SharedTestWindow();
        ASSERT_NE(window, nullptr);
        auto created = Renderer::Create(window->api());
        ASSERT_TRUE(created.ok()) << created.error();
        renderer = std::move(created).value();
        auto offscreen = RenderTarget::Create(WIDTH, HEIGHT);
        ASSERT_TRUE(offscreen.ok()) << offscreen.error();
        // The GL members start out empty and are filled here, once the shared window has supplied
        // a context.
        target = std::move(offscreen).value();
        water = Mesh::Create(BuildPlaneGrid(60.0f, 60.0f, 4, 4));
        box = Mesh::Create(BuildRoundedBox({0.9f, 0.4f, 0.9f}, 0.05f, 1));
    }

    // Water everywhere, a red platform on cell (2, 0, 2), then `cover` drawn around it.
    Image Render(const Material* cover = nullptr) {
        const PerspectiveCamera camera = LevelCamera();
        SceneLighting lighting;
        lighting.clearColor = {0, 0, 0, 1};
        // The target has to be bound before Begin, so that the frame lands in it and not in the
        // window.
        target.Bind();
        renderer->Begin(camera, lighting, 0.0f);
        renderer->Draw(water, Unlit({0.2f, 0.4f, 0.6f, 1.0f}), glm::translate(glm::mat4(1.0f), {0.0f, -0.3f, 0.0f}));
        // The box's centre sits 0.2 below y 0, half of its 0.4 height, so its top face lies at y
        // 0, where the tests probe it. The water at -0.3 cuts through its side.
        const glm::mat4 platform = glm::translate(glm::mat4(1.0f), {2.0f, -0.2f, 2.0f});
        renderer->Draw(box, Unlit({1, 0, 0, 1}), platform);
        // Scaling is applied in the box's own space, so the cover grows about the same centre. Its
        // top rises to 0.04, just above the platform's, and hides it from the camera.
        if (cover != nullptr) renderer->Draw(box, *cover, glm::scale(platform, glm::vec3(1.2f)));
        renderer->End();
        return target.ReadPixels();
    }

    Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;
    RenderTarget target;
    Mesh water;
    Mesh box;
};

TEST_F(RendererTest, WaterFillsTheCornersAndThePlatformSitsWhereItProjects) {
    const Image image = Render();
    for (const glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(WIDTH - 1, 0), glm::ivec2(0, HEIGHT - 1),
                                    glm::ivec2(WIDTH - 1, HEIGHT - 1)}) {
        // The plane must reach past the view on all sides; a gap would show the black clear
        // colour.
        EXPECT_EQ(image.At(corner.x, corner.y), WATER) << corner.x << "," << corner.y;
    }
    const glm::ivec2 top = PixelOf(LevelCamera(), {2.0f, 0.0f, 2.0f});
    EXPECT_EQ(image.At(top.x, top.y), RED);
    // The cell to its left in the world is water, and lies to the left on screen.
    const glm::ivec2 left = PixelOf(LevelCamera(), {0.9f, -0.3f, 2.0f});
    // The camera looks toward +z, where a right-handed view would put larger x on the left. This
    // check catches such a mirrored picture.
    EXPECT_LT(left.x, top.x);
    EXPECT_EQ(image.At(left.x, left.y), WATER);
}

TEST_F(RendererTest, FullyTransparentMaterialIsNotDrawnAndHalfTransparentBlends) {
    const Image plain = Render();
    const Material invisible = Unlit({0, 1, 0, 0});
    EXPECT_EQ(Render(&invisible), plain);
    // Only water and platform are counted, so the material with alpha 0 is skipped altogether and
    // not merely blended to no effect.
    EXPECT_EQ(renderer->lastStats().drawCalls, 2);

    const Material glass = Unlit({0, 0, 1, 0.5f});
    const Image blended = Render(&glass);
    const glm::ivec2 top = PixelOf(LevelCamera(), {2.0f, 0.0f, 2.0f});
    const Rgba8 mixed = blended.At(top.x, top.y);
    // Half of red 255 and half of blue 255 are each 127.5; the tolerance absorbs rounding. A cover
    // drawn before the platform, or without blending, would not give this mix.
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_EQ(mixed.g, 0);
    EXPECT_NEAR(mixed.b, 128, 2);
}

TEST_F(RendererTest, TheGameBoardReadsBackIdenticallyTwice) {
    auto art = art::ArtLibrary::Create();
    const PerspectiveCamera camera = LevelCamera();
    // Builds the whole board again on each call, with the same value passed to Begin, so a
    // difference can come only from state carried over from the first frame.
    auto draw = [&] {
        target.Bind();
        renderer->Begin(camera, art->Lighting(), 1.25f);
        art->Begin();
        art::PlatformView start;
        start.look = art::PlatformLook::Start;
        art->AddPlatform(start);
        art::PlatformView arrow;
        arrow.position = {0, 0, 1};
        arrow.image = art::TopImage::Arrow;
        arrow.imageTurnDegrees = 90.0f;
        art->AddPlatform(arrow);
        art->AddLily({2.09f, -0.21f, 0.0f}, false, 30.0f);
        art->AddTobble({}, 0.03f);
        // The same point that LevelCamera looks at.
        art->Submit(*renderer, {0.67f, 0.0f, 1.33f});
        renderer->End();
        return target.ReadPixels();
    };
    const Image first = draw();
    const Image second = draw();
    EXPECT_EQ(first, second);
    // Something besides water was drawn: the start platform's blue top under the camera's ray.
    const glm::ivec2 startTop = PixelOf(camera, {0.3f, 0.03f, -0.3f});
    const Rgba8 top = first.At(startTop.x, startTop.y);
    // The int casts make a failure print numbers; 8-bit channels would be streamed as characters.
    EXPECT_GT(top.b, top.r + 40) << int(top.r) << "," << int(top.g) << "," << int(top.b);
}

TEST_F(RendererTest, KeptPlatformBatchesFollowEveryChangeOfTheBoard) {
    // Each board is drawn by one library after the boards before it, and must look exactly as a
    // new library draws it.
    struct Board {
        const char* what;
        std::vector<art::PlatformView> platforms;
        bool batterySaving = false;
    };
    art::PlatformView start;
    start.look = art::PlatformLook::Start;
    art::PlatformView arrow;
    arrow.position = {0, 0, 1};
    arrow.image = art::TopImage::Arrow;
    // Takes the view by value and returns the changed copy, so start and arrow stay as they are
    // for the rows that follow.
    auto with = [](art::PlatformView view, auto change) {
        change(view);
        return view;
    };
    // The order matters, because the kept library draws the rows one after another. Each row
    // changes one thing against the base pair, and the next one also has to undo it: "a platform
    // moves" must turn the arrow back to its first angle as well.
    const std::vector<Board> boards = {
        {"two platforms", {start, arrow}},
        {"the same again", {start, arrow}},
        {"only the foam breathes", {start, with(arrow, [](auto& v) { v.foamScale = 0.7f; })}},
        {"the arrow turns", {start, with(arrow, [](auto& v) { v.imageTurnDegrees = 90.0f; })}},
        {"a platform moves", {start, with(arrow, [](auto& v) { v.position = {1, 0, 1}; })}},
        {"stepped on", {with(start, [](auto& v) { v.look = art::PlatformLook::SteppedOn; }), arrow}},
        {"turned to wood", {start, with(arrow, [](auto& v) { v.wooden = true; })}},
        {"appearing", {start, with(arrow, [](auto& v) { v.appearScale = 0.5f; })}},
        {"sinking", {start, with(arrow, [](auto& v) { v.modelOffsetY = -0.4f; })}},
        {"a teleporter", {start, with(arrow, [](auto& v) {
                              v.image = art::TopImage::Teleport;
                              v.teleportNumber = 3;
                              v.imageColor = {1, 0.5f, 0, 1};
                          })}},
        {"battery saving, no shadows", {start, arrow}, true},
        {"shadows back", {start, arrow}},
        {"one platform left", {start}},
        {"none", {}},
        {"two again", {start, arrow}},
    };
    const PerspectiveCamera camera = LevelCamera();
    auto draw = [&](art::ArtLibrary& art, const Board& board) {
        // Set on every draw, since the kept library would otherwise carry battery saving into the
        // boards after it.
        art.SetBatterySaving(board.batterySaving);
        target.Bind();
        renderer->Begin(camera, art.Lighting(), 0.5f);
        art.Begin();
        for (const art::PlatformView& platform : board.platforms) art.AddPlatform(platform);
        art.Submit(*renderer, {0.67f, 0.0f, 1.33f});
        renderer->End();
        return target.ReadPixels();
    };
    // Lives through all the boards, while the library it is compared with is created anew for each
    // one.
    auto kept = art::ArtLibrary::Create();
    std::optional<Image> previous;
    for (const Board& board : boards) {
        const Image drawn = draw(*kept, board);
        auto fresh = art::ArtLibrary::Create();
        EXPECT_EQ(drawn, draw(*fresh, board)) << board.what;
        // Guards against a row that changes nothing visible and so proves nothing. The repeated
        // board is exempted by its label, so renaming that row means changing this string too.
        if (previous && std::string_view(board.what) != "the same again") {
            EXPECT_NE(drawn, *previous) << board.what << " changed nothing on screen";
        }
        // Stored only after the comparison, so the next round sees this board as its predecessor.
        previous = drawn;
    }
}

TEST_F(RendererTest, PlatformsAtRestLookAsTheirWholeModelsDo) {
    // A hair under full size a platform counts as appearing and is drawn whole; at full size it
    // stands at rest and leaves out what the water covers. Both pictures must match.
    struct Case {
        const char* what;
        bool wooden;
        float lift;
    };
    const PerspectiveCamera camera = LevelCamera();
    auto art = art::ArtLibrary::Create();
    // Draws one row of three equal platforms, with the scale as the sole difference between the
    // two pictures of a case.
    auto draw = [&](const Case& c, float scale) {
        target.Bind();
        renderer->Begin(camera, art->Lighting(), 0.75f);
        art->Begin();
        for (int x = 0; x < 3; ++x) {
            art::PlatformView platform;
            platform.position = {static_cast<float>(x), 0.0f, 2.0f};
            platform.wooden = c.wooden;
            platform.modelOffsetY = c.lift;
            platform.appearScale = scale;
            art->AddPlatform(platform);
        }
        art->Submit(*renderer, {0.67f, 0.0f, 1.33f});
        renderer->End();
        return target.ReadPixels();
    };
    // The lifted and lowered cases move the model against the water line, changing how much of its
    // side is in sight. Leaving out too much would show up there first.
    for (const Case& c : {Case{"stone", false, 0.0f}, Case{"wood", true, 0.0f},
                          Case{"stone lifted by its picker", false, 0.09f},
                          Case{"stone in a wave's trough", false, -0.1f}}) {
        // The scale differs from 1 by a hundred-thousandth, far too little to move an edge by a
        // visible amount, yet enough to count as appearing.
        const Image whole = draw(c, 0.99999f);
        const Image atRest = draw(c, 1.0f);
        int differing = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const Rgba8 a = whole.At(x, y);
                const Rgba8 b = atRest.At(x, y);
                // Sums the three channel differences: two levels in each channel make 6 and still
                // pass, three in each make 9 and count.
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6) ++differing;
            }
        }
        // Two of the 14400 pixels may differ, leaving room for edge pixels that the tiny change of
        // scale tips over.
        EXPECT_LE(differing, 2) << c.what;
    }
}

}  // namespace
}  // namespace vexlo
