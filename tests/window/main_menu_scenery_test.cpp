// The main menu's scenery drawn from each screen's camera, in portrait and landscape: every sign
// of the screen in view, its face shown where it projects, taps landing on it, the title drawn.
#include <gtest/gtest.h>

#include "engine/gfx/render_target.hpp"
#include "game/art/hat_pictures.hpp"
#include "game/art/main_menu_scenery.hpp"
#include "tests/window/gl_test_window.hpp"

namespace vexlo::art {
namespace {

struct ViewSize {
    int width;
    int height;
};

// The window sizes the menu must fit, and the smaller pictures drawn to check them (same aspect).
constexpr ViewSize SIZES[] = {{720, 1280}, {1280, 720}};
// Divides both sizes exactly, giving 180x320 and 320x180, so the aspect does not shift through
// rounding.
constexpr int DOWNSCALE = 4;

// Builds a renderer, art library and scenery afresh for each test on the shared window's context,
// so sign faces, scales and titles set by one test do not reach the next.
class MainMenuSceneryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = testing::SharedTestWindow();
        ASSERT_NE(window, nullptr);
        auto created = Renderer::Create(window->api());
        ASSERT_TRUE(created.ok()) << created.error();
        renderer = std::move(created).value();
        art = ArtLibrary::Create();
        scenery = MainMenuScenery::Create(*art);
    }

    // Integer division would turn 720 / 1280 into 0.
    static float Aspect(ViewSize size) {
        return static_cast<float>(size.width) / static_cast<float>(size.height);
    }

    // Draws one frame into a temporary target at the reduced size. The art library is begun before
    // the scenery submits and submitted after it, all between the renderer's Begin and End. The
    // same 0.5f goes to Begin each time, so two renders can be compared for equality.
    Image Render(MainMenuScreen screen, ViewSize size) {
        const int w = size.width / DOWNSCALE;
        const int h = size.height / DOWNSCALE;
        auto target = RenderTarget::Create(w, h);
        // ASSERT macros need a void function, hence EXPECT here.
        EXPECT_TRUE(target.ok());
        const glm::vec3 position = MainMenuScenery::CameraPosition(screen);
        target.value().Bind();
        renderer->Begin(MainMenuScenery::Camera(position, Aspect(size)), art->Lighting(), 0.5f);
        art->Begin();
        scenery->Submit(*renderer);
        art->Submit(*renderer, MainMenuScenery::FocusOf(position));
        renderer->End();
        return target.value().ReadPixels();
    }

    // Maps a world point to a pixel of the picture Render returns. Viewport y grows upward while
    // rows count from the top, so in a 180x320 picture viewport (0.5, 0.75) becomes column 90, row
    // 80.
    static glm::ivec2 PixelOf(const PerspectiveCamera& camera, const glm::vec3& world,
                              ViewSize size) {
        const glm::vec3 v = camera.WorldToViewportPoint(world);
        return {static_cast<int>(v.x * static_cast<float>(size.width / DOWNSCALE)),
                static_cast<int>((1.0f - v.y) * static_cast<float>(size.height / DOWNSCALE))};
    }

    // Owned by SharedTestWindow, not by the fixture.
    Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<ArtLibrary> art;
    // Declared after art, from which it is created, so it is destroyed first.
    std::unique_ptr<MainMenuScenery> scenery;
};

