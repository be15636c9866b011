// vexlo-art: the game's generated art as PNG sheets (icons, hats, poses, the main menu's screens)
// and a frame-time measure of the main menu, for looking at the art and keeping it in budget.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/i18n/localization_table.hpp"
#include "engine/gfx/png.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/platform/window.hpp"
#include "engine/text/font_registry.hpp"
#include "game/art/art_library.hpp"
#include "game/art/hat_pictures.hpp"
#include "game/art/icon_images.hpp"
#include "game/art/main_menu_scenery.hpp"

namespace {

using namespace vexlo;

// Printed by main for a command line that matches no form here or whose size or frame count does
// not parse.
const char* USAGE =
    "usage: vexlo-art icons FILE.png\n"
    "       vexlo-art icon SIZE FILE.png NAME...\n"
    "       vexlo-art hats FILE.png\n"
    "       vexlo-art poses FILE.png\n"
    "       vexlo-art effects FILE.png\n"
    "       vexlo-art menu PREFIX WxH [en|fr|de|pt|ja]\n"
    "       vexlo-art bench-menu WxH FRAMES\n";

// Draws `src` over `dst` with its top left at (x, y), its colours multiplied by `tint`.
void Blit(Image& dst, const Image& src, int x, int y, Rgba8 tint = {255, 255, 255, 255}) {
    // Walks every source pixel, so the cost follows the size of `src`, not of the part that lands
    // on `dst`.
    for (int sy = 0; sy < src.height(); ++sy) {
        for (int sx = 0; sx < src.width(); ++sx) {
            const int dx = x + sx;
            const int dy = y + sy;
            // Clips pixel by pixel, so (x, y) may be negative and `src` may hang over any edge of
            // `dst`.
            if (dx < 0 || dy < 0 || dx >= dst.width() || dy >= dst.height()) continue;
            const Rgba8 s = src.At(sx, sy);
            const Rgba8 d = dst.At(dx, dy);
            const float a = static_cast<float>(s.a) / 255.0f * static_cast<float>(tint.a) / 255.0f;
            // Blends one channel by the source's alpha. With alpha 128, a white tint, 200 on top
            // and 100 below, a is about 0.502 and the result is 100.4 + 49.8, rounded to 150.
            auto mix = [a](std::uint8_t top, std::uint8_t t, std::uint8_t bottom) {
                const float over = static_cast<float>(top) * static_cast<float>(t) / 255.0f;
                return static_cast<std::uint8_t>(
                    std::lround(over * a + static_cast<float>(bottom) * (1.0f - a)));
            };
            // The result is written opaque whatever alpha `dst` had, so each sheet needs its
            // backdrop in place before the first Blit.
            dst.Set(dx, dy,
                    {mix(s.r, tint.r, d.r), mix(s.g, tint.g, d.g), mix(s.b, tint.b, d.b), 255});
        }
    }
}

// Returns a process exit code, which the sheet functions hand straight back to main.
int Write(const Image& image, const std::string& path) {
    auto written = WritePng(image, path);
    if (!written) {
        std::cerr << "vexlo-art: " << written.error() << "\n";
        return 1;
    }
    return 0;
}

// Every icon: large on a dark band, white ones also tinted on a light band at 48 and 96 pixels.
int IconSheet(const std::string& path) {
    constexpr int columns = 9;
    constexpr int cell = 150;
    // Rounds up so that a partly filled last row still gets its space: 10 icons in 9 columns give
    // (10 + 8) / 9 = 2 rows.
    const int rows = (art::ICON_COUNT + columns - 1) / columns;
    // Twice the height of the grid: the upper half holds the dark band, the lower half repeats the
    // same cells on the light one.
    Image sheet(columns * cell, rows * cell * 2, {255, 255, 255, 255});
    for (int i = 0; i < art::ICON_COUNT; ++i) {
        const auto id = static_cast<art::IconId>(i);
        const int x = (i % columns) * cell;
        const int y = (i / columns) * cell;
        for (int py = 0; py < cell; ++py) {
            for (int px = 0; px < cell; ++px) {
                // The cell is filled in both bands before its icons are drawn, since Blit mixes
                // them with the colours already there.
                sheet.Set(x + px, y + py, {48, 110, 128, 255});
                sheet.Set(x + px, rows * cell + y + py, {246, 241, 230, 255});
            }
        }
        // An offset of 11 centres a 128 pixel icon in the 150 pixel cell, as 150 - 128 leaves 22.
        Blit(sheet, art::IconImage(id, 128), x + 11, y + 11);
        // Only icons made for tinting get the dark ink. The others are multiplied by white, which
        // leaves their colours as they are.
        const Rgba8 ink =
            art::IconIsTinted(id) ? Rgba8{70, 88, 120, 255} : Rgba8{255, 255, 255, 255};
        // The two sizes sit next to each other on one centre line: 96 pixels cover x + 4 to x +
        // 100, 48 pixels x + 100 to x + 148, and both 27 + 48 and 51 + 24 come to 75.
        Blit(sheet, art::IconImage(id, 96), x + 4, rows * cell + y + 27, ink);
        Blit(sheet, art::IconImage(id, 48), x + 100, rows * cell + y + 51, ink);
    }
    return Write(sheet, path);
}

// Some icons at one size, side by side on the dark band.
int IconStrip(const std::vector<std::string>& names, int size, const std::string& path) {
    // Ids are gathered in the order of the names given, and a name given twice is drawn twice.
    std::vector<art::IconId> ids;
    for (const std::string& name : names) {
        for (int i = 0; i < art::ICON_COUNT; ++i) {
            if (art::IconName(static_cast<art::IconId>(i)) == name)
                ids.push_back(static_cast<art::IconId>(i));
        }
    }
    // A name that matches nothing is passed over. The command fails only when no name matched,
    // which also keeps the sheet from having zero width.
    if (ids.empty()) {
        std::cerr << "vexlo-art: no such icon\n";
        return 1;
    }
    // Each icon gets 8 pixels of margin on all sides: three icons at size 64 make a 240 by 80
    // strip, with icons starting at x = 8, 88 and 168.
    Image sheet(static_cast<int>(ids.size()) * (size + 16), size + 16, {48, 110, 128, 255});
    for (std::size_t i = 0; i < ids.size(); ++i)
        Blit(sheet, art::IconImage(ids[i], size), static_cast<int>(i) * (size + 16) + 8, 8);
    return Write(sheet, path);
}

// Members are destroyed in reverse order, so the art goes first, then the renderer, and the window
// last. Keep this order when adding a member that depends on another.
struct Gl {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<art::ArtLibrary> art;
};

// Opens a hidden window with a renderer and the art library for offscreen drawing. A failure is
// printed here, so callers only have to return 1.
std::optional<Gl> OpenGl() {
    WindowOptions options;
    // The window's size does not limit the output, because portraits, pictures and render targets
    // are all given their own sizes.
    options.width = 64;
    options.height = 64;
    options.hidden = true;
    options.vsync = false;
    auto window = Window::Create(options);
    if (!window) {
        std::cerr << "vexlo-art: " << window.error() << "\n";
        return std::nullopt;
    }
    auto renderer = Renderer::Create(window.value()->api());
    if (!renderer) {
        std::cerr << "vexlo-art: " << renderer.error() << "\n";
        return std::nullopt;
    }
    Gl gl;
    // Only ownership moves. The Window object stays where it is, so the renderer made from its api
    // a few lines above is not disturbed.
    gl.window = std::move(window).value();
    gl.renderer = std::move(renderer).value();
    gl.art = art::ArtLibrary::Create();
    return gl;
}

// An opaque vertical gradient from (196, 226, 232) at the top towards (156, 196, 212) at the
// bottom. Halfway down, t is 0.5 and the colour is (176, 211, 222).
Image Background(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float t = static_cast<float>(y) / static_cast<float>(height);
            image.Set(
                x, y,
                {static_cast<std::uint8_t>(196 - 40 * t), static_cast<std::uint8_t>(226 - 30 * t),
                 static_cast<std::uint8_t>(232 - 20 * t), 255});
        }
    }
    return image;
}

