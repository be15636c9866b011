// The instructions a player has placed on a level, kept between visits: how they are taken from the
// board, compared, and handed to the player data.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/level/cube_instruction.hpp"
#include "core/util/vector3.hpp"

namespace vexlo {

class PlayerSolutionStore;

class PlayerSolutionSaver final {
public:
    struct InstructionLocation {
        std::int32_t x = 0;  // cell x
        std::int32_t z = 0;  // cell z
        std::int32_t i = 0;  // CubeInstruction; never None in a saved solution

        friend bool operator==(const InstructionLocation&, const InstructionLocation&) = default;
    };

    struct PlayerSolution {
        // In board order: the start platform first, then the platforms of the level's description.
        std::vector<InstructionLocation> i;
    };

    // One platform of the board as the level manager lists it: where it stands, what it holds.
    struct BoardCube {
        Vector3 position;
        CubeInstruction instruction = CubeInstruction::None;
    };

    PlayerSolutionSaver() = delete;

    // Every platform with an instruction, in board order, at its cell (rounded, halves to even).
    static PlayerSolution TakeBoardSolution(std::span<const BoardCube> allCubes);

    // Two missing solutions are equal, one missing is not; otherwise entry by entry, order matters.
    static bool AreSolutionsEqual(const PlayerSolution* solution1, const PlayerSolution* solution2);

    // Hands the board's solution to the player data when it differs from the stored one; returns
    // whether it did. The player data ignores an empty solution, so clearing the board never
    // erases a stored one.
    static bool SavePlayerSolution(std::span<const BoardCube> allCubes,
                                   PlayerSolutionStore& playerData);
};

// What the saver needs of the player data: the current level's stored solution and a way to
// store a new one.
class PlayerSolutionStore {
public:
    virtual ~PlayerSolutionStore() = default;
    // None when the current level has no stored solution.
    virtual const PlayerSolutionSaver::PlayerSolution* GetCurrentLevelPlayerSolution() const = 0;
    virtual void SaveCurrentLevelPlayerSolution(
        const PlayerSolutionSaver::PlayerSolution& playerSolution) = 0;
};

}  // namespace vexlo
