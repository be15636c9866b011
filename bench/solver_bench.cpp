/*
 * Times the solver on the built-in campaign levels: the whole set in one go, a single level by its
 * number, and the whole set with the necessity report switched on. Each benchmark first decodes
 * the levels into descriptions, outside its timed loop, so only the solving is measured. Every
 * solve is allowed just the level's own default instructions, which keeps the three comparable.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "core/board/solver.hpp"
#include "core/browse/built_in_levels.hpp"
#include "core/level/level_serializer.hpp"

namespace {

std::vector<vexlo::LevelDescription> CampaignLevels() {
    std::vector<vexlo::LevelDescription> levels;
    for (const vexlo::LevelInfo& info : vexlo::StandardLevelsInfos()) {
        levels.push_back(
            vexlo::LevelSerializer::DeserializeOrError(info.descriptionCompressed).value());
    }
    return levels;
}

// Every campaign level solved with the instructions it offers its players.
void BM_Solve_Campaign(benchmark::State& state) {
    const std::vector<vexlo::LevelDescription> levels = CampaignLevels();
    // Summed over all iterations and never reset, because the rate below divides it by the time of
    // the whole run.
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        for (const vexlo::LevelDescription& level : levels) {
            const auto result = vexlo::Solver::Solve(level, vexlo::Solver::DefaultAllowed(level));
            nodes += result.nodes;
            benchmark::DoNotOptimize(result.solvable);
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Solve_Campaign)->Unit(benchmark::kMillisecond);

// One campaign level (its number is the argument), to find the slowest.
void BM_Solve_CampaignLevel(benchmark::State& state) {
    const std::vector<vexlo::LevelDescription> levels = CampaignLevels();
    // Levels count from 1, so argument 1 is index 0. An argument of 0 would wrap to a huge index
    // and be turned away by the same check as a number past the end.
    const auto index = static_cast<std::size_t>(state.range(0) - 1);
    if (index >= levels.size()) {
        state.SkipWithError("the campaign has no such level");
        return;
    }
    const vexlo::LevelDescription& level = levels[index];
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            vexlo::Solver::Solve(level, vexlo::Solver::DefaultAllowed(level)).nodes);
    }
}
BENCHMARK(BM_Solve_CampaignLevel)->DenseRange(1, 60)->Unit(benchmark::kMillisecond);

// The same level with the search for which features it needs, as the campaign check runs it.
void BM_Solve_CampaignWithNecessity(benchmark::State& state) {
    const std::vector<vexlo::LevelDescription> levels = CampaignLevels();
    for (auto _ : state) {
        for (const vexlo::LevelDescription& level : levels) {
            // Only this option differs from BM_Solve_Campaign, so the gap between the two timings
            // is what the report costs.
            benchmark::DoNotOptimize(vexlo::Solver::Solve(level,
                                                          vexlo::Solver::DefaultAllowed(level),
                                                          {.reportNecessity = true})
                                         .nodes);
        }
    }
}
BENCHMARK(BM_Solve_CampaignWithNecessity)->Unit(benchmark::kMillisecond);

}  // namespace