// The tobble wearing each hat, and each hat's card picture under it.
int HatSheet(const std::string& path) {
    auto gl = OpenGl();
    if (!gl) return 1;
    constexpr int columns = 6;
    constexpr int cell = 240;
    const auto hats = art::AllHats();
    const int rows = (static_cast<int>(hats.size()) + columns - 1) / columns;
    // A row is 370 pixels high: the 240 pixel portrait, the 120 pixel hat picture and 10 pixels of
    // gap before the next row.
    Image sheet = Background(columns * cell, rows * (cell + 130));
    for (std::size_t i = 0; i < hats.size(); ++i) {
        const int x = static_cast<int>(i % columns) * cell;
        const int y = static_cast<int>(i / columns) * (cell + 130);
        art::TobbleView tobble;
        tobble.hat = hats[i];
        // Neighbouring tobbles turn opposite ways, so the sheet shows hats from both sides.
        tobble.headingDegrees = i % 2 == 0 ? 20.0f : -20.0f;
        auto portrait = art::RenderTobblePortrait(*gl->renderer, *gl->art, tobble, cell, cell);
        auto picture = art::RenderHatPicture(*gl->renderer, *gl->art, hats[i], 120);
        // Both images are rendered before either is checked. If both failed, the portrait's error
        // is the one printed, and no sheet is written.
        if (!portrait || !picture) {
            std::cerr << "vexlo-art: " << (portrait ? picture.error() : portrait.error()) << "\n";
            return 1;
        }
        Blit(sheet, portrait.value(), x, y);
        // Centres the 120 pixel picture under the 240 pixel portrait, 60 pixels in from the cell's
        // left edge.
        Blit(sheet, picture.value(), x + (cell - 120) / 2, y + cell);
    }
    return Write(sheet, path);
}

