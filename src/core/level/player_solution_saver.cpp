/*
 * Takes the instructions off the board, compares them with the stored solution and hands them over
 * only on a difference. A solution keeps just x and z of each position, so height plays no part in
 * the comparison.
 */
#include "core/level/player_solution_saver.hpp"

#include "core/util/rounding.hpp"

namespace vexlo {

PlayerSolutionSaver::PlayerSolution PlayerSolutionSaver::TakeBoardSolution(
    std::span<const BoardCube> allCubes) {
    PlayerSolution solution;
    for (const BoardCube& cube : allCubes) {
        if (cube.instruction == CubeInstruction::None) continue;
        solution.i.push_back(
            {RoundToInt(cube.position.x), RoundToInt(cube.position.z), ToInt(cube.instruction)});
    }
    return solution;
}

bool PlayerSolutionSaver::AreSolutionsEqual(const PlayerSolution* solution1,
                                            const PlayerSolution* solution2) {
    if (solution1 == nullptr || solution2 == nullptr) return solution1 == solution2;
    return solution1->i == solution2->i;
}

bool PlayerSolutionSaver::SavePlayerSolution(std::span<const BoardCube> allCubes,
                                             PlayerSolutionStore& playerData) {
    const PlayerSolution solution = TakeBoardSolution(allCubes);
    // The address of solution is never null, so an empty board differs from a missing stored
    // solution and the call returns true.
    if (AreSolutionsEqual(&solution, playerData.GetCurrentLevelPlayerSolution())) return false;
    playerData.SaveCurrentLevelPlayerSolution(solution);
    return true;
}

}  // namespace vexlo
