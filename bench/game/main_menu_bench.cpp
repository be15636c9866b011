// The main menu's frame on the GL context the machine gives (run under Xvfb with
// LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 to measure the software budget of 16.7 ms), and the
// generated art's start-up costs.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "core/i18n/localization_table.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/platform/window.hpp"
#include "engine/text/font_registry.hpp"
#include "game/art/icon_images.hpp"
#include "game/art/main_menu_scenery.hpp"

namespace {

using namespace vexlo;

// Members are destroyed in reverse order: the art first, then the renderer, then the window. Keep
// the window on top, so that it is still there while the other two let go of what they hold.
struct Gl {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<art::ArtLibrary> art;
};

// One hidden window for every benchmark of the run; none when no display is there.
Gl* SharedGl() {
    // The lambda runs once. If the window or the renderer cannot be made, the null pointer is kept
    // and not tried again, and each benchmark that needs GL has to check for it and skip.
    static std::unique_ptr<Gl> gl = []() -> std::unique_ptr<Gl> {
        WindowOptions options;
        options.width = 64;
        options.height = 64;
        options.hidden = true;
        // With vsync on, a frame could wait for the display's refresh and the timing would show
        // the wait, not the work.
        options.vsync = false;
        auto window = Window::Create(options);
        if (!window) return nullptr;
        auto renderer = Renderer::Create(window.value()->api());
        if (!renderer) return nullptr;
        auto result = std::make_unique<Gl>();
        result->window = std::move(window).value();
        result->renderer = std::move(renderer).value();
        result->art = art::ArtLibrary::Create();
        return result;
    }();
    return gl.get();
}

// Walks the rows until the key matches. An unknown key comes back as its own text, so a sign still
// gets something to paint.
std::string English(std::string_view key) {
    for (const LocalizationRow& row : BuiltInLocalizationTable()) {
        if (row.key == key) return row.texts.text_EN;
    }
    return std::string(key);
}

// The Play screen's signs and title as the menu shows them (the other titles shrunk away).
bool Dress(art::MainMenuScenery& scenery) {
    // These fonts live only until the function returns. That is enough, since every text is
    // painted into a picture before then.
    auto fonts = FontRegistry::Load();
    if (!fonts) return false;
    const Font& font = fonts.value().font(GameFont::Plain);
    const std::pair<MenuSign, const char*> signs[] = {
        {MenuSign::StandardPuzzles, "Start Menu - Standard Puzzles"},
        {MenuSign::FeaturedPuzzles, "Start Menu - Featured Puzzles"},
        {MenuSign::BackFromPlay, "Start Menu - Play"}};
    for (const auto& [sign, key] : signs) {
        // The scenery gives the size in pixels for each sign, and the text is painted to just that
        // size, so ask before painting.
        const glm::ivec2 size = scenery.SignFacePixelSize(sign);
        scenery.SetSignFace(sign, art::PaintText(font, English(key), size.x, size.y,
                                                 art::MainMenuScenery::SignTextPaint()));
    }
    const glm::ivec2 size = scenery.TitlePixelSize();
    scenery.SetTitle(MainMenuScreen::Play,
                     art::PaintText(font, English("Start Menu - Play"), size.x, size.y,
                                    art::MainMenuScenery::TitlePaint(MainMenuScreen::Play)));
    scenery.SetTitleScale(MainMenuScreen::Main, 0.0f);
    scenery.SetTitleScale(MainMenuScreen::Create, 0.0f);
    return true;
}

// The Play screen (the busiest: scenery, the stage's board and its tobble, water) at a window size.
void BM_MainMenuFrame(benchmark::State& state) {
    Gl* gl = SharedGl();
    if (gl == nullptr) {
        state.SkipWithError("no GL window (run under xvfb-run)");
        return;
    }
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    auto scenery = art::MainMenuScenery::Create(*gl->art);
    if (!Dress(*scenery)) {
        state.SkipWithError("the game's fonts are missing");
        return;
    }
    // The frame is drawn into a target of the asked size, since the shared window is only 64 by 64
    // and hidden.
    auto target = RenderTarget::Create(width, height);
    if (!target) {
        state.SkipWithError(target.error().c_str());
        return;
    }
    const glm::vec3 camera = art::MainMenuScenery::CameraPosition(MainMenuScreen::Play);
    // The origin is dereferenced here, so the screen chosen must be one that has a stage.
    const glm::vec3 origin = *art::MainMenuScenery::StageOrigin(MainMenuScreen::Play);
    const LevelDescription level = art::MainMenuScenery::StageLevel(MainMenuScreen::Play);
    // The scene's clock moves on by a sixtieth of a second per iteration, however long the frame
    // really took. Frame n therefore shows the same moment on a slow machine as on a fast one.
    float time = 3.0f;
    for (auto _ : state) {
        target.value().Bind();
        gl->renderer->Begin(art::MainMenuScenery::Camera(
                                camera, static_cast<float>(width) / static_cast<float>(height)),
                            gl->art->Lighting(), time);
        // The art collects the platforms and the tobble between its Begin and its Submit, and both
        // Submit calls must fall between the renderer's Begin and End.
        gl->art->Begin();
        // The start platform is added on its own at the stage's origin. The level's cubes follow,
        // each placed relative to that origin.
        art::PlatformView start;
        start.position = origin;
        start.look = art::PlatformLook::Start;
        gl->art->AddPlatform(start);
        for (const SimpleCubeDescriptor& cube : level.cu) {
            art::PlatformView view;
            view.position = origin + glm::vec3(cube.p.x, 0, cube.p.z);
            // Any instruction other than 0 shows the same arrow picture; which one it is makes no
            // difference here.
            view.image = cube.i != 0 ? art::TopImage::Arrow : art::TopImage::None;
            gl->art->AddPlatform(view);
        }
        art::TobbleView tobble;
        tobble.position = origin;
        tobble.hat = art::HatKind::Crown;
        gl->art->AddTobble(art::Posed(tobble, art::HopPose(0.4f, art::SHORT_HOP_PEAK, time)), 0.0f);
        scenery->Submit(*gl->renderer);
        gl->art->Submit(*gl->renderer, art::MainMenuScenery::FocusOf(camera));
        gl->renderer->End();
        // GL may only queue the commands and return. Waiting for them to finish puts the drawing
        // itself into this iteration's time.
        glFinish();
        time += 1.0f / 60.0f;
    }
    state.counters["draws"] = gl->renderer->lastStats().drawCalls;
}
// A tall and a wide window with the same number of pixels, then one with a hundredth of them,
// where mostly the costs that do not grow with the pixels remain. Real time is used because
// drawing done by other threads or by the graphics card would not show in this thread's processor
// time.
BENCHMARK(BM_MainMenuFrame)
    ->Args({720, 1280})
    ->Args({1280, 720})
    ->Args({72, 128})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The camera gliding from Main to Play and back, half a second each way at 60 frames a second:
// the scenery's pieces come into view and leave it on the way.
void BM_MainMenuGlide(benchmark::State& state) {
    Gl* gl = SharedGl();
    if (gl == nullptr) {
        state.SkipWithError("no GL window (run under xvfb-run)");
        return;
    }
    auto scenery = art::MainMenuScenery::Create(*gl->art);
    // Unlike the Play frame, this one has no signs or titles set and adds no platforms or tobble,
    // so it times the moving view of the bare scenery.
    auto target = RenderTarget::Create(720, 1280);
    if (!target) {
        state.SkipWithError(target.error().c_str());
        return;
    }
    const glm::vec3 from = art::MainMenuScenery::CameraPosition(MainMenuScreen::Main);
    const glm::vec3 to = art::MainMenuScenery::CameraPosition(MainMenuScreen::Play);
    int frame = 0;
    for (auto _ : state) {
        // t climbs from 0 to 1 over frames 0 to 30 and on towards 2 by frame 60, where it starts
        // again. Past 1 it is folded back: frame 45 gives t = 1.5 and a mix of 0.5, halfway home.
        const float t = static_cast<float>(frame % 60) / 30.0f;
        const glm::vec3 camera = glm::mix(from, to, t <= 1.0f ? t : 2.0f - t);
        target.value().Bind();
        gl->renderer->Begin(art::MainMenuScenery::Camera(camera, 720.0f / 1280.0f),
                            gl->art->Lighting(), static_cast<float>(frame) / 60.0f);
        gl->art->Begin();
        scenery->Submit(*gl->renderer);
        gl->art->Submit(*gl->renderer, art::MainMenuScenery::FocusOf(camera));
        gl->renderer->End();
        glFinish();
        ++frame;
    }
}
BENCHMARK(BM_MainMenuGlide)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MainMenuSceneryBuild(benchmark::State& state) {
    Gl* gl = SharedGl();
    if (gl == nullptr) {
        state.SkipWithError("no GL window (run under xvfb-run)");
        return;
    }
    // The scenery is a temporary, so each iteration also pays for destroying it. The art library
    // it is built from was made beforehand and is not in the time.
    for (auto _ : state) benchmark::DoNotOptimize(art::MainMenuScenery::Create(*gl->art));
}
BENCHMARK(BM_MainMenuSceneryBuild)->Unit(benchmark::kMillisecond);

// Every icon drawn afresh at a button's size.
void BM_IconSetDraw(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    // One iteration draws the whole set, so the time is for all icons together. The cast relies on
    // the icon ids running from 0 to ICON_COUNT - 1 without gaps.
    for (auto _ : state) {
        for (int i = 0; i < art::ICON_COUNT; ++i)
            benchmark::DoNotOptimize(art::DrawIcon(static_cast<art::IconId>(i), size));
    }
}
BENCHMARK(BM_IconSetDraw)->Arg(96)->Unit(benchmark::kMillisecond);

}  // namespace