// The motion poses side by side.
int PoseSheet(const std::string& path) {
    auto gl = OpenGl();
    if (!gl) return 1;
    struct Named {
        const char* name;
        art::TobblePose pose;
    };
    // Each entry samples a pose function at one fixed moment, so the sheet comes out the same on
    // every run. The blink is the idle pose with its eyes closed, built by a lambda that is called
    // on the spot.
    const std::vector<Named> poses = {
        {"idle", art::IdlePose(0.0f)},
        {"blink",
         [] {
             art::TobblePose p = art::IdlePose(0.0f);
             p.eyeOpen = 0.0f;
             return p;
         }()},
        {"take-off", art::HopPose(0.04f, art::SHORT_HOP_PEAK, 0.0f)},
        {"rising", art::HopPose(0.25f, art::LONG_HOP_PEAK, 0.0f)},
        {"top", art::HopPose(0.5f, art::LONG_HOP_PEAK, 0.0f)},
        {"falling", art::HopPose(0.8f, art::LONG_HOP_PEAK, 0.0f)},
        {"landed", art::LandingPose(0.0f, 1.0f, 0.0f)},
        {"teleport", art::TeleportPose(0.1f)},
        {"tumble", art::FallPose(0.25f)},
        {"salto", art::SaltoPose(0.2f)},
        {"on its back", art::OnYourBackPose(1.0f)},
        {"arrival", art::ArrivalPose(1.0f, 0.0f)},
    };
    constexpr int cell = 200;
    constexpr int columns = 6;
    // The twelve poses fill two rows of six, a sheet of 1200 by 400 pixels. A thirteenth would
    // open a third row.
    const int rows = (static_cast<int>(poses.size()) + columns - 1) / columns;
    Image sheet = Background(columns * cell, rows * cell);
    for (std::size_t i = 0; i < poses.size(); ++i) {
        art::TobbleView tobble;
        tobble.hat = art::HatKind::Beanie;
        tobble.headingDegrees = 35.0f;
        // Works on a copy because the list is const. Without the lift set to zero, a hop's height
        // would move the tobble within its cell.
        art::TobblePose pose = poses[i].pose;
        pose.lift = 0.0f;  // framed in place
        // Posed receives the view with hat and heading already set, so those have to be filled in
        // before this call.
        tobble = art::Posed(tobble, pose);
        auto portrait = art::RenderTobblePortrait(*gl->renderer, *gl->art, tobble, cell, cell);
        if (!portrait) {
            std::cerr << "vexlo-art: " << portrait.error() << "\n";
            return 1;
        }
        Blit(sheet, portrait.value(), static_cast<int>(i % columns) * cell,
             static_cast<int>(i / columns) * cell);
    }
    return Write(sheet, path);
}