TEST_F(MainMenuSceneryTest, EverySignOfAScreenIsInViewAndTakesTapsInBothOrientations) {
    // A white face comes out in the sign ink: the board's middle then shows dark brown.
    for (MenuSign sign : MENU_SIGNS) {
        const glm::ivec2 face = scenery->SignFacePixelSize(sign);
        // Also stops an empty face size, which would make the image below meaningless.
        ASSERT_GT(face.x, face.y);
        scenery->SetSignFace(sign, Image(face.x, face.y, {255, 255, 255, 255}));
    }
    for (MainMenuScreen screen :
         {MainMenuScreen::Main, MainMenuScreen::Play, MainMenuScreen::Create}) {
        for (ViewSize size : SIZES) {
            const PerspectiveCamera camera =
                MainMenuScenery::Camera(MainMenuScenery::CameraPosition(screen), Aspect(size));
            const Image image = Render(screen, size);
            // Counts the signs actually checked, so a wrong ScreenOf cannot make the loop pass by
            // skipping them.
            int signs = 0;
            for (MenuSign sign : MENU_SIGNS) {
                if (MainMenuScenery::ScreenOf(sign) != screen) continue;
                ++signs;
                const std::string where = std::to_string(static_cast<int>(screen)) + " " +
                                          std::to_string(size.width) + "x" +
                                          std::to_string(size.height) + " sign " +
                                          std::to_string(static_cast<int>(sign));
                // All corners of the pick box must keep a margin of 2% of the view, about 14
                // pixels on the 720 side. The z check is separate because x and y alone do not
                // tell whether a corner lies in front of the camera.
                for (const glm::vec3& corner : scenery->SignPickBounds(sign).Corners()) {
                    const glm::vec3 v = camera.WorldToViewportPoint(corner);
                    EXPECT_GT(v.z, 0.0f) << where;
                    EXPECT_GT(v.x, 0.02f) << where;
                    EXPECT_LT(v.x, 0.98f) << where;
                    EXPECT_GT(v.y, 0.02f) << where;
                    EXPECT_LT(v.y, 0.98f) << where;
                }
                const glm::vec3 middle = scenery->SignBoardCenter(sign);
                const glm::ivec2 pixel = PixelOf(camera, middle, size);
                const Rgba8 c = image.At(pixel.x, pixel.y);
                // Red below 130 rules out an untinted white face, and red leading blue by more
                // than 20 rules out grey or bluish pixels.
                EXPECT_LT(c.r, 130) << where;
                EXPECT_GT(c.r, c.b + 20)
                    << where << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
                // A tap on the board's middle picks this sign.
                const glm::vec3 v = camera.WorldToViewportPoint(middle);
                EXPECT_EQ(scenery->PickSign(camera.ViewportPointToRay({v.x, v.y})), sign) << where;
            }
            // Two signs on the main screen, three on each of the others.
            EXPECT_EQ(signs, screen == MainMenuScreen::Main ? 2 : 3);
            // Water in the top corners, where no sign stands.
            EXPECT_FALSE(scenery->PickSign(camera.ViewportPointToRay({0.02f, 0.98f})).has_value());
            // Viewport y grows upward, so 0.98 is close to the top edge.
            EXPECT_FALSE(scenery->PickSign(camera.ViewportPointToRay({0.98f, 0.98f})).has_value());
        }
    }
}

TEST_F(MainMenuSceneryTest, HiddenSignsTakeNoTapsAndScaleAboutTheirFoot) {
    const PerspectiveCamera camera = MainMenuScenery::Camera(
        MainMenuScenery::CameraPosition(MainMenuScreen::Main), 720.0f / 1280.0f);
    const glm::vec3 middle = scenery->SignBoardCenter(MenuSign::Play);
    const glm::vec3 v = camera.WorldToViewportPoint(middle);
    const Ray tap = camera.ViewportPointToRay({v.x, v.y});
    // Proves that this ray hits at full scale; the later miss can then come only from the scale.
    ASSERT_EQ(scenery->PickSign(tap), MenuSign::Play);
    const PickBox full = scenery->SignPickBounds(MenuSign::Play);
    scenery->SetSignScale(MenuSign::Play, 0.5f);
    const PickBox half = scenery->SignPickBounds(MenuSign::Play);
    EXPECT_NEAR(half.halfSize.x, full.halfSize.x * 0.5f, 1e-4f);
    const glm::vec3 foot = scenery->SignPosition(MenuSign::Play);
    // Scaling about the foot halves the distance from foot to box centre, for example from 1.0 to
    // 0.5. Scaling about the box's own centre would leave that distance unchanged and fail here.
    EXPECT_NEAR(glm::length(half.center - foot), glm::length(full.center - foot) * 0.5f, 1e-3f);
    // At scale 0 the sign must not be picked even by a ray through its former middle, and going
    // back to 1 must restore it fully.
    scenery->SetSignScale(MenuSign::Play, 0.0f);
    EXPECT_FALSE(scenery->PickSign(tap).has_value());
    scenery->SetSignScale(MenuSign::Play, 1.0f);
    EXPECT_EQ(scenery->PickSign(tap), MenuSign::Play);
    // The gear and the appearance button are not signs of the scenery.
    EXPECT_EQ(scenery->SignScale(MenuSign::Settings), 0.0f);
    // Asking about a MenuSign value that has no board here gives zeros instead of an error.
    EXPECT_EQ(scenery->SignFacePixelSize(MenuSign::MyTobble), glm::ivec2(0, 0));
}

