/*
 * Times the hash of a level string on a fixed text of 600 equal characters.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "core/level/level_hash.hpp"

namespace {

void BM_LevelHashCode(benchmark::State& state) {
    const std::string text(600, 'Q');
    for (auto _ : state) benchmark::DoNotOptimize(vexlo::LevelHashCode(text));
}
BENCHMARK(BM_LevelHashCode);

}  // namespace