// The level view's water effects and the swipe trail, on a small board at three moments.
int EffectSheet(const std::string& path) {
    auto gl = OpenGl();
    if (!gl) return 1;
    constexpr int cell = 360;
    const float moments[] = {0.12f, 0.3f, 0.55f};
    // Three panels of 360 by 640 next to each other. The 9:16 shape has to agree with the aspect
    // ratio given to the camera below, or the picture is stretched.
    Image sheet(cell * 3, cell * 16 / 9, {0, 0, 0, 255});
    auto target = RenderTarget::Create(cell, cell * 16 / 9);
    if (!target) return 1;
    // One target serves all three moments: each pass draws a full frame, reads it back and copies
    // it into its own panel.
    for (int i = 0; i < 3; ++i) {
        const float t = moments[i];
        PerspectiveCamera camera =
            art::MainMenuScenery::Camera({1.81f, 6.5f, -2.48f}, 9.0f / 16.0f);
        target.value().Bind();
        gl->renderer->Begin(camera, gl->art->Lighting(), 2.0f + t);
        gl->art->Begin();
        // Lays a 2 by 2 board: k % 2 gives x and k / 2 gives z, so k = 3 is the platform at (1, 0,
        // 1).
        for (int k = 0; k < 4; ++k) {
            art::PlatformView view;
            view.position = {static_cast<float>(k % 2), 0.0f, static_cast<float>(k / 2)};
            view.look = k == 0 ? art::PlatformLook::Start : art::PlatformLook::Plain;
            // Only the last platform bobs at time t. The others are given -1 in place of an
            // elapsed time.
            const art::PlatformBob bob = art::PlatformBobAt(k == 3 ? t : -1.0f);
            view.modelOffsetY = bob.modelOffsetY;
            view.foamScale = bob.foamScale;
            gl->art->AddPlatform(view);
        }
        // Centred on the bobbing platform and given the same t, so ripple and bob show the same
        // moment.
        gl->art->AddRipple({1.0f, 0.0f, 1.0f}, t);
        // The tobble has hopped off the board at (2, 0, 1) and tumbles into the water.
        art::TobbleView tobble;
        // Sinks in proportion to time: at t = 0.3 the tobble is at y = -0.9.
        tobble.position = {2.0f, -3.0f * t, 1.0f};
        tobble.headingDegrees = 90.0f;
        tobble.hat = art::HatKind::Cap;
        gl->art->AddTobble(art::Posed(tobble, art::FallPose(t)), art::WATER_LEVEL);
        // The splash runs on a clock that starts FALL_SPLASH_DELAY after the fall, so its time is
        // negative at moments before that delay.
        gl->art->AddSplash({2.0f, 0.0f, 1.0f}, t - art::FALL_SPLASH_DELAY);
        std::vector<art::TrailPoint> trail;
        // Thirteen points along a sine curve, with u going from 0 to 1. The second value shrinks
        // along the way: at t = 0.3 it is 0.49 at the first point and 0.09 at the last.
        for (int k = 0; k <= 12; ++k) {
            const float u = static_cast<float>(k) / 12.0f;
            trail.push_back(
                {{u * 1.0f, 0.06f, 0.6f * std::sin(u * 3.0f)}, (1.0f - u) * 0.4f + t * 0.3f});
        }
        gl->art->AddTrail(trail, 0.22f, 0.6f, {1.0f, 0.95f, 0.7f, 0.85f});
        // What was added since the art's Begin is handed to the renderer here, so this has to come
        // before End, and End before the pixels are read.
        gl->art->Submit(*gl->renderer, {0.67f, 0.0f, 1.33f});
        gl->renderer->End();
        Blit(sheet, target.value().ReadPixels(), i * cell, 0);
    }
    return Write(sheet, path);
}

