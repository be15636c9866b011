/*
 * Replays a description's own instructions on a RunBoard and accepts them only when the simulated
 * run ends as Cleared.
 */
#include "core/board/proven_solution.hpp"

#include "core/board/run_board.hpp"
#include "core/board/run_rules.hpp"
#include "core/board/solver.hpp"

namespace vexlo {

bool ProvenSolutionClears(const LevelDescription& levelDescription) {
    RunBoard board = RunBoard::FromDescription(levelDescription, RunRules::DEFAULT_SPEED);
    const InstructionSet allowed = Solver::DefaultAllowed(levelDescription);
    for (const SimpleCubeDescriptor& cube : levelDescription.cu) {
        if (cube.i == 0) continue;
        // Checked on the raw number, because the conversion turns unknown values into None and the
        // bad value would be lost.
        if (cube.i < 0 || cube.i > static_cast<int>(CubeInstruction::Rewind)) return false;
        const CubeInstruction instruction = ToCubeInstruction(cube.i);
        if (!allowed.Has(instruction)) return false;
        // Goes by cell, so when two platforms share one, the first in board order gets the
        // instruction.
        if (!board.PlaceInstruction(cube.p.x, cube.p.z, instruction)) return false;
    }
    RunState state = RunRules::Start(board);
    return RunRules::AdvanceToEnd(board, state) == RunOutcome::Cleared;
}

bool DropUnprovenSolution(LevelDescription& levelDescription) {
    // A level without the claim is not run at all.
    if (levelDescription.i != 1 || ProvenSolutionClears(levelDescription)) return false;
    levelDescription.i = 0;
    return true;
}

}  // namespace vexlo
