// QR codes of level strings: drawing the longest shipped level's code, and reading a shared
// picture back from a photo of a screen showing it (turned, scaled, blurred, on a busy
// background) at 1920 x 1080.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/browse/built_in_levels.hpp"
#include "core/level/qr_code_utilities.hpp"

namespace {

using vexlo::LevelInfo;
using vexlo::QRCodeUtilities;
using vexlo::RgbaPicture;

const std::string& LongestShippedLevel() {
    static const std::string longest = [] {
        std::string best;
        for (const auto* list : {&vexlo::StandardLevelsInfos(), &vexlo::FeaturedLevelsInfos()}) {
            for (const LevelInfo& info : *list) {
                if (info.descriptionCompressed.size() > best.size()) {
                    best = info.descriptionCompressed;
                }
            }
        }
        return best;
    }();
    return longest;
}

float Luminance(const RgbaPicture& picture, int x, int y) {
    return picture.At(x, y)[0];
}

// The shared panel as the share prompt draws it: a white card, a grey tile on the left and the
// code on the right, then seen by a camera: turned by 10 degrees, scaled by a non-whole factor,
// blurred, over a gradient.
RgbaPicture Photo() {
    const RgbaPicture code = QRCodeUtilities::GenerateQRCode(LongestShippedLevel(), 5).value();
    constexpr int W = 1920;
    constexpr int H = 1080;
    const float modulePixels = 7.3f;
    const float codeSide = static_cast<float>(code.width) * modulePixels;
    const float panelW = codeSide * 2.15f;
    const float panelH = codeSide * 1.12f;
    const float angle = 10.0f * 3.14159265f / 180.0f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    std::vector<float> lum(static_cast<std::size_t>(W * H));
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // Into the panel's frame: centred, unturned.
            const float dx = static_cast<float>(x) - W * 0.5f;
            const float dy = static_cast<float>(y) - H * 0.5f;
            const float px = c * dx + s * dy + panelW * 0.5f;
            const float py = -s * dx + c * dy + panelH * 0.5f;
            float value = 60.0f + 80.0f * static_cast<float>(x) / W + 40.0f * static_cast<float>(y) / H;
            if (px >= 0 && py >= 0 && px < panelW && py < panelH) {
                value = 250.0f;
                const float cx = px - (panelW - codeSide - panelH * 0.06f);
                const float cy = py - (panelH - codeSide) * 0.5f;
                if (cx >= 0 && cy >= 0 && cx < codeSide && cy < codeSide) {
                    value = Luminance(code, static_cast<int>(cx / modulePixels),
                                      static_cast<int>(cy / modulePixels)) * 0.9f + 12.0f;
                } else if (px < panelW * 0.45f && px > panelH * 0.06f && py > panelH * 0.08f &&
                           py < panelH * 0.92f) {
                    value = 150.0f;
                }
            }
            lum[static_cast<std::size_t>(y * W + x)] = value;
        }
    }
    // A box blur of radius 2, twice: a camera a little out of focus.
    std::vector<float> tmp(lum.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                float sum = 0;
                for (int k = -2; k <= 2; ++k) sum += lum[static_cast<std::size_t>(y * W + std::clamp(x + k, 0, W - 1))];
                tmp[static_cast<std::size_t>(y * W + x)] = sum / 5.0f;
            }
        }
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                float sum = 0;
                for (int k = -2; k <= 2; ++k) sum += tmp[static_cast<std::size_t>(std::clamp(y + k, 0, H - 1) * W + x)];
                lum[static_cast<std::size_t>(y * W + x)] = sum / 5.0f;
            }
        }
    }
    RgbaPicture photo;
    photo.width = W;
    photo.height = H;
    photo.pixels.resize(static_cast<std::size_t>(W * H) * 4);
    for (std::size_t i = 0; i < lum.size(); ++i) {
        const auto v = static_cast<std::uint8_t>(std::clamp(lum[i], 0.0f, 255.0f));
        photo.pixels[i * 4] = v;
        photo.pixels[i * 4 + 1] = v;
        photo.pixels[i * 4 + 2] = static_cast<std::uint8_t>(std::min(255, v + 6));
        photo.pixels[i * 4 + 3] = 255;
    }
    return photo;
}

void BM_QrEncode_LongLevel(benchmark::State& state) {
    const std::string& level = LongestShippedLevel();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QRCodeUtilities::GenerateQRCode(level, 5));
    }
    state.counters["bytes"] = static_cast<double>(level.size());
}
BENCHMARK(BM_QrEncode_LongLevel)->Unit(benchmark::kMicrosecond);

void BM_QrDecode_Photo(benchmark::State& state) {
    static const RgbaPicture photo = Photo();
    if (QRCodeUtilities::DecodeQRCode(photo) != LongestShippedLevel()) {
        state.SkipWithError("the photo's code does not read");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(QRCodeUtilities::DecodeQRCode(photo));
    }
}
BENCHMARK(BM_QrDecode_Photo)->Unit(benchmark::kMillisecond);

}  // namespace