// Reads "640x360" as (640, 360). atoi gives 0 for text without leading digits, so "x360" and
// "640x" are refused along with zero and negative sizes, while letters after the digits are
// ignored.
std::optional<glm::ivec2> ParseSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const int w = std::atoi(text.substr(0, x).c_str());
    const int h = std::atoi(text.substr(x + 1).c_str());
    if (w <= 0 || h <= 0) return std::nullopt;
    return glm::ivec2(w, h);
}

// Takes the first row with this key. An unknown key comes back as the text itself, so it shows up
// in the picture instead of leaving a blank sign.
std::string Localized(std::string_view key, Language language) {
    for (const LocalizationRow& row : BuiltInLocalizationTable()) {
        if (row.key == key) return row.texts.TextFor(language);
    }
    return std::string(key);
}

// The signs' texts and the titles as the menu paints them.
bool DressMenu(art::MainMenuScenery& scenery, Language language) {
    auto fonts = FontRegistry::Load();
    if (!fonts) {
        std::cerr << "vexlo-art: " << fonts.error() << "\n";
        return false;
    }
    // The reference points to a font held by `fonts`, which has to stay alive until the last text
    // is painted. Japanese is the one language that asks for the other font.
    const Font& font = fonts.value().font(language == Language::Japanese, false);
    const std::pair<MenuSign, const char*> texts[] = {
        {MenuSign::Play, "Start Menu - Play"},
        {MenuSign::Create, "Start Menu - Create"},
        {MenuSign::StandardPuzzles, "Start Menu - Standard Puzzles"},
        {MenuSign::FeaturedPuzzles, "Start Menu - Featured Puzzles"},
        {MenuSign::MyPuzzles, "Start Menu - My Puzzles"},
        {MenuSign::ImportedPuzzles, "Start Menu - Imported Puzzles"}};
    for (const auto& [sign, key] : texts) {
        // Each text is painted at the pixel size the scenery reports for that sign, so the image
        // fits its face without scaling.
        const glm::ivec2 size = scenery.SignFacePixelSize(sign);
        scenery.SetSignFace(sign, art::PaintText(font, Localized(key, language), size.x, size.y,
                                                 art::MainMenuScenery::SignTextPaint()));
    }
    // The Play and Create titles use the same keys as the signs that carry those words, so the two
    // cannot differ in wording.
    const std::pair<MainMenuScreen, const char*> titles[] = {
        {MainMenuScreen::Main, "Start Menu - Title"},
        {MainMenuScreen::Play, "Start Menu - Play"},
        {MainMenuScreen::Create, "Start Menu - Create"}};
    for (const auto& [screen, key] : titles) {
        const glm::ivec2 size = scenery.TitlePixelSize();
        scenery.SetTitle(screen, art::PaintText(font, Localized(key, language), size.x, size.y,
                                                art::MainMenuScenery::TitlePaint(screen)));
    }
    return true;
}

