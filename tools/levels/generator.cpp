/*
 * Searches for puzzle boards by trial, keeping those whose solver figures fall within the
 * requested limits. Generate draws fresh random shapes, Evolve changes an existing board step by
 * step, and SimplifyWood replaces wood that a board can do without. All three pass their boards
 * through Assess, which decides what counts as a candidate. Shapes become descriptions by way of
 * text rows, so the reader of drawn boards sets the platform order, bounds and teleporter links.
 * Code that edits a description directly must call Refresh before assessing it, since the bounds
 * and flags are derived from the platforms.
 */
#include "generator.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "board_text.hpp"
#include "core/browse/level_info.hpp"
#include "core/level/level_layout.hpp"
#include "level_builder.hpp"

namespace vexlo::tools {

namespace {

using Cell = std::pair<int, int>;

enum class Mark { Stone, Wood, End, Teleporter };

struct Shape {
    std::map<Cell, Mark> cells;  // the start excluded
    std::vector<std::pair<Cell, Cell>> pairs;
    Cell last{0, 0};  // where the end goes
};

// Indexed by heading: ahead (+z), right (+x), back, left. Adding 1 modulo 4 turns right and adding
// 3 turns left.
constexpr Cell STEPS[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

// Keeps references to the parameters and the random engine, so both must outlive it. Each draw
// advances the caller's engine, which means that adding, removing or reordering draws changes the
// boards that follow for the same seed.
class ShapeMaker final {
  public:
    ShapeMaker(const GeneratorParams& params, std::mt19937_64& random)
        : params_(params), random_(random) {}

    bool InBounds(Cell cell) const {
        return cell.first >= params_.minX && cell.first <= params_.maxX && cell.second >= 0 &&
               cell.second <= params_.maxZ;
    }

    bool Free(const Shape& shape, Cell cell) const {
        return cell != Cell{0, 0} && !shape.cells.contains(cell);
    }

    double Chance() { return std::uniform_real_distribution<double>(0, 1)(random_); }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    std::optional<Shape> Make() {
        std::optional<Shape> shape = params_.style == "grid"   ? MakeGrid()
                                     : params_.style == "line" ? MakeLine()
                                                               : MakeWalk();
        if (!shape) return shape;
        // Mirroring comes before Finish, so side platforms, the end and the wood are placed
        // afterwards and need not be symmetrical.
        if (params_.style == "mirror") Mirror(*shape);
        return Finish(*shape);
    }

    // A rectangle around the start with a share of its cells left as water.
    std::optional<Shape> MakeGrid() {
        Shape shape;
        for (int x = params_.minX; x <= params_.maxX; ++x) {
            for (int z = 0; z <= params_.maxZ; ++z) {
                const Cell cell{x, z};
                if (cell == Cell{0, 0}) continue;
                // The cell straight ahead of the start is always filled, without drawing a random
                // number, so the run has a platform to step onto.
                if (cell == Cell{0, 1} || Chance() >= params_.holeShare)
                    shape.cells.emplace(cell, Mark::Stone);
            }
        }
        while (static_cast<int>(shape.cells.size()) > params_.maxPlatforms) {
            auto at = shape.cells.begin();
            std::advance(at, Pick(static_cast<int>(shape.cells.size())));
            // A draw that hits the protected cell removes nothing and the loop draws again, so
            // `maxPlatforms` must be at least 1.
            if (at->first != Cell{0, 1}) shape.cells.erase(at);
        }
        std::vector<Cell> cells;
        for (const auto& [cell, mark] : shape.cells) cells.push_back(cell);
        shape.last = cells[static_cast<std::size_t>(Pick(static_cast<int>(cells.size())))];
        const int pairs =
            (params_.features & LevelCharacteristic::Teleport) ? params_.teleportPairs : 0;
        for (int k = 0; k < pairs; ++k) {
            const Cell a = cells[static_cast<std::size_t>(Pick(static_cast<int>(cells.size())))];
            const Cell b = cells[static_cast<std::size_t>(Pick(static_cast<int>(cells.size())))];
            // A cell serves one purpose only: a clash with the end, with an earlier pair or
            // between the two draws gives up the whole shape rather than drawing again.
            if (a == b || a == shape.last || b == shape.last || shape.cells[a] != Mark::Stone ||
                shape.cells[b] != Mark::Stone) {
                return std::nullopt;
            }
            shape.cells[a] = shape.cells[b] = Mark::Teleporter;
            shape.pairs.push_back({a, b});
        }
        return shape;
    }

    // The left half becomes the mirror of the right half (the start's column stays).
    void Mirror(Shape& shape) {
        std::map<Cell, Mark> mirrored;
        for (const auto& [cell, mark] : shape.cells) {
            // Teleporters are skipped here and put back unmirrored below, since a mirrored copy
            // would have no partner.
            if (cell.first < 0 || mark == Mark::Teleporter) continue;
            mirrored.emplace(cell, mark);
            if (cell.first > 0 && -cell.first >= params_.minX)
                mirrored.emplace(Cell{-cell.first, cell.second}, mark);
        }
        for (const auto& [a, b] : shape.pairs) {
            mirrored[a] = Mark::Teleporter;
            mirrored[b] = Mark::Teleporter;
        }
        shape.cells = std::move(mirrored);
        // If the end's cell was on the dropped left side, its reflection is tried: {-3, 2} becomes
        // {3, 2}. When that is missing too, Finish rejects the shape.
        if (!shape.cells.contains(shape.last)) shape.last = {-shape.last.first, shape.last.second};
    }

    // The end, the wood and the side platforms.
    std::optional<Shape> Finish(Shape& shape) {
        if (shape.last == Cell{0, 0} || !shape.cells.contains(shape.last)) return std::nullopt;
        // Side platforms off the line make the route harder to see.
        std::vector<Cell> stones;
        // A copy of the cells as they are now, so that side platforms added below do not grow side
        // platforms of their own. It includes teleporters as well as stone.
        for (const auto& [cell, mark] : shape.cells) stones.push_back(cell);
        for (const Cell& cell : stones) {
            if (static_cast<int>(shape.cells.size()) >= params_.maxPlatforms) break;
            if (Chance() >= params_.spurChance) continue;
            const Cell step = STEPS[Pick(4)];
            const Cell spur{cell.first + step.first, cell.second + step.second};
            if (InBounds(spur) && Free(shape, spur)) shape.cells.emplace(spur, Mark::Stone);
        }
        // The last cell may have been made a teleporter after the line or walk reached it, and a
        // teleporter cannot also be the end.
        if (shape.cells[shape.last] != Mark::Stone) return std::nullopt;
        shape.cells[shape.last] = Mark::End;
        if (params_.features & LevelCharacteristic::FallingWood) {
            // Runs after the end is marked, so neither it nor a teleporter can turn to wood.
            for (auto& [cell, mark] : shape.cells) {
                if (mark == Mark::Stone && Chance() < params_.woodShare) mark = Mark::Wood;
            }
        }
        return shape;
    }

    // Whether a new cell would touch the shape anywhere but at `from` (lines keep water between
    // them).
    bool Touches(const Shape& shape, Cell cell, Cell from) const {
        // The start counts as part of the shape. Passing the cell itself as `from` exempts
        // nothing, because a cell is not its own neighbour.
        for (const Cell& step : STEPS) {
            const Cell near{cell.first + step.first, cell.second + step.second};
            if (near == from) continue;
            if (near == Cell{0, 0} || shape.cells.contains(near)) return true;
        }
        return false;
    }

    // Straight corridors of one to four cells with water between them; a corridor may cross an
    // earlier one, skip a cell when Jump is wanted, or end on a teleporter whose partner starts a
    // corridor elsewhere.
    std::optional<Shape> MakeLine() {
        Shape shape;
        const bool jumps = params_.features & LevelCharacteristic::Jump;
        const bool teleports = params_.features & LevelCharacteristic::Teleport;
        const int target =
            params_.minPlatforms + Pick(params_.maxPlatforms - params_.minPlatforms + 1);
        int pairsLeft = teleports ? params_.teleportPairs : 0;
        Cell at{0, 0};
        int heading = 0;
        // A segment that is blocked at once adds no cells, so the number of segments is capped as
        // well as the size.
        for (int segment = 0; segment < 60 && static_cast<int>(shape.cells.size()) < target;
             ++segment) {
            // A turn is a quarter to the right or left, never straight on or back: from heading 3,
            // adding 1 gives 0.
            if (segment > 0) heading = (heading + (Chance() < 0.5 ? 1 : 3)) % 4;
            if (pairsLeft > 0 && segment > 0 && shape.cells[at] == Mark::Stone && Chance() < 0.35) {
                const Cell far{params_.minX + Pick(params_.maxX - params_.minX + 1),
                               Pick(params_.maxZ + 1)};
                const int apart = std::abs(far.first - at.first) + std::abs(far.second - at.second);
                // The partner must stand clear of the existing cells, so the corridor that starts
                // there begins apart from the rest.
                if (Free(shape, far) && apart >= 3 && !Touches(shape, far, far)) {
                    shape.cells[at] = Mark::Teleporter;
                    shape.cells[far] = Mark::Teleporter;
                    shape.pairs.push_back({at, far});
                    --pairsLeft;
                    at = far;
                }
            }
            const int length = 1 + Pick(4);
            for (int k = 0; k < length; ++k) {
                const int cells = jumps && Chance() < 0.25 ? 2 : 1;
                const Cell next{at.first + STEPS[heading].first * cells,
                                at.second + STEPS[heading].second * cells};
                if (!InBounds(next) || next == Cell{0, 0}) break;
                const auto existing = shape.cells.find(next);
                if (existing != shape.cells.end()) {
                    if (existing->second != Mark::Stone) break;
                } else {
                    // After a jump the cell behind is water, so no neighbour is exempt; the
                    // far-off dummy cell matches none.
                    const Cell from = cells == 1 ? at : Cell{-100, -100};
                    if (Touches(shape, next, from)) break;
                    shape.cells.emplace(next, Mark::Stone);
                }
                at = next;
                shape.last = next;
            }
        }
        // The pairs are a requirement, so a line that ran out of segments or size before placing
        // them all is thrown away.
        if (pairsLeft > 0) return std::nullopt;
        return shape;
    }

    // A wandering line of cells from the start, with turns, jumps over water when Jump is wanted
    // and leaps to a far cell (a teleporter pair) when teleporters are.
    std::optional<Shape> MakeWalk() {
        Shape shape;
        const bool jumps = params_.features & LevelCharacteristic::Jump;
        const bool teleports = params_.features & LevelCharacteristic::Teleport;
        const int target =
            params_.minPlatforms + Pick(params_.maxPlatforms - params_.minPlatforms + 1);
        int pairsLeft = teleports ? params_.teleportPairs : 0;
        Cell at{0, 0};
        int heading = 0;
        Cell last = at;
        for (int step = 0; step < 200 && static_cast<int>(shape.cells.size()) < target; ++step) {
            // Unlike MakeLine, this may also turn back: adding 1 to 3 reaches each of the other
            // three headings.
            if (step > 0 && Chance() < params_.turnChance) heading = (heading + 1 + Pick(3)) % 4;
            // The start is excluded before the subscript, which would otherwise insert it into the
            // map as a platform.
            if (pairsLeft > 0 && at != Cell{0, 0} && shape.cells[at] == Mark::Stone &&
                Chance() < 0.2) {
                const Cell far{params_.minX + Pick(params_.maxX - params_.minX + 1),
                               Pick(params_.maxZ + 1)};
                const int apart = std::abs(far.first - at.first) + std::abs(far.second - at.second);
                if (Free(shape, far) && apart >= 3) {
                    shape.cells[at] = Mark::Teleporter;
                    shape.cells[far] = Mark::Teleporter;
                    shape.pairs.push_back({at, far});
                    --pairsLeft;
                    at = far;
                    continue;
                }
            }
            const int cells = jumps && step > 0 && Chance() < 0.2 ? 2 : 1;
            const Cell next{at.first + STEPS[heading].first * cells,
                            at.second + STEPS[heading].second * cells};
            if (!InBounds(next) || next == Cell{0, 0}) continue;
            if (shape.cells.contains(next) && shape.cells[next] == Mark::Teleporter) continue;
            // On a cell that already exists emplace does nothing, so the walk can pass over its
            // own path without growing. The cap on steps ends a walk that keeps doing so.
            shape.cells.emplace(next, Mark::Stone);
            at = next;
            last = next;
        }
        if (last == Cell{0, 0} || pairsLeft > 0) return std::nullopt;
        shape.last = last;
        return shape;
    }

  private:
    const GeneratorParams& params_;
    std::mt19937_64& random_;
};

// Draws the shape as rows and reads them back with DescriptionFromRows. With minX -2 and maxZ 5
// the start lands in column 2 of row 5 and cell {1, 3} in column 3 of row 2, which reads back as x
// = 1, z = 3. The call to value() relies on the shape having exactly one end and at most four
// pairs, the digits the reader accepts.
LevelDescription ToBoard(const Shape& shape) {
    std::vector<std::string> rows;
    int minX = 0;
    int maxX = 0;
    int maxZ = 0;
    for (const auto& [cell, mark] : shape.cells) {
        minX = std::min(minX, cell.first);
        maxX = std::max(maxX, cell.first);
        maxZ = std::max(maxZ, cell.second);
    }
    rows.assign(static_cast<std::size_t>(maxZ + 1),
                std::string(static_cast<std::size_t>(maxX - minX + 1), '.'));
    const auto put = [&](Cell cell, char kind) {
        rows[static_cast<std::size_t>(maxZ - cell.second)]
            [static_cast<std::size_t>(cell.first - minX)] = kind;
    };
    put({0, 0}, 'S');
    for (const auto& [cell, mark] : shape.cells) {
        put(cell, mark == Mark::Wood ? 'w' : mark == Mark::End ? 'E' : '#');
    }
    for (std::size_t k = 0; k < shape.pairs.size(); ++k) {
        put(shape.pairs[k].first, static_cast<char>('1' + k));
        put(shape.pairs[k].second, static_cast<char>('1' + k));
    }
    return DescriptionFromRows(rows).value();
}

// Whether a board is worth offering: clearable within the wanted bounds, with the wanted features
// on it, Jump and Rewind used exactly when wanted and needed when used, and its wood ruling out a
// cheaper or another way.
std::optional<Solver::Result> Assess(const LevelDescription& board, const GeneratorParams& params) {
    if (static_cast<int>(board.cu.size()) < params.minPlatforms ||
        static_cast<int>(board.cu.size()) > params.maxPlatforms) {
        return std::nullopt;
    }
    const bool wantsTeleport = params.features & LevelCharacteristic::Teleport;
    const bool wantsWood = params.features & LevelCharacteristic::FallingWood;
    if (wantsTeleport != (board.HasTeleport()) || wantsWood != board.HasFallingWood())
        return std::nullopt;
    const InstructionSet allowed = AllowedFor(params.features);
    // The board's own search stops past the node ceiling; the others may go as far as it.
    const std::uint64_t ceiling = params.maxNodes != 0 ? params.maxNodes + 1 : params.nodeLimit;
    // One node above the maximum lets an overlong search show up as `nodes > maxNodes`. With
    // maxNodes 5000 and nodeLimit 2000 both limits are 5001; with nodeLimit 20000 the later
    // searches get 20000.
    const std::uint64_t limit = params.nodeLimit == 0 ? 0 : std::max(params.nodeLimit, ceiling);
    // Node figures are those of the reference search, as the difficulty table gives them.
    Solver::Result result =
        Solver::Solve(board, allowed, {.nodeLimit = ceiling, .referenceSearch = true});
    if (!result.solvable || result.instructions < params.minInstructions ||
        result.instructions > params.maxInstructions ||
        result.minimalSolutions > params.maxMinimalSolutions || result.nodes < params.minNodes ||
        (params.maxNodes != 0 && result.nodes > params.maxNodes)) {
        return std::nullopt;
    }
    const auto uses = [&](CubeInstruction i) {
        return std::any_of(result.solution.begin(), result.solution.end(),
                           [&](const auto& location) { return location.i == ToInt(i); });
    };
    const bool wantsJump = params.features & LevelCharacteristic::Jump;
    const bool wantsRewind = params.features & LevelCharacteristic::Rewind;
    if (uses(CubeInstruction::Jump) != wantsJump || uses(CubeInstruction::Rewind) != wantsRewind) {
        return std::nullopt;
    }
    if (wantsJump || wantsRewind) {
        // A separate search, because the first one was not asked to report necessity. It is used
        // for that alone, and the figures returned stay those of the first.
        const Solver::Result full =
            Solver::Solve(board, allowed, {.reportNecessity = true, .nodeLimit = limit});
        if ((wantsJump && !full.necessary.jump) || (wantsRewind && !full.necessary.rewind)) {
            return std::nullopt;
        }
    }
    if (wantsWood && !WoodMatters(result, SolveAsStone(board, allowed, limit))) return std::nullopt;
    return result;
}

// Recomputes the bounds and flags from the platforms. The bounds are reset first because min and
// max can only widen them, so a removed outer platform would otherwise still count.
void Refresh(LevelDescription& board) {
    board.b = {};
    for (const SimpleCubeDescriptor& cube : board.cu) {
        board.b.mx = std::min(board.b.mx, cube.p.x);
        board.b.mz = std::min(board.b.mz, cube.p.z);
        board.b.Mx = std::max(board.b.Mx, cube.p.x);
        board.b.Mz = std::max(board.b.Mz, cube.p.z);
    }
    board.tp = board.HasTeleport() ? 1 : 0;
    board.f = board.HasFallingWood() ? 1 : 0;
}

// One random change; false when the change picked does not apply to this board.
bool Mutate(LevelDescription& board, const GeneratorParams& params, std::mt19937_64& random) {
    const auto pick = [&](std::size_t count) {
        return static_cast<std::size_t>(
            std::uniform_int_distribution<std::size_t>(0, count - 1)(random));
    };
    const auto occupied = [&](IntVector3 cell) {
        if (cell == IntVector3{}) return true;
        return std::any_of(board.cu.begin(), board.cu.end(),
                           [&](const SimpleCubeDescriptor& cube) { return cube.p == cell; });
    };
    const auto inBounds = [&](IntVector3 cell) {
        return cell.x >= params.minX && cell.x <= params.maxX && cell.z >= 0 &&
               cell.z <= params.maxZ;
    };
    // Picks a free cell in a straight line from the start or a platform, up to two cells away when
    // Jump is wanted. A cell reachable from several platforms is listed once for each, which makes
    // it proportionally likelier.
    const auto randomFreeNear = [&](IntVector3& cell) {
        std::vector<IntVector3> around;
        const int reach = (params.features & LevelCharacteristic::Jump) ? 2 : 1;
        std::vector<IntVector3> cells{{}};
        for (const SimpleCubeDescriptor& cube : board.cu) cells.push_back(cube.p);
        for (const IntVector3& at : cells) {
            for (int d = 1; d <= reach; ++d) {
                for (const Cell& step : STEPS) {
                    const IntVector3 next{at.x + step.first * d, 0, at.z + step.second * d};
                    if (inBounds(next) && !occupied(next)) around.push_back(next);
                }
            }
        }
        if (around.empty()) return false;
        cell = around[pick(around.size())];
        return true;
    };
    // Each case checks that it applies before it writes, so a false return leaves the board as it
    // was. The board needs at least one platform, as pick(count) draws from 0 to count - 1.
    const std::size_t count = board.cu.size();
    switch (pick(6)) {
        case 0: {  // add a stone platform
            IntVector3 cell;
            if (!randomFreeNear(cell)) return false;
            board.cu.push_back({cell, 0, 0, 0, {}, {}});
            return true;
        }
        case 1: {  // remove a plain platform
            const std::size_t k = pick(count);
            if (board.cu[k].e || board.cu[k].d != IntVector3{}) return false;
            board.cu.erase(board.cu.begin() + static_cast<std::ptrdiff_t>(k));
            return true;
        }
        case 2: {  // move a plain platform
            const std::size_t k = pick(count);
            IntVector3 cell;
            // Only teleporters are refused, so the end platform may move too.
            if (board.cu[k].d != IntVector3{} || !randomFreeNear(cell)) return false;
            board.cu[k].p = cell;
            return true;
        }
        case 3: {  // move the end onto another plain platform
            const std::size_t k = pick(count);
            if (board.cu[k].e || board.cu[k].d != IntVector3{}) return false;
            // Clearing every end mark first keeps exactly one end; the new end also stops being
            // wood.
            for (SimpleCubeDescriptor& cube : board.cu) cube.e = 0;
            board.cu[k].e = 1;
            board.cu[k].f = 0;
            return true;
        }
        case 4: {  // wood becomes stone or stone wood
            if (!(params.features & LevelCharacteristic::FallingWood)) return false;
            const std::size_t k = pick(count);
            if (board.cu[k].e || board.cu[k].d != IntVector3{}) return false;
            board.cu[k].f = board.cu[k].f ? 0 : 1;
            return true;
        }
        default: {  // move one member of a teleporter pair
            const std::size_t k = pick(count);
            IntVector3 cell;
            if (board.cu[k].d == IntVector3{} || !randomFreeNear(cell)) return false;
            // The partner is found by the position stored in `d` and redirected to the new cell,
            // so the two keep pointing at each other. The free cell is never the origin, which
            // keeps `d` non-zero.
            for (SimpleCubeDescriptor& cube : board.cu) {
                if (cube.p == board.cu[k].d) cube.d = cell;
            }
            board.cu[k].p = cell;
            return true;
        }
    }
}

}  // namespace

// Climbs from the seed by small changes, moving to a passing board when it takes the solver at
// least as many nodes as the current one. The boards it moves to are collected; the seed itself is
// not, unless a change leads back to it.
std::vector<Candidate> Evolve(const LevelDescription& seed, const GeneratorParams& params) {
    std::mt19937_64 random(params.seed);
    LevelDescription current = seed;
    Refresh(current);
    const std::optional<Solver::Result> seedResult = Assess(current, params);
    bool foundCandidate = seedResult.has_value();
    // Zero when the seed does not pass, so the first board that passes is accepted whatever its
    // node count.
    std::uint64_t currentNodes = seedResult ? seedResult->nodes : 0;
    std::map<std::string, Candidate> best;
    int wandered = 0;
    for (int attempt = 0; attempt < params.attempts; ++attempt) {
        LevelDescription next = current;
        const int changes = 1 + static_cast<int>(random() % 2);
        bool changed = false;
        // Mutate stands on the left of || so that the second change is tried even if the first
        // succeeded.
        for (int c = 0; c < changes; ++c) changed = Mutate(next, params, random) || changed;
        if (!changed) continue;
        Refresh(next);
        const std::optional<Solver::Result> result = Assess(next, params);
        if (!result) {
            // From a board that is no candidate yet, wander a few changes away from the seed
            // until one is found.
            if (!foundCandidate) {
                // Failed changes pile up for five attempts and the sixth starts over from the
                // seed, which keeps the wandering near it.
                current = ++wandered % 6 == 0 ? seed : next;
                Refresh(current);
            }
            continue;
        }
        foundCandidate = true;
        // Now and then a slightly easier board is kept too, to leave a local best.
        const bool better = result->nodes >= currentNodes || random() % 20 == 0;
        if (!better) continue;
        current = next;
        currentNodes = result->nodes;
        best.emplace(CanonicalLayout(current), Candidate{current, *result});
    }
    std::vector<Candidate> kept;
    for (auto& [layout, candidate] : best) kept.push_back(std::move(candidate));
    std::sort(kept.begin(), kept.end(),
              [](const Candidate& a, const Candidate& b) { return a.solve.nodes > b.solve.nodes; });
    if (static_cast<int>(kept.size()) > params.keep)
        kept.resize(static_cast<std::size_t>(params.keep));
    return kept;
}

// Turns wood to stone one platform at a time, keeping a change only if the board still passes
// Assess. The first assessment uses very wide limits and serves to measure the board; a board that
// fails even then is returned as it came. When the features include FallingWood, at least one
// wooden platform remains, because Assess refuses a board without any.
LevelDescription SimplifyWood(const LevelDescription& board, std::uint8_t features) {
    GeneratorParams params;
    params.features = features;
    params.minPlatforms = 0;
    params.maxPlatforms = 1000;
    params.nodeLimit = 0;
    params.minInstructions = 0;
    params.maxInstructions = 1000;
    params.maxMinimalSolutions = 1000;
    LevelDescription current = board;
    Refresh(current);
    std::optional<Solver::Result> result = Assess(current, params);
    if (!result) return board;
    params.minInstructions = result->instructions;
    params.maxMinimalSolutions = result->minimalSolutions;
    // Multiplied before dividing, since 7 / 10 alone is 0 in integers: 999 nodes give 699. The
    // limits come from the original board and are not lowered later, so accepted changes cannot
    // add up to a larger loss.
    params.minNodes = result->nodes * 7 / 10;
    for (std::size_t k = 0; k < current.cu.size(); ++k) {
        if (current.cu[k].f == 0) continue;
        LevelDescription stone = current;
        stone.cu[k].f = 0;
        Refresh(stone);
        if (Assess(stone, params)) current = stone;
    }
    return current;
}

// Draws shapes for a fixed number of attempts, and failed shapes count too, so fewer than `keep`
// boards may come back. The survivors are sorted with the most solver nodes first before the list
// is cut.
std::vector<Candidate> Generate(const GeneratorParams& params) {
    std::mt19937_64 random(params.seed);
    ShapeMaker maker(params, random);
    std::vector<Candidate> kept;
    std::set<std::string> layouts;
    for (int attempt = 0; attempt < params.attempts; ++attempt) {
        const std::optional<Shape> shape = maker.Make();
        if (!shape) continue;
        const LevelDescription board = ToBoard(*shape);
        if (static_cast<int>(board.cu.size()) < params.minPlatforms) continue;
        const std::string layout = CanonicalLayout(board);
        if (layouts.contains(layout)) continue;
        // Recorded before the assessment, so a layout that fails is not solved again when it is
        // drawn a second time.
        layouts.insert(layout);
        std::optional<Solver::Result> result = Assess(board, params);
        if (!result) continue;
        kept.push_back({board, std::move(*result)});
    }
    std::sort(kept.begin(), kept.end(),
              [](const Candidate& a, const Candidate& b) { return a.solve.nodes > b.solve.nodes; });
    if (static_cast<int>(kept.size()) > params.keep)
        kept.resize(static_cast<std::size_t>(params.keep));
    return kept;
}

}  // namespace vexlo::tools