TEST_F(MainMenuSceneryTest, TitlesShowTheirPictureAndShrinkAway) {
    const ViewSize portrait = SIZES[0];
    // A plain red picture lets a single pixel tell whether the title is shown.
    scenery->SetTitle(MainMenuScreen::Play, Image(200, 60, {230, 40, 40, 255}));
    const PerspectiveCamera camera = MainMenuScenery::Camera(
        MainMenuScenery::CameraPosition(MainMenuScreen::Play), Aspect(portrait));
    const glm::ivec2 pixel =
        PixelOf(camera, scenery->TitlePosition(MainMenuScreen::Play), portrait);
    const Rgba8 shown = Render(MainMenuScreen::Play, portrait).At(pixel.x, pixel.y);
    EXPECT_GT(shown.r, 200);
    EXPECT_LT(shown.g, 80);
    scenery->SetTitleScale(MainMenuScreen::Play, 0.0f);
    // The same pixel now shows what lies behind the title, which must be far less red.
    const Rgba8 hidden = Render(MainMenuScreen::Play, portrait).At(pixel.x, pixel.y);
    EXPECT_LT(hidden.r, 150);
    // The title stays inside a portrait view with room at the sides.
    const glm::vec2 size = scenery->TitleSize(MainMenuScreen::Play);
    for (float side : {-0.5f, 0.5f}) {
        // The cross product of up and the camera's forward direction is horizontal and runs along
        // the title's width; half the width each way reaches its two edges. Which side comes first
        // does not matter, since both are held to the same limits.
        const glm::vec3 edge =
            scenery->TitlePosition(MainMenuScreen::Play) +
            glm::normalize(glm::cross(glm::vec3(0, 1, 0), MainMenuScenery::CameraForward())) *
                size.x * side;
        const float x = camera.WorldToViewportPoint(edge).x;
        EXPECT_GT(x, 0.03f);
        EXPECT_LT(x, 0.97f);
    }
}

TEST_F(MainMenuSceneryTest, TeleporterNumbersShowOnlyInColourBlindModeAndDrawCallsStayFew) {
    const ViewSize portrait = SIZES[0];
    // Serves as the reference for both comparisons below. The draw-call figure belongs to the
    // latest frame, so it is read before anything else is rendered.
    const Image plain = Render(MainMenuScreen::Main, portrait);
    // Water, the scenery's static layers, signs, faces and titles: a handful of calls in all.
    EXPECT_LE(renderer->lastStats().drawCalls, 10);
    scenery->SetTeleporterNumbersVisible(true);
    EXPECT_NE(Render(MainMenuScreen::Main, portrait), plain);
    scenery->SetTeleporterNumbersVisible(false);
    // Switching the numbers off must bring back the identical picture, leaving no trace of them.
    EXPECT_EQ(Render(MainMenuScreen::Main, portrait), plain);
}

TEST_F(MainMenuSceneryTest, HatPicturesShowEachHatCentredOnClearPixels) {
    for (HatKind hat : AllHats()) {
        auto picture = RenderHatPicture(*renderer, *art, hat, 64);
        ASSERT_TRUE(picture.ok()) << picture.error();
        const Image& image = picture.value();
        ASSERT_EQ(image.width(), 64);
        int covered = 0;
        // Starting low past the last pixel, 63, and high at 0 lets the first covered pixel set the
        // lower bound and raise the upper one.
        glm::vec2 low(64.0f), high(0.0f);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // A pixel counts as covered from about half opacity, so faint edges do not widen
                // the bounds.
                if (image.At(x, y).a > 127) {
                    ++covered;
                    low = glm::min(low, glm::vec2(x, y));
                    high = glm::max(high, glm::vec2(x, y));
                }
            }
        }
        // 4096 / 20 is 204, so the hat has to cover roughly a twentieth of the picture.
        EXPECT_GT(covered, 64 * 64 / 20) << HatId(hat);
        EXPECT_EQ(image.At(0, 0).a, 0) << HatId(hat);
        // Framed to fill most of the picture, in the middle.
        EXPECT_GT(std::max(high.x - low.x, high.y - low.y), 40.0f) << HatId(hat);
        // Both bounds are inclusive pixel indices, so the far edge is one further on: 10 and 53
        // give (10 + 53 + 1) / 2 / 64 = 0.5, the exact middle.
        const glm::vec2 centre = (low + high + 1.0f) * 0.5f / 64.0f;
        EXPECT_NEAR(centre.x, 0.5f, 0.1f) << HatId(hat);
        EXPECT_NEAR(centre.y, 0.5f, 0.1f) << HatId(hat);
    }
    // No hat is a valid request that yields a clear picture, whereas a size of 0 is an error.
    auto none = RenderHatPicture(*renderer, *art, HatKind::None, 32);
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(none.value().At(16, 16).a, 0);
    EXPECT_FALSE(RenderHatPicture(*renderer, *art, HatKind::Cap, 0).ok());
}

}  // namespace
}  // namespace vexlo::art