// One frame of the menu at `screen`: the scenery, the background level's board and its tobble.
void DrawMenu(Renderer& renderer, art::ArtLibrary& art, art::MainMenuScenery& scenery,
              MainMenuScreen screen, float aspect, float time) {
    // Begins a frame but does not end it. The caller binds the target beforehand and calls End
    // afterwards, before reading pixels.
    const glm::vec3 position = art::MainMenuScenery::CameraPosition(screen);
    renderer.Begin(art::MainMenuScenery::Camera(position, aspect), art.Lighting(), time);
    art.Begin();
    // Both stages are drawn whichever screen is asked for; only the camera's position depends on
    // the screen. Main is not in the list, as the origin is dereferenced and so must exist.
    for (MainMenuScreen stage : {MainMenuScreen::Play, MainMenuScreen::Create}) {
        const glm::vec3 origin = *art::MainMenuScenery::StageOrigin(stage);
        const LevelDescription level = art::MainMenuScenery::StageLevel(stage);
        // The start platform is added by itself at the stage's origin, and the positions of the
        // level's cubes are counted from there.
        art::PlatformView start;
        start.position = origin;
        start.look = art::PlatformLook::Start;
        art.AddPlatform(start);
        for (const SimpleCubeDescriptor& cube : level.cu) {
            art::PlatformView view;
            view.position = origin + glm::vec3(cube.p.x, 0, cube.p.z);
            const auto instruction = ToCubeInstruction(cube.i);
            // This range test relies on the four directions being consecutive, with Up first and
            // Left last.
            if (instruction >= CubeInstruction::Up && instruction <= CubeInstruction::Left) {
                view.image = art::TopImage::Arrow;
                // Indexed by the direction's number less one, so Up must be 1 and Left 4: Up takes
                // the first entry, 0 degrees, and Left the last, -90.
                const float turns[] = {0.0f, 180.0f, 90.0f, -90.0f};
                view.imageTurnDegrees = turns[ToInt(instruction) - 1];
                view.imageColor = {0.25f, 0.3f, 0.42f, 1.0f};
            }
            art.AddPlatform(view);
        }
        // The lily positions are stored in hundredths of a board unit, so 150 stands for 1.5.
        art.AddLily(origin + glm::vec3(level.s.x, 0, level.s.z) / 100.0f, false, 30.0f);
        art.AddLily(origin + glm::vec3(level.l.x, 0, level.l.z) / 100.0f, true, -50.0f);
        art::TobbleView tobble;
        tobble.position = origin;
        tobble.hat = art::HatKind::Flower;
        art.AddTobble(art::Posed(tobble, art::IdlePose(time)), 0.0f);
    }
    scenery.Submit(renderer);
    art.Submit(renderer, art::MainMenuScenery::FocusOf(position));
}

// The three screens at one size, as FILE-main.png, FILE-play.png and FILE-create.png.
int MenuShots(const std::string& prefix, glm::ivec2 size, Language language) {
    // One scenery and one target are reused for all three shots, so the signs and titles are
    // painted only once.
    auto gl = OpenGl();
    if (!gl) return 1;
    auto scenery = art::MainMenuScenery::Create(*gl->art);
    if (!DressMenu(*scenery, language)) return 1;
    auto target = RenderTarget::Create(size.x, size.y);
    if (!target) {
        std::cerr << "vexlo-art: " << target.error() << "\n";
        return 1;
    }
    const std::pair<MainMenuScreen, const char*> screens[] = {{MainMenuScreen::Main, "main"},
                                                              {MainMenuScreen::Play, "play"},
                                                              {MainMenuScreen::Create, "create"}};
    // A title's scale stays set in the scenery from one pass to the next, which is why each pass
    // sets all three and not just its own.
    for (const auto& [screen, name] : screens) {
        // As the menu shows it: only this screen's title.
        for (const auto& [other, unused] : screens)
            scenery->SetTitleScale(other, other == screen ? 1.0f : 0.0f);
        target.value().Bind();
        // The time is fixed at 2.0, so the three shots show the same moment and repeated runs can
        // be compared.
        DrawMenu(*gl->renderer, *gl->art, *scenery, screen,
                 static_cast<float>(size.x) / static_cast<float>(size.y), 2.0f);
        gl->renderer->End();
        // Stops at the first file that cannot be written; files from earlier passes stay on disk.
        if (Write(target.value().ReadPixels(), prefix + "-" + name + ".png") != 0) return 1;
    }
    return 0;
}

