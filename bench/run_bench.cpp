// The run of a 22-platform level with a long solution (turns, a jump, a wooden platform, a rewind
// and a teleport), from the start to the cleared end: arrival to arrival as a solver runs it, and
// frame by frame at 60 Hz as the game runs it.
#include <benchmark/benchmark.h>

#include "core/board/level_manager.hpp"
#include "core/board/run_rules.hpp"
#include "tests/core/board/board_fixtures.hpp"

namespace {

using vexlo::test::MapLevel;

vexlo::LevelDescription BenchLevel() {
    return MapLevel({
        "    aE",
        " >.R>^",
        " ^vJ.<",
        "  a  .",
        ">>.w.^",
        "^<    ",
        " S    ",
    });
}

void BM_Run_ArrivalToArrival(benchmark::State& state) {
    const vexlo::RunBoard board = vexlo::test::SolvedRunBoard(BenchLevel());
    for (auto _ : state) {
        vexlo::RunState run = vexlo::RunRules::Start(board);
        const vexlo::RunOutcome outcome = vexlo::RunRules::AdvanceToEnd(board, run);
        benchmark::DoNotOptimize(outcome);
        if (outcome != vexlo::RunOutcome::Cleared) state.SkipWithError("the level is not cleared");
    }
}
BENCHMARK(BM_Run_ArrivalToArrival);

void BM_Run_Frames60Hz(benchmark::State& state) {
    const vexlo::LevelDescription description = BenchLevel();
    vexlo::LevelManagerSetup setup;
    setup.levelDescription = std::make_shared<vexlo::LevelDescription>(description);
    vexlo::LevelManager manager(setup);
    manager.InitializeAllLevelCubesArray(true);
    for (const vexlo::SimpleCubeDescriptor& cube : description.cu) {
        vexlo::Cube* live = manager.GetCubeAtPosition(
            {static_cast<float>(cube.p.x), 0, static_cast<float>(cube.p.z)});
        if (cube.i != 0 && live->CanSetInstruction()) {
            live->instruction.SetInstruction(vexlo::ToCubeInstruction(cube.i), false, false, false,
                                             false);
        }
    }
    for (auto _ : state) {
        manager.RetryLevel();
        manager.StartLevel();
        int frames = 0;
        while (manager.GetPlayerMove().State().IsRunning()) {
            manager.Update(1.0 / 60.0);
            ++frames;
        }
        benchmark::DoNotOptimize(frames);
        if (manager.GetPlayerMove().Outcome() != vexlo::RunOutcome::Cleared) {
            state.SkipWithError("the level is not cleared");
        }
    }
}
BENCHMARK(BM_Run_Frames60Hz);

}  // namespace
