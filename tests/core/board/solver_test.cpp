#include "core/board/solver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/core/board/board_fixtures.hpp"

namespace vexlo {
namespace {

using test::MapLevel;

constexpr InstructionSet DIRECTIONS = InstructionSet::Directions();
const InstructionSet WITH_JUMP = DIRECTIONS.With(CubeInstruction::Jump);
const InstructionSet WITH_REWIND = DIRECTIONS.With(CubeInstruction::Rewind);
const InstructionSet EVERYTHING = WITH_JUMP.With(CubeInstruction::Rewind);

std::string Format(const std::vector<Solver::InstructionLocation>& solution) {
    std::string text;
    for (const auto& location : solution) {
        if (!text.empty()) text += ';';
        text += std::to_string(location.x) + ',' + std::to_string(location.z) + ',' +
                std::to_string(location.i);
    }
    return text;
}

// The solver's answer, placed on the board and run by the run's own rules.
RunOutcome RunOf(const LevelDescription& level, const Solver::Result& result) {
    const RunBoard board = test::SolvedRunBoard(Solver::WithSolution(level, result.solution));
    RunState state = RunRules::Start(board);
    return RunRules::AdvanceToEnd(board, state);
}

// Board maps as in board_fixtures.hpp: '.' stone, 'w' wood, 'E' end, 'a' teleporters, ' ' water.
// Instructions drawn on a map are ignored by the solver.
TEST(Solver, FindsTheFewestInstructionsAndCountsTheirSolutions) {
    struct Case {
        const char* name;
        LevelDescription level;
        InstructionSet allowed;
        int instructions;
        int minimalSolutions;
        const char* solution;  // board order: the map's near row first, left to right
    };
    const Case cases[] = {
        {"straight to the end", MapLevel({"E", ".", "S"}), DIRECTIONS, 0, 1, ""},
        {"level 1, its stored Right ignored", test::LevelOne(), DIRECTIONS, 1, 1, "0,2,3"},
        // Turning Right at once reaches the end with the arch missed.
        {"the end inside an arch", MapLevel({"...", ". .", ".E.", "S  "}), DIRECTIONS, 3, 1,
         "2,1,4;0,3,3;2,3,2"},
        {"two mirrored tours", MapLevel({"...", ".E.", "...", ".S."}), DIRECTIONS, 7, 2,
         "-1,0,1;1,0,4;0,1,3;1,1,2;1,2,4;-1,3,3;1,3,2"},
        {"a crossing passed twice", MapLevel({"E   ", "....", "....", " S  "}), DIRECTIONS, 4, 1,
         "-1,1,1;2,1,4;0,2,3;2,2,2"},
        {"a gap only a jump crosses", MapLevel({"E", " ", ".", "S"}), WITH_JUMP, 1, 1, "0,1,5"},
        {"a side platform only a rewind reaches", MapLevel({" .E", "...", "S. "}), WITH_REWIND, 4,
         1, "1,0,1;0,1,3;2,1,6;1,2,3"},
        {"a teleporter carries the run over water", MapLevel({" E", " a", "  ", "a ", "S "}),
         DIRECTIONS, 0, 1, ""},
        {"wood sinks behind the tobble", MapLevel({"E.", "w.", "S "}), DIRECTIONS, 3, 1,
         "0,1,3;1,1,1;1,2,4"},
        // Over the wood onto the far teleporter, back in by the near one, down onto the end.
        {"a teleporter taken both ways", MapLevel({" a", " E", " w", "w.", "aS"}), WITH_JUMP, 2, 1,
         "-1,1,2;0,2,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Solver::Result result = Solver::Solve(c.level, c.allowed);
        ASSERT_TRUE(result.solvable);
        EXPECT_EQ(result.instructions, c.instructions);
        EXPECT_EQ(result.minimalSolutions, c.minimalSolutions);
        EXPECT_EQ(Format(result.solution), c.solution);
        EXPECT_EQ(static_cast<int>(result.solution.size()), c.instructions);
        EXPECT_EQ(RunOf(c.level, result), RunOutcome::Cleared);
    }
}

// What trying every placement of instructions on a board finds, by running each one.
struct Exhaustive {
    int instructions = -1;  // fewest placed instructions of a clearing placement; -1: none clears
    int minimalSolutions = 0;
    int withoutJump = -1;  // the same among placements without Jump, and without Rewind
    int withoutRewind = -1;
    bool tooMany = false;  // not tried: more placements than MAX_PLACEMENTS
};

// Keeps the test quick under the sanitizers.
constexpr double MAX_PLACEMENTS = 40000;

bool Clears(const RunBoard& board) {
    // No loop detection here: a run still going after this many landings counts as not cleared.
    constexpr std::uint32_t MAX_ARRIVALS = 400;
    RunState state = RunRules::Start(board);
    while (state.IsRunning() && state.arrivals < MAX_ARRIVALS) {
        RunRules::AdvanceToNextArrival(board, state);
    }
    return state.outcome == RunOutcome::Cleared;
}

Exhaustive TryEveryPlacement(const LevelDescription& level, InstructionSet allowed) {
    RunBoard board = RunBoard::FromDescription(level, RunRules::DEFAULT_SPEED);
    std::vector<std::uint32_t> choosable;
    for (std::uint32_t k = 0; k < board.Size(); ++k) {
        if (board.AcceptsInstruction(k)) choosable.push_back(k);
    }
    std::vector<CubeInstruction> choices = {CubeInstruction::None};
    for (int i = 1; i <= 6; ++i) {
        if (allowed.Has(ToCubeInstruction(i))) choices.push_back(ToCubeInstruction(i));
    }
    const auto improve = [](int& best, int placed) {
        if (best < 0 || placed < best) best = placed;
    };
    Exhaustive found;
    if (std::pow(static_cast<double>(choices.size()), static_cast<double>(choosable.size())) >
        MAX_PLACEMENTS) {
        found.tooMany = true;
        return found;
    }
    std::vector<std::size_t> digits(choosable.size(), 0);
    for (;;) {
        int placed = 0;
        bool jumps = false;
        bool rewinds = false;
        for (std::size_t k = 0; k < choosable.size(); ++k) {
            const CubeInstruction instruction = choices[digits[k]];
            board.SetInstruction(choosable[k], instruction);
            placed += instruction != CubeInstruction::None ? 1 : 0;
            jumps = jumps || instruction == CubeInstruction::Jump;
            rewinds = rewinds || instruction == CubeInstruction::Rewind;
        }
        if (Clears(board)) {
            if (found.instructions == placed) {
                ++found.minimalSolutions;
            } else if (found.instructions < 0 || placed < found.instructions) {
                found.instructions = placed;
                found.minimalSolutions = 1;
            }
            if (!jumps) improve(found.withoutJump, placed);
            if (!rewinds) improve(found.withoutRewind, placed);
        }
        std::size_t k = 0;
        while (k < digits.size() && ++digits[k] == choices.size()) digits[k++] = 0;
        if (k == digits.size()) break;
    }
    return found;
}

// Small random boards around the start: most follow a random walk from the start (turns, a hop
// over water, a teleporter pair) ending on the end platform, with wood on the way and sometimes a
// platform beside it; the others are platforms strewn at random.
std::vector<std::string> RandomMap(std::mt19937& random) {
    constexpr int SIZE = 5;  // x from -2 to 2, z from 0 to 4
    std::vector<std::string> rows(SIZE, std::string(SIZE, ' '));
    rows[SIZE - 1][2] = 'S';
    const auto cell = [&](int x, int z) -> char& { return rows[SIZE - 1 - z][x + 2]; };
    const auto free = [&](int x, int z) {
        return x >= -2 && x <= 2 && z >= 0 && z < SIZE && cell(x, z) == ' ';
    };
    const auto chance = [&](unsigned percent) { return random() % 100 < percent; };
    const auto stoneOrWood = [&] { return chance(20) ? 'w' : '.'; };
    if (chance(20)) {
        int placed = 0;
        for (int z = 0; z < SIZE; ++z) {
            for (int x = -2; x <= 2; ++x) {
                if (free(x, z) && placed < 7 && chance(35)) {
                    cell(x, z) = placed++ == 0 ? 'E' : stoneOrWood();
                }
            }
        }
        return rows;
    }
    const int steps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    std::vector<std::pair<int, int>> path = {{0, 0}, {0, 1}};
    int heading = 0;
    bool teleported = false;
    bool rewound = false;
    cell(0, 1) = '.';
    const int length = 3 + static_cast<int>(random() % 5);
    for (int k = 1; k < length; ++k) {
        auto [x, z] = path.back();
        if (!teleported && k + 1 < length && chance(20)) {
            const int tx = static_cast<int>(random() % SIZE) - 2;
            const int tz = static_cast<int>(random() % SIZE);
            if (free(tx, tz)) {
                cell(x, z) = 'a';
                cell(tx, tz) = 'a';
                x = tx;
                z = tz;
                path.push_back({x, z});
                teleported = true;
            }
        } else if (!rewound && path.size() >= 4 && chance(50)) {
            // Back to the landing three before, then on in the same heading.
            path.resize(path.size() - 3);
            std::tie(x, z) = path.back();
            if (cell(x, z) == 'w') break;
            rewound = true;
        } else if (chance(40)) {
            heading = (heading + (chance(50) ? 1 : 3)) % 4;
        }
        const int cells = chance(15) ? 2 : 1;
        const int nx = x + steps[heading][0] * cells;
        const int nz = z + steps[heading][1] * cells;
        const bool inside = nx >= -2 && nx <= 2 && nz >= 0 && nz < SIZE;
        // Crossing a stone platform again is allowed, like the run does.
        if (!inside || (!free(nx, nz) && cell(nx, nz) != '.')) break;
        if (free(nx, nz)) cell(nx, nz) = stoneOrWood();
        path.push_back({nx, nz});
    }
    const auto [x, z] = path.back();
    if (x == 0 && z == 0) return rows;
    cell(x, z) = 'E';
    // Platforms beside the walk, which often only a rewind can take in.
    for (int extra = 0; extra < 2; ++extra) {
        if (!chance(45)) continue;
        const int ex = static_cast<int>(random() % SIZE) - 2;
        const int ez = static_cast<int>(random() % SIZE);
        const int* side = steps[random() % 4];
        const int nx = ex + side[0];
        const int nz = ez + side[1];
        const bool inside = nx >= -2 && nx <= 2 && nz >= 0 && nz < SIZE;
        if (free(ex, ez) && inside && cell(nx, nz) != ' ') cell(ex, ez) = stoneOrWood();
    }
    return rows;
}

LevelDescription LevelOfRows(const std::vector<std::string>& rows) {
    return MapLevel({rows[0], rows[1], rows[2], rows[3], rows[4]});
}

TEST(Solver, AgreesWithTryingEveryPlacementOnSmallBoards) {
    const InstructionSet sets[] = {DIRECTIONS, WITH_JUMP, WITH_REWIND, EVERYTHING};
    std::mt19937 random(20240611);
    int solvable = 0;
    int needingJump = 0;
    int needingRewind = 0;
    for (int round = 0; round < 300; ++round) {
        const std::vector<std::string> rows = RandomMap(random);
        const InstructionSet allowed = sets[random() % 4];
        const LevelDescription level = LevelOfRows(rows);
        std::string map;
        for (const std::string& row : rows) map += "[" + row + "]";
        SCOPED_TRACE("board, far row first: " + map + ", round " + std::to_string(round));
        const Exhaustive expected = TryEveryPlacement(level, allowed);
        if (expected.tooMany) continue;
        const Solver::Result result = Solver::Solve(level, allowed, {.reportNecessity = true});
        ASSERT_EQ(result.solvable, expected.instructions >= 0);
        EXPECT_EQ(Solver::HasSolution(level, allowed), result.solvable);
        // Split over threads, every share of the tree searched by one of them.
        for (const std::uint32_t threads : {2u, 3u}) {
            SCOPED_TRACE(std::to_string(threads) + " threads");
            const Solver::Result split =
                Solver::Solve(level, allowed, {.countMinimalSolutions = false, .threads = threads});
            ASSERT_EQ(split.solvable, result.solvable);
            EXPECT_FALSE(split.gaveUp);
            if (!split.solvable) continue;
            EXPECT_EQ(split.instructions, expected.instructions);
            EXPECT_EQ(static_cast<int>(split.solution.size()), expected.instructions);
            EXPECT_EQ(RunOf(level, split), RunOutcome::Cleared);
        }
        if (!result.solvable) continue;
        ++solvable;
        EXPECT_EQ(result.instructions, expected.instructions);
        EXPECT_EQ(result.minimalSolutions,
                  std::min(expected.minimalSolutions, Solver::MAX_COUNTED_SOLUTIONS));
        EXPECT_EQ(RunOf(level, result), RunOutcome::Cleared);
        EXPECT_EQ(result.necessary.jump, expected.withoutJump < 0);
        EXPECT_EQ(result.necessary.rewind, expected.withoutRewind < 0);
        needingJump += result.necessary.jump ? 1 : 0;
        needingRewind += result.necessary.rewind ? 1 : 0;
    }
    // The boards must exercise the search, not only its refusals.
    EXPECT_GE(solvable, 60);
    EXPECT_GE(needingJump, 6);
    EXPECT_GE(needingRewind, 6);
}

TEST(Solver, ProvesLevelsUnsolvable) {
    struct Case {
        const char* name;
        LevelDescription level;
        InstructionSet allowed;
    };
    const Case cases[] = {
        {"nothing ahead of the start", MapLevel({"E.", "S "}), EVERYTHING},
        {"a platform no hop reaches", MapLevel({"E .", ".  ", "S  "}), EVERYTHING},
        {"level 1 without Right", test::LevelOne(), DIRECTIONS.Without(CubeInstruction::Right)},
        {"a gap without Jump", MapLevel({"E", " ", ".", "S"}), WITH_REWIND},
        {"a side platform without Rewind", MapLevel({" .E", "...", "S. "}), WITH_JUMP},
        {"wood in the only way back", MapLevel({".", "w", "SE"}), EVERYTHING},
        {"a platform only a jump in the wrong heading reaches",
         MapLevel({".  ", "   ", ".. ", " . ", "ES "}), EVERYTHING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Solver::Result result = Solver::Solve(c.level, c.allowed);
        EXPECT_FALSE(result.solvable);
        EXPECT_FALSE(result.gaveUp);
        EXPECT_TRUE(result.solution.empty());
        EXPECT_FALSE(Solver::HasSolution(c.level, c.allowed));
    }
}

// The top platform is two cells above one that the run only ever enters heading left, and a jump
// keeps the heading: the search proves that before its first choice, where the plain reach over
// platforms alone would search on.
TEST(Solver, ProvesAJumpInTheWrongHeadingBeforeAnyChoice) {
    const LevelDescription level = MapLevel({".  ", "   ", ".. ", " . ", "ES "});
    const Solver::Result full = Solver::Solve(level, EVERYTHING, {.nodeLimit = 1});
    EXPECT_FALSE(full.solvable);
    EXPECT_FALSE(full.gaveUp);
    EXPECT_EQ(full.nodes, 0u);
    const Solver::Result reference = Solver::Solve(level, EVERYTHING, {.referenceSearch = true});
    EXPECT_FALSE(reference.solvable);
    EXPECT_FALSE(reference.gaveUp);
    EXPECT_GT(reference.nodes, 0u);
}

TEST(Solver, ReportsWhichFeaturesTheLevelNeeds) {
    struct Case {
        const char* name;
        LevelDescription level;
        bool jump;
        bool rewind;
        bool teleporters;
        bool wood;
    };
    const Case cases[] = {
        {"no feature", test::LevelOne(), false, false, false, false},
        {"a gap", MapLevel({"E", " ", ".", "S"}), true, false, false, false},
        // Jumping saves two turns here, but the level is solvable without it.
        {"a jump that is only a shortcut", MapLevel({"...", "E..", "...", "..S"}), false, false,
         false, false},
        {"a side platform", MapLevel({" .E", "...", "S. "}), false, true, false, false},
        {"teleporters", MapLevel({" E", " a", "  ", "a ", "S "}), false, false, true, false},
        {"wood", MapLevel({"E.", "w.", "S "}), false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Solver::Result result = Solver::Solve(c.level, EVERYTHING, {.reportNecessity = true});
        ASSERT_TRUE(result.solvable);
        EXPECT_EQ(result.necessary.jump, c.jump);
        EXPECT_EQ(result.necessary.rewind, c.rewind);
        EXPECT_EQ(result.necessary.teleporters, c.teleporters);
        EXPECT_EQ(result.necessary.wood, c.wood);
    }
}

TEST(Solver, DefaultInstructionsFollowTheLevelsFlags) {
    LevelDescription level = MapLevel({"E", " ", ".", "S"});
    level.j = 0;
    EXPECT_EQ(Solver::DefaultAllowed(level), DIRECTIONS);
    EXPECT_FALSE(Solver::Solve(level, Solver::DefaultAllowed(level)).solvable);
    level.j = 1;
    level.r = 1;
    EXPECT_EQ(Solver::DefaultAllowed(level), EVERYTHING);
    EXPECT_TRUE(Solver::Solve(level, Solver::DefaultAllowed(level)).solvable);
}

TEST(Solver, GivesUpAtTheNodeLimitAndOnOversizedBoards) {
    const LevelDescription level = MapLevel({"...", ".E.", "...", ".S."});
    const Solver::Result limited = Solver::Solve(level, DIRECTIONS, {.nodeLimit = 20});
    EXPECT_FALSE(limited.solvable);
    EXPECT_TRUE(limited.gaveUp);
    EXPECT_LE(limited.nodes, 20u);
    // Split over threads, a share that passes the limit leaves the answer open.
    const Solver::Result splitLimited = Solver::Solve(
        level, DIRECTIONS, {.nodeLimit = 20, .countMinimalSolutions = false, .threads = 2});
    EXPECT_FALSE(splitLimited.solvable);
    EXPECT_TRUE(splitLimited.gaveUp);
    EXPECT_LE(splitLimited.nodes, 40u);

    // A limit of exactly the nodes the search needs is enough; one fewer is not.
    const Solver::Result full = Solver::Solve(level, DIRECTIONS);
    ASSERT_TRUE(full.solvable);
    const Solver::Result exact = Solver::Solve(level, DIRECTIONS, {.nodeLimit = full.nodes});
    EXPECT_TRUE(exact.solvable);
    EXPECT_FALSE(exact.gaveUp);
    EXPECT_EQ(exact.minimalSolutions, full.minimalSolutions);
    const Solver::Result short1 = Solver::Solve(level, DIRECTIONS, {.nodeLimit = full.nodes - 1});
    EXPECT_TRUE(short1.gaveUp || short1.countCutShort);
    EXPECT_LE(short1.nodes, full.nodes - 1);
    EXPECT_FALSE(full.countCutShort);

    LevelDescription line;
    for (int z = 1; z <= 300; ++z) line.cu.push_back({{0, 0, z}, z == 300, 0, 0, {}, {}});
    const Solver::Result oversized = Solver::Solve(line, DIRECTIONS);
    EXPECT_FALSE(oversized.solvable);
    EXPECT_TRUE(oversized.gaveUp);
    EXPECT_EQ(oversized.nodes, 0u);
}

// A search that runs out of nodes after its first solution keeps that solution: it clears the
// board, and no proven answer places fewer instructions than it.
TEST(Solver, AGivenUpSearchKeepsTheSolutionItFound) {
    const LevelDescription winding = MapLevel({"E...", "....", "..S "});
    const Solver::Result full = Solver::Solve(winding, EVERYTHING);
    ASSERT_TRUE(full.solvable);
    EXPECT_FALSE(full.unprovenSolution.has_value());
    bool keptOne = false;
    for (const std::uint32_t threads : {1u, 2u}) {
        for (std::uint64_t limit = 1; limit < full.nodes; ++limit) {
            const Solver::Result result = Solver::Solve(
                winding, EVERYTHING,
                {.nodeLimit = limit, .countMinimalSolutions = false, .threads = threads});
            if (!result.gaveUp) {
                EXPECT_EQ(result.instructions, full.instructions) << limit;
                continue;
            }
            EXPECT_TRUE(result.solution.empty());
            if (!result.unprovenSolution) continue;
            keptOne = true;
            Solver::Result kept;
            kept.solution = *result.unprovenSolution;
            EXPECT_EQ(RunOf(winding, kept), RunOutcome::Cleared) << threads << " " << limit;
            EXPECT_GE(kept.solution.size(), static_cast<std::size_t>(full.instructions));
        }
    }
    EXPECT_TRUE(keptOne);
    // An unsolvable board that runs out of nodes has nothing to keep.
    const Solver::Result unsolvable =
        Solver::Solve(MapLevel({"E .", ".  ", "S  "}), EVERYTHING, {.nodeLimit = 1});
    EXPECT_FALSE(unsolvable.unprovenSolution.has_value());
}

TEST(Solver, ACancelledSearchGivesUp) {
    const LevelDescription level = MapLevel({"...", ".E.", "...", ".S."});
    const LevelDescription unsolvable = MapLevel({"E .", ".  ", "S  "});
    std::atomic<bool> cancel{true};
    for (const LevelDescription* board : {&level, &unsolvable}) {
        const Solver::Result result =
            Solver::Solve(*board, EVERYTHING, {.reportNecessity = true, .cancel = &cancel});
        EXPECT_FALSE(result.solvable);
        EXPECT_TRUE(result.gaveUp);
        EXPECT_EQ(result.nodes, 0u);
        bool gaveUp = false;
        EXPECT_FALSE(Solver::HasSolution(*board, EVERYTHING, nullptr, 0, &gaveUp, &cancel));
        EXPECT_TRUE(gaveUp);
        const Solver::Result split =
            Solver::Solve(*board, EVERYTHING, Solver::EditorCheckOptions(&cancel));
        EXPECT_FALSE(split.solvable);
        EXPECT_TRUE(split.gaveUp);
        EXPECT_EQ(split.nodes, 0u);
    }
    // A cancel that is never raised changes nothing.
    cancel = false;
    const Solver::Result kept = Solver::Solve(level, DIRECTIONS, {.cancel = &cancel});
    const Solver::Result plain = Solver::Solve(level, DIRECTIONS);
    EXPECT_TRUE(kept.solvable);
    EXPECT_FALSE(kept.gaveUp);
    EXPECT_EQ(kept.nodes, plain.nodes);
    EXPECT_EQ(Format(kept.solution), Format(plain.solution));
}

TEST(Solver, WithSolutionReplacesEveryInstruction) {
    LevelDescription level = MapLevel({" E", " a", ">.", "a "});
    level.cu[0].i = ToInt(CubeInstruction::Up);  // on a teleporter: stays None
    const LevelDescription solved =
        Solver::WithSolution(level, {{1, 1, ToInt(CubeInstruction::Left)}, {0, 0, 3}});
    for (const SimpleCubeDescriptor& cube : solved.cu) {
        const bool left = cube.p == IntVector3{1, 0, 1};
        EXPECT_EQ(cube.i, left ? ToInt(CubeInstruction::Left) : 0) << cube.p.x << "," << cube.p.z;
    }
}

}  // namespace
}  // namespace vexlo