// Frame times of the Play screen (the busiest) drawn offscreen at `size`.
int MenuBench(glm::ivec2 size, int frames) {
    auto gl = OpenGl();
    if (!gl) return 1;
    auto scenery = art::MainMenuScenery::Create(*gl->art);
    if (!DressMenu(*scenery, Language::English)) return 1;
    auto target = RenderTarget::Create(size.x, size.y);
    if (!target) {
        std::cerr << "vexlo-art: " << target.error() << "\n";
        return 1;
    }
    std::vector<double> ms;
    for (int frame = 0; frame < frames; ++frame) {
        // The measured span covers binding, building and submitting the frame and the wait for the
        // GPU, but no pixel readback.
        const auto start = std::chrono::steady_clock::now();
        target.value().Bind();
        // The animation advances by a sixtieth of a second per frame whatever the real speed, so a
        // slow machine draws the same frames as a fast one.
        DrawMenu(*gl->renderer, *gl->art, *scenery, MainMenuScreen::Play,
                 static_cast<float>(size.x) / static_cast<float>(size.y),
                 2.0f + static_cast<float>(frame) / 60.0f);
        gl->renderer->End();
        // Without this wait the clock would mostly measure how fast commands are queued, as GL may
        // return before the GPU has done the work.
        glFinish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    // Drops the first five frames as warm-up. This must happen before sorting, while the list is
    // still in time order, or the five fastest would go instead.
    ms.erase(ms.begin(),
             ms.begin() + std::min<std::ptrdiff_t>(5, static_cast<std::ptrdiff_t>(ms.size())));
    std::sort(ms.begin(), ms.end());
    // With five frames or fewer nothing is left to index, so a result needs at least six.
    if (ms.empty()) return 1;
    // Picks entries of the sorted list without interpolating: 100 frames leave 95 times, so the
    // median is entry 47 and p95 is entry 95 * 95 / 100 = 90. The draw count belongs to the last
    // frame.
    std::printf("frame-ms median=%.2f p95=%.2f draws=%d\n", ms[ms.size() / 2],
                ms[ms.size() * 95 / 100], gl->renderer->lastStats().drawCalls);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "icons") return IconSheet(args[1]);
    // Needs at least one name after the size and the file. A size below 8, or one that is not a
    // number and so reads as 0, becomes 8.
    if (args.size() >= 4 && args[0] == "icon") {
        return IconStrip({args.begin() + 3, args.end()}, std::max(8, std::atoi(args[1].c_str())),
                         args[2]);
    }
    if (args.size() == 2 && args[0] == "hats") return HatSheet(args[1]);
    if (args.size() == 2 && args[0] == "poses") return PoseSheet(args[1]);
    if (args.size() == 2 && args[0] == "effects") return EffectSheet(args[1]);
    if ((args.size() == 3 || args.size() == 4) && args[0] == "menu") {
        const auto size = ParseSize(args[2]);
        // Anything other than these four codes, "en" included, gives English.
        const Language language = args.size() == 4 && args[3] == "fr"   ? Language::French
                                  : args.size() == 4 && args[3] == "pt" ? Language::Portuguese
                                  : args.size() == 4 && args[3] == "ja" ? Language::Japanese
                                  : args.size() == 4 && args[3] == "de" ? Language::German
                                                                        : Language::English;
        // A size that does not parse falls through to the usage text at the end, as it does for
        // bench-menu.
        if (size) return MenuShots(args[1], *size, language);
    }
    if (args.size() == 3 && args[0] == "bench-menu") {
        const auto size = ParseSize(args[1]);
        const int frames = std::atoi(args[2].c_str());
        if (size && frames > 0) return MenuBench(*size, frames);
    }
    std::cerr << USAGE;
    // Exit code 2 marks a wrong command line, while the commands return 1 when their work fails.
    return 2;
}
