// vexlo: for now a window showing the first level's board with the tobble, water and lilies.
// Options let scripts take screenshots and measure frame times.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/camera.hpp"
#include "engine/gfx/png.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/platform/device_services.hpp"
#include "engine/platform/event_translator.hpp"
#include "engine/platform/frame_limiter.hpp"
#include "engine/platform/window.hpp"
#include "game/art/art_library.hpp"

namespace {

using namespace vexlo;

constexpr float REFERENCE_FOV = 60.0f;
constexpr float REFERENCE_ASPECT = 9.0f / 16.0f;

struct Options {
    int width = 540;
    int height = 960;
    int frames = -1;
    bool fixedDt = false;
    std::string screenshot;
    int benchFrames = 0;
    int benchBoard = 0;
    bool batterySaving = false;
};

const char* USAGE =
    "usage: vexlo [--window WxH] [--frames N] [--fixed-dt] [--screenshot FILE.png] [--bench-frames N]\n"
    "             [--bench-board N] [--battery-saving]\n";

std::optional<int> PositiveInt(const std::string& text) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used != text.size() || value <= 0) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        auto number = [&](int& into) {
            auto text = next();
            auto value = text ? PositiveInt(*text) : std::nullopt;
            if (!value) error = arg + " needs a positive number";
            into = value.value_or(0);
            return value.has_value();
        };
        if (arg == "--window") {
            auto text = next();
            const auto x = text ? text->find('x') : std::string::npos;
            auto w = x != std::string::npos ? PositiveInt(text->substr(0, x)) : std::nullopt;
            auto h = x != std::string::npos ? PositiveInt(text->substr(x + 1)) : std::nullopt;
            if (!w || !h) {
                error = "--window needs a size like 540x960";
                return std::nullopt;
            }
            options.width = *w;
            options.height = *h;
        } else if (arg == "--frames") {
            if (!number(options.frames)) return std::nullopt;
        } else if (arg == "--bench-frames") {
            if (!number(options.benchFrames)) return std::nullopt;
        } else if (arg == "--bench-board") {
            if (!number(options.benchBoard)) return std::nullopt;
        } else if (arg == "--screenshot") {
            auto text = next();
            if (!text || text->empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            options.screenshot = *text;
        } else if (arg == "--fixed-dt") {
            options.fixedDt = true;
        } else if (arg == "--battery-saving") {
            options.batterySaving = true;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    return options;
}

struct DemoPlatform {
    glm::vec3 cell;
    art::PlatformLook look = art::PlatformLook::Plain;
    bool wooden = false;
    art::TopImage image = art::TopImage::None;
    float imageTurn = 0.0f;
};

struct DemoBoard {
    std::vector<DemoPlatform> platforms;
    glm::vec3 smallLily{0.0f};
    glm::vec3 largeLily{0.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 focus{0.0f};
};

// The first campaign level: start, a straight run up, a turn to the right, the end.
DemoBoard LevelOne() {
    DemoBoard board;
    board.platforms = {{{0, 0, 0}, art::PlatformLook::Start},
                       {{0, 0, 1}},
                       {{2, 0, 2}, art::PlatformLook::End},
                       {{0, 0, 2}, art::PlatformLook::Plain, false, art::TopImage::Arrow, 90.0f},
                       {{1, 0, 2}}};
    board.smallLily = {2.09f, -0.21f, 0.0f};
    board.largeLily = {0.73f, -0.21f, 4.57f};
    board.cameraPosition = {1.81f, 6.50f, -2.48f};
    board.focus = {0.67f, 0.0f, 1.33f};
    return board;
}

// `count` platforms in a square-ish grid, with every kind of look and image, framed like a level.
DemoBoard GridBoard(int count, const glm::vec3& forward) {
    DemoBoard board;
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
        DemoPlatform p;
        p.cell = {static_cast<float>(i % columns), 0.0f, static_cast<float>(i / columns)};
        p.look = i == 0 ? art::PlatformLook::Start : i == count - 1 ? art::PlatformLook::End
                 : i % 3 == 1                       ? art::PlatformLook::SteppedOn
                                                    : art::PlatformLook::Plain;
        p.wooden = i % 7 == 3;
        p.image = static_cast<art::TopImage>(i % 5);
        p.imageTurn = 90.0f * static_cast<float>(i % 4);
        board.platforms.push_back(p);
    }
    const float span = static_cast<float>(columns - 1);
    board.focus = {span * 0.5f, 0.0f, span * 0.5f};
    board.cameraPosition = board.focus - forward * (6.0f + span * 1.3f);
    board.smallLily = {-1.0f, -0.21f, 0.3f};
    board.largeLily = {span + 1.0f, -0.21f, span * 0.7f};
    return board;
}

float EaseOutSine(float t) { return std::sin(std::clamp(t, 0.0f, 1.0f) * 1.5707963f); }

void DrawBoard(Renderer& renderer, art::ArtLibrary& art, const DemoBoard& board, float time) {
    art.Begin();
    float minSum = 1e9f, maxSum = -1e9f;
    for (const DemoPlatform& p : board.platforms) {
        minSum = std::min(minSum, p.cell.x + p.cell.z);
        maxSum = std::max(maxSum, p.cell.x + p.cell.z);
    }
    for (const DemoPlatform& p : board.platforms) {
        // The platforms arrive in a diagonal wave, each spinning in over half a second.
        const float delay = maxSum > minSum ? (p.cell.x + p.cell.z - minSum) / (maxSum - minSum) + 0.1f : 0.0f;
        const float t = EaseOutSine((time - delay) / 0.5f);
        art::PlatformView view;
        view.position = p.cell;
        view.look = p.look;
        view.wooden = p.wooden;
        view.appearScale = t;
        view.appearTurnDegrees = 180.0f * (1.0f - t);
        view.foamScale = 1.0f + 0.03f * std::sin(time * 1.7f + p.cell.x * 1.3f + p.cell.z * 0.7f);
        view.image = p.image;
        view.imageTurnDegrees = p.imageTurn;
        view.imageColor = {0.25f, 0.3f, 0.42f, 1.0f};
        if (p.image == art::TopImage::Teleport) {
            view.imageColor = {1.0f, 0.85f, 0.31f, 1.0f};
            view.teleportNumber = 1;
        }
        art.AddPlatform(view);
    }
    art.AddLily(board.smallLily, false, 35.0f);
    art.AddLily(board.largeLily, true, -60.0f);
    art::TobbleView tobble;
    tobble.position = {0.0f, 0.03f, 0.0f};
    // A slow breath so the tobble looks alive while it waits.
    tobble.squash = 1.0f + 0.025f * std::sin(time * 2.4f);
    tobble.hat = art::HatKind::Flower;
    art.AddTobble(tobble, 0.03f);
    art.Submit(renderer, board.focus);
}

PerspectiveCamera MakeCamera(const DemoBoard& board, PixelSize drawable) {
    PerspectiveCamera camera;
    camera.position = board.cameraPosition;
    camera.LookAt(board.focus);
    camera.aspect = drawable.height > 0 ? static_cast<float>(drawable.width) / static_cast<float>(drawable.height) : 1.0f;
    camera.verticalFovDegrees = WidenedVerticalFov(REFERENCE_FOV, REFERENCE_ASPECT, camera.aspect);
    camera.nearPlane = 0.3f;
    camera.farPlane = 120.0f;
    return camera;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::lround(fraction * static_cast<double>(values.size() - 1)));
    return values[index];
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto parsed = ParseOptions(argc, argv, error);
    if (!parsed) {
        std::cerr << "vexlo: " << error << "\n" << USAGE;
        return 2;
    }
    const Options options = *parsed;
    const bool benchmarking = options.benchFrames > 0;

    WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.vsync = !benchmarking;
    auto window = Window::Create(windowOptions);
    if (!window) {
        std::cerr << "vexlo: " << window.error() << "\n";
        return 1;
    }
    auto renderer = Renderer::Create(window.value()->api());
    if (!renderer) {
        std::cerr << "vexlo: " << renderer.error() << "\n";
        return 1;
    }
    auto art = art::ArtLibrary::Create();
    art->SetBatterySaving(options.batterySaving);
    DeviceServices::KeepScreenAwake(true);

    const glm::vec3 levelForward = glm::normalize(glm::vec3(0.67f - 1.81f, -6.5f, 1.33f + 2.48f));
    const DemoBoard board = options.benchBoard > 0 ? GridBoard(options.benchBoard, levelForward) : LevelOne();

    EventTranslator events;
    FrameLimiter limiter;
    limiter.SetTargetFrameRate(options.batterySaving ? BATTERY_SAVING_FRAME_RATE : NORMAL_FRAME_RATE);
    const int frameCount = benchmarking ? options.benchFrames : options.frames;
    std::vector<double> frameMs;
    float time = 0.0f;
    bool running = true;
    for (int frame = 0; running && (frameCount < 0 || frame < frameCount); ++frame) {
        const PixelSize size = window.value()->windowSize();
        events.SetWindowSize(size.width, size.height);
        events.Poll([&](const InputEvent& event) {
            if (std::holds_alternative<QuitEvent>(event)) running = false;
            if (const auto* key = std::get_if<KeyEvent>(&event); key != nullptr && key->down && !key->repeat) {
                if (key->name == "F11") window.value()->ToggleFullscreen();
                if (key->name == "Escape") running = false;
            }
        });
        // In the benchmark a fixed, steady board (past its arrival) is drawn as fast as possible.
        const double dt = (options.fixedDt || benchmarking) ? 1.0 / 60.0 : limiter.WaitForNextFrame();
        time += static_cast<float>(std::min(dt, 0.1));
        const float sceneTime = benchmarking ? 3.0f + time : time;

        const auto start = std::chrono::steady_clock::now();
        const PixelSize drawable = window.value()->drawableSize();
        renderer.value()->Begin(MakeCamera(board, drawable), art->Lighting(), sceneTime);
        DrawBoard(*renderer.value(), *art, board, sceneTime);
        RenderTarget::BindWindow(drawable.width, drawable.height);
        renderer.value()->End();
        const bool last = frameCount > 0 && frame + 1 == frameCount;
        if (last && !options.screenshot.empty()) {
            auto written = WritePng(ReadFramebuffer(drawable.width, drawable.height), options.screenshot);
            if (!written) {
                std::cerr << "vexlo: " << written.error() << "\n";
                return 1;
            }
        }
        window.value()->Present();
        if (benchmarking) {
            glFinish();
            frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    if (benchmarking) {
        // The first frames include shader and texture warm-up; leave them out.
        const std::size_t warmup = std::min<std::size_t>(frameMs.size() / 10, 5);
        frameMs.erase(frameMs.begin(), frameMs.begin() + static_cast<std::ptrdiff_t>(warmup));
        std::printf("frame-ms median=%.2f p95=%.2f\n", Percentile(frameMs, 0.5), Percentile(frameMs, 0.95));
    }
    return 0;
}
