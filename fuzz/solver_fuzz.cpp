// Arbitrary level JSON through the solver and the hint walk: both end, and a solution the solver
// reports clears the level when the run's own rules play it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/board/level_hints.hpp"
#include "core/board/run_board.hpp"
#include "core/board/run_rules.hpp"
#include "core/board/solver.hpp"
#include "core/level/level_serializer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vexlo;
    if (size == 0) return 0;
    const auto read = LevelSerializer::FromJson(
        std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (!read) return 0;
    const LevelDescription& level = read.value();
    // The first byte asks for 0 to 10 hints. The result is dropped; the walk only has to end, here
    // on the level's own instructions.
    HintedPlatforms(level, data[0] % 11);

    // The node limit bounds the work on large levels. Inputs not reported solvable stop below,
    // with nothing to verify.
    const Solver::Result result = Solver::Solve(level, Solver::DefaultAllowed(level),
                                                {.reportNecessity = true, .nodeLimit = 3000});
    if (!result.solvable) return 0;
    // The solution is replayed on a board built anew from the level, so the check doesn't lean on
    // the solver's own state.
    RunBoard board = RunBoard::FromDescription(level, RunRules::DEFAULT_SPEED);
    for (const auto& location : result.solution) {
        const std::uint32_t index = board.IndexAt(location.x, location.z);
        // Each step of the solution must name an existing cube that accepts an instruction.
        if (index == RunBoard::NO_CUBE || !board.AcceptsInstruction(index)) std::abort();
        board.SetInstruction(index, ToCubeInstruction(location.i));
    }
    RunState state = RunRules::Start(board);
    if (RunRules::AdvanceToEnd(board, state) != RunOutcome::Cleared) std::abort();
    // The hint walk runs again with the solution in place, a path that is now known to clear the
    // level.
    HintedPlatforms(Solver::WithSolution(level, result.solution), data[0] % 11);
    return 0;
}
