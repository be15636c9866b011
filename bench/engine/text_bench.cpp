// Costs of the interface's text: a glyph's distance-field picture (paid once per glyph, on first
// use), laying out a popup's text, and building a frame's draw list for a full screen of widgets.
#include <benchmark/benchmark.h>

#include "engine/text/font_registry.hpp"
#include "engine/text/glyph_atlas.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

// The fonts are loaded on the first call and kept for the whole run, so a benchmark that asks for
// them before its loop does not time the loading. A failed load throws out of the static's
// initialiser, which leaves it unset, and the next call tries again.
const vexlo::FontRegistry& Fonts() {
    static const vexlo::FontRegistry registry = [] {
        auto loaded = vexlo::FontRegistry::Load();
        if (!loaded) throw std::runtime_error(loaded.error());
        return std::move(loaded).value();
    }();
    return registry;
}

void BM_GlyphDistanceField(benchmark::State& state, vexlo::GameFont which, char32_t c) {
    const vexlo::Font& font = Fonts().font(which);
    // Resolved once, outside the loop: only the drawing of the distance field is timed, not the
    // search for the face that has the character.
    const vexlo::ResolvedGlyph glyph = font.Resolve(c);
    for (auto _ : state) benchmark::DoNotOptimize(font.face(glyph.face).RenderSdf(glyph.glyph));
}
BENCHMARK_CAPTURE(BM_GlyphDistanceField, latin_bold_W, vexlo::GameFont::Plain, U'W')
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GlyphDistanceField, kanji, vexlo::GameFont::JapanesePlain, U'選')
    ->Unit(benchmark::kMicrosecond);

void BM_LayoutPopupText(benchmark::State& state) {
    const vexlo::Font& font = Fonts().font(vexlo::GameFont::Plain);
    vexlo::TextLayoutSettings settings;
    settings.fontSize = 54;
    settings.width = 800;
    settings.height = 280;
    // The argument is the switch: 0 lays the text out at the set size, 1 lets it shrink. Text and
    // box stay the same, so the two timings differ by this setting alone.
    settings.autoShrink = state.range(0) != 0;
    const char* text =
        "PUZZLE SENT!\nIT MAY BE ADDED IN THE <color=\"#FFD500\">COMMUNITY</color> PUZZLES IN A "
        "LATER UPDATE";
    for (auto _ : state) benchmark::DoNotOptimize(vexlo::LayoutText(font, text, settings));
}
BENCHMARK(BM_LayoutPopupText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BuildDrawList(benchmark::State& state) {
    vexlo::ui::UiSystem ui;
    ui.SetWindowSize({1080, 1920});
    vexlo::ui::Canvas& canvas = ui.AddCanvas("screen");
    for (int i = 0; i < 40; ++i) {
        auto& button = canvas.Add<vexlo::ui::Button>("button" + std::to_string(i));
        // Offsets run from -900 to 855 in steps of 45 (i = 39 gives -900 + 1755), so buttons 40
        // high stand 5 apart without overlapping.
        button.rect =
            vexlo::ui::RectTransform::Anchored({0.5f, 0.5f}, {0, -900.0f + 45.0f * i}, {600, 40});
        button.cornerRadius = 20;
        button.shadow = vexlo::ui::ShadowStyle{};
        auto& label = button.Add<vexlo::ui::Text>("label");
        label.rect = vexlo::ui::RectTransform::Stretched();
        // The label keeps a pointer, which stays good because the registry is static and outlives
        // the interface built here.
        label.font = &Fonts().font(vexlo::GameFont::Plain);
        label.fontSize = 30;
        label.text = "LEVEL " + std::to_string(i + 1) + " <color=\"#FFD500\">NEW!</color>";
    }
    ui.BuildDrawList();  // the glyphs are drawn into the atlas once
    for (auto _ : state) benchmark::DoNotOptimize(ui.BuildDrawList().quadCount());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
