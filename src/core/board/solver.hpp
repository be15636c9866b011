// Finds how a level is cleared with the fewest placed instructions, or proves it cannot be, by
// running the run's own rules: each platform's instruction is chosen when the run first lands on
// it and stays for every later landing.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/level/cube_instruction.hpp"
#include "core/level/level_description.hpp"
#include "core/level/player_solution_saver.hpp"

namespace vexlo {

// A set of instructions, one bit per CubeInstruction value.
class InstructionSet final {
  public:
    constexpr InstructionSet() = default;
    constexpr InstructionSet(std::initializer_list<CubeInstruction> instructions) {
        for (const CubeInstruction instruction : instructions) bits_ |= Bit(instruction);
    }
    static constexpr InstructionSet Directions() {
        return {CubeInstruction::Up, CubeInstruction::Right, CubeInstruction::Down,
                CubeInstruction::Left};
    }

    constexpr bool Has(CubeInstruction instruction) const {
        return (bits_ & Bit(instruction)) != 0;
    }
    constexpr InstructionSet With(CubeInstruction instruction) const {
        InstructionSet set = *this;
        set.bits_ |= Bit(instruction);
        return set;
    }
    constexpr InstructionSet Without(CubeInstruction instruction) const {
        InstructionSet set = *this;
        set.bits_ &= static_cast<std::uint8_t>(~Bit(instruction));
        return set;
    }
    friend constexpr bool operator==(InstructionSet, InstructionSet) = default;

  private:
    static constexpr std::uint8_t Bit(CubeInstruction instruction) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(instruction));
    }
    std::uint8_t bits_ = 0;
};

class Solver final {
  public:
    using InstructionLocation = PlayerSolutionSaver::InstructionLocation;

    // Distinct minimal solutions are counted up to this many.
    static constexpr std::int32_t MAX_COUNTED_SOLUTIONS = 100;
    // Boards with more platforms than this are not searched (the search would never end, and
    // its depth grows with the platforms): the result gives up at once.
    static constexpr std::uint32_t MAX_SEARCHED_PLATFORMS = 256;

    struct Necessity {
        bool jump = false;         // no solution without Jump
        bool rewind = false;       // no solution without Rewind
        bool teleporters = false;  // every solution's run passes through a teleporter
        bool wood = false;         // every solution's run sinks a wooden platform
    };

    struct Options {
        bool reportNecessity = false;
        // Give up rather than try more choices than this (0: never); a search that gives up
        // reports unsolvable with `gaveUp` set.
        std::uint64_t nodeLimit = 0;
        // Read while searching, from any thread: once it is true the search stops within a few
        // choices and gives up, exactly as at the node limit.
        const std::atomic<bool>* cancel = nullptr;
        // False: stop at the first solution with the fewest instructions (`minimalSolutions` is
        // then 1), which is all the editor's check needs.
        bool countMinimalSolutions = true;
        // The plain search without the bounds and proofs that cut it short. Its answers are the
        // same; its node count is the campaign's measure of search effort (the level tool's
        // difficulty table), which must not move when the search gets faster.
        bool referenceSearch = false;
        // Threads that share the search without a count (each with its own `nodeLimit`): the
        // same answer, sooner on a machine with that many cores.
        std::uint32_t threads = 1;
    };

    struct Result {
        bool solvable = false;
        bool gaveUp = false;  // unsolvable as far as the search went: the limit or a cancel hit
        // Solvable, but the limit or a cancel stopped the count: `instructions` is still the
        // fewest, `minimalSolutions` may be too low.
        bool countCutShort = false;
        // A minimal solution: the placed instructions in board order (start platform first, then
        // the description's platforms), None left out.
        std::vector<InstructionLocation> solution;
        std::int32_t instructions = 0;      // placed instructions of a minimal solution
        std::int32_t minimalSolutions = 0;  // distinct minimal solutions, at most 100
        // A search that gave up may still have found a solution on the way, one it could not
        // prove minimal: the board is solvable, with at most this many instructions.
        std::optional<std::vector<InstructionLocation>> unprovenSolution;
        std::uint64_t nodes = 0;            // choices tried, over every search made
        Necessity necessary;                // filled when asked for
    };

    static constexpr InstructionSet EVERY_INSTRUCTION =
        InstructionSet::Directions().With(CubeInstruction::Jump).With(CubeInstruction::Rewind);
    // The level editor's live check: enough nodes for nearly every board of up to 30 platforms
    // and most larger ones, few enough that a check ends in about half a second on two cores.
    static constexpr std::uint64_t EDITOR_CHECK_NODE_LIMIT = 1'600'000;
    // The check's threads: the editor's target machine has two cores.
    static constexpr std::uint32_t EDITOR_CHECK_THREADS = 2;

    Solver() = delete;

    // The options of the editor's live check (run with EVERY_INSTRUCTION); `cancel` stops a
    // check that a newer one replaces.
    static Options EditorCheckOptions(const std::atomic<bool>* cancel) {
        Options options;
        options.nodeLimit = EDITOR_CHECK_NODE_LIMIT;
        options.cancel = cancel;
        options.countMinimalSolutions = false;
        options.threads = EDITOR_CHECK_THREADS;
        return options;
    }

    // The four directions, with Jump when the level's `j` is 1 and Rewind when its `r` is 1.
    static InstructionSet DefaultAllowed(const LevelDescription& levelDescription);

    // The description's own instruction values are ignored: the search starts from a bare board.
    static Result Solve(const LevelDescription& levelDescription, InstructionSet allowed,
                        const Options& options);
    static Result Solve(const LevelDescription& levelDescription, InstructionSet allowed) {
        return Solve(levelDescription, allowed, Options{});
    }

    // Whether any solution exists, however many instructions it places; `nodes` (if given) gets
    // the choices tried.
    static bool HasSolution(const LevelDescription& levelDescription, InstructionSet allowed,
                            std::uint64_t* nodes = nullptr, std::uint64_t nodeLimit = 0,
                            bool* gaveUp = nullptr, const std::atomic<bool>* cancel = nullptr);

    // A copy of the description whose instruction values are the solution's (None elsewhere).
    static LevelDescription WithSolution(const LevelDescription& levelDescription,
                                         const std::vector<InstructionLocation>& solution);
};

}  // namespace vexlo
