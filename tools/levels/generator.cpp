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

constexpr Cell STEPS[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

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
        std::optional<Shape> shape = params_.style == "grid" ? MakeGrid() : MakeWalk();
        if (!shape) return shape;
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
                if (cell == Cell{0, 1} || Chance() >= params_.holeShare)
                    shape.cells.emplace(cell, Mark::Stone);
            }
        }
        while (static_cast<int>(shape.cells.size()) > params_.maxPlatforms) {
            auto at = shape.cells.begin();
            std::advance(at, Pick(static_cast<int>(shape.cells.size())));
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
        if (!shape.cells.contains(shape.last)) shape.last = {-shape.last.first, shape.last.second};
    }

    // The end, the wood and the side platforms.
    std::optional<Shape> Finish(Shape& shape) {
        if (shape.last == Cell{0, 0} || !shape.cells.contains(shape.last)) return std::nullopt;
        // Side platforms off the line make the route harder to see.
        std::vector<Cell> stones;
        for (const auto& [cell, mark] : shape.cells) stones.push_back(cell);
        for (const Cell& cell : stones) {
            if (static_cast<int>(shape.cells.size()) >= params_.maxPlatforms) break;
            if (Chance() >= params_.spurChance) continue;
            const Cell step = STEPS[Pick(4)];
            const Cell spur{cell.first + step.first, cell.second + step.second};
            if (InBounds(spur) && Free(shape, spur)) shape.cells.emplace(spur, Mark::Stone);
        }
        if (shape.cells[shape.last] != Mark::Stone) return std::nullopt;
        shape.cells[shape.last] = Mark::End;
        if (params_.features & LevelCharacteristic::FallingWood) {
            for (auto& [cell, mark] : shape.cells) {
                if (mark == Mark::Stone && Chance() < params_.woodShare) mark = Mark::Wood;
            }
        }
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
            if (step > 0 && Chance() < params_.turnChance) heading = (heading + 1 + Pick(3)) % 4;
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

}  // namespace

std::vector<Candidate> Generate(const GeneratorParams& params) {
    std::mt19937_64 random(params.seed);
    ShapeMaker maker(params, random);
    const InstructionSet allowed = AllowedFor(params.features);
    const bool wantsJump = params.features & LevelCharacteristic::Jump;
    const bool wantsRewind = params.features & LevelCharacteristic::Rewind;
    std::vector<Candidate> kept;
    std::set<std::string> layouts;
    for (int attempt = 0; attempt < params.attempts; ++attempt) {
        const std::optional<Shape> shape = maker.Make();
        if (!shape) continue;
        const LevelDescription board = ToBoard(*shape);
        if (static_cast<int>(board.cu.size()) < params.minPlatforms) continue;
        const std::string layout = CanonicalLayout(board);
        if (layouts.contains(layout)) continue;
        layouts.insert(layout);
        Solver::Result result = Solver::Solve(board, allowed, {.nodeLimit = params.nodeLimit});
        if (!result.solvable || result.instructions < params.minInstructions ||
            result.instructions > params.maxInstructions ||
            result.minimalSolutions > params.maxMinimalSolutions ||
            result.nodes < params.minNodes) {
            continue;
        }
        const auto uses = [&](CubeInstruction i) {
            return std::any_of(result.solution.begin(), result.solution.end(),
                               [&](const auto& location) { return location.i == ToInt(i); });
        };
        if (uses(CubeInstruction::Jump) != wantsJump ||
            uses(CubeInstruction::Rewind) != wantsRewind) {
            continue;
        }
        if (wantsJump || wantsRewind) {
            const Solver::Result full = Solver::Solve(
                board, allowed, {.reportNecessity = true, .nodeLimit = params.nodeLimit});
            if ((wantsJump && !full.necessary.jump) || (wantsRewind && !full.necessary.rewind))
                continue;
        }
        kept.push_back({board, std::move(result)});
    }
    std::sort(kept.begin(), kept.end(),
              [](const Candidate& a, const Candidate& b) { return a.solve.nodes > b.solve.nodes; });
    if (static_cast<int>(kept.size()) > params.keep)
        kept.resize(static_cast<std::size_t>(params.keep));
    return kept;
}

}  // namespace vexlo::tools
