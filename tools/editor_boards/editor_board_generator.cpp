/*
 * Makes random editor boards that can be repeated from a seed and describes each as a level.
 * MakeEditorBoards gives each board its own seed, size and style, and a fresh BoardMaker builds
 * it. The maker first lays cells in the chosen style, tops them up to the wanted size, then turns
 * some of them into the end, teleporters or wood, and finally writes out the list. These steps
 * share the cells_ map and one random sequence, so their order shapes the result.
 */
#include "editor_board_generator.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <random>
#include <utility>

#include "core/board/teleports_colorizer.hpp"

namespace vexlo::tools {

namespace {

using Cell = std::pair<int, int>;
// Stone comes first because a map entry created by operator[] starts as the zero value.
enum class Kind { Stone, Wood, End, Teleporter };

// Neighbours in this list are a quarter turn apart, so adding 1 or 3 modulo 4 turns to either side
// and adding 2 reverses.
constexpr std::array<Cell, 4> STEPS = {{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
constexpr Cell START{0, 0};

// The pair colours a new level takes from the editor's pool, in order.
constexpr std::array<IntVector3, EditorLimits::MAX_TELEPORTERS> PAIR_COLOURS = {
    {{100, 85, 31}, {57, 93, 100}, {100, 71, 100}, {44, 100, 45}, {100, 55, 40}}};

class BoardMaker final {
  public:
    // The start counts as a platform but is never kept in cells_, so 20 platforms mean 19 cells.
    BoardMaker(std::uint32_t seed, int platforms) : random_(seed), target_(platforms - 1) {}

    // Expects a fresh maker, since the cells and counters carry over from call to call. A style
    // other than the three named ones is scattered. Finish only changes the kind of cells already
    // there, so Fill has to bring the board to size before it.
    EditorBoard Make(const std::string& style) {
        EditorBoard board;
        board.style = style;
        if (style == "route") {
            Route();
        } else if (style == "blob") {
            Grow(0);
        } else if (style == "grid") {
            Grid();
        } else {
            Grow(2);
        }
        Fill();
        Finish();
        board.level = Describe();
        return board;
    }

  private:
    // Gives 0 to count - 1; count must be above zero. Each call moves random_ on, so adding,
    // dropping or moving a call changes what existing seeds produce.
    int Pick(int count) { return static_cast<int>(random_() % static_cast<std::uint32_t>(count)); }
    bool Chance(int percent) { return Pick(100) < percent; }

    static bool Inside(Cell cell) {
        return cell.first >= -EditorLimits::MAX_X && cell.first <= EditorLimits::MAX_X &&
               cell.second >= EditorLimits::MIN_Z && cell.second <= EditorLimits::MAX_Z;
    }
    bool Free(Cell cell) const { return Inside(cell) && cell != START && !cells_.contains(cell); }
    bool Full() const { return static_cast<int>(cells_.size()) >= target_; }
    static Cell Ahead(Cell from, int heading, int cells) {
        return {from.first + STEPS[heading].first * cells,
                from.second + STEPS[heading].second * cells};
    }

    // Counts the wood at once, so a caller must really place the kind it gets, or woods_ no longer
    // matches the board.
    Kind NewKind() {
        if (woods_ < EditorLimits::MAX_FALLING_CUBES && Chance(22)) {
            ++woods_;
            return Kind::Wood;
        }
        return Kind::Stone;
    }

    // Draws until it hits a free cell, so at least one must be left within the limits.
    Cell RandomFreeCell() {
        for (;;) {
            const Cell cell{Pick(2 * EditorLimits::MAX_X + 1) - EditorLimits::MAX_X,
                            EditorLimits::MIN_Z +
                                Pick(EditorLimits::MAX_Z - EditorLimits::MIN_Z + 1)};
            if (Free(cell)) return cell;
        }
    }

    // A tour the run could follow, drawn as the run would take it: hops, turns, jumps over water,
    // teleports and rewinds. It ends where the end platform goes.
    void Route() {
        const int pairs = PairsWanted();
        std::vector<Cell> path = {START};
        int heading = 0;
        // Counts failed moves in a row; after 12 the route stops short and Fill adds the missing
        // cells.
        for (int stuck = 0; !Full() && stuck < 12;) {
            Cell at = path.back();
            // Only stone turns into a teleporter, which leaves woods_ correct. The size test keeps
            // the start out, as looking it up in cells_ would add it to the board.
            if (teleporters_ < pairs && path.size() > 1 && cells_[at] == Kind::Stone &&
                Chance(15)) {
                const Cell partner = RandomFreeCell();
                cells_[at] = Kind::Teleporter;
                cells_[partner] = Kind::Teleporter;
                pairs_.push_back({at, partner});
                ++teleporters_;
                path.push_back(partner);
                // The partner counts as the current landing, so the move below continues from
                // there in the same heading.
                at = partner;
            } else if (path.size() >= 5 && Chance(8) && cells_[path[path.size() - 4]] != Kind::Wood) {
                // Back to the landing three before, then on in the same heading.
                path.resize(path.size() - 3);
                at = path.back();
            } else if (Chance(35)) {
                heading = (heading + (Chance(50) ? 1 : 3)) % 4;
            }
            const int cells = Chance(12) ? 2 : 1;
            const Cell next = Ahead(at, heading, cells);
            const auto existing = cells_.find(next);
            // Stone may be landed on again; wood, teleporters and the start may not.
            const bool crossable = existing != cells_.end() && existing->second == Kind::Stone;
            if (!Free(next) && !crossable) {
                // Adds 1 to 3, so the blocked heading is never tried again straight away.
                heading = (heading + 1 + Pick(3)) % 4;
                ++stuck;
                continue;
            }
            stuck = 0;
            if (Free(next)) cells_[next] = NewKind();
            path.push_back(next);
        }
        end_ = path.back();
        // The start is tested first because cells_[START] would insert it as a stone. A route
        // ending on wood or a teleporter leaves the choice of the end to Finish.
        if (*end_ == START || cells_[*end_] != Kind::Stone) end_.reset();
    }

    // Cells added next to the ones already there (or up to `spread` cells further off), so the
    // board grows around the start.
    void Grow(int spread) {
        std::vector<Cell> grown = {START};
        while (!Full()) {
            const Cell from = grown[static_cast<std::size_t>(Pick(static_cast<int>(grown.size())))];
            // With spread 0 this is 1 or 2; with spread 2 it runs from 1 to 4.
            const int reach = 1 + (Chance(15) ? 1 : 0) + (spread > 0 ? Pick(spread + 1) : 0);
            const Cell cell = Ahead(from, Pick(4), reach);
            // Nothing limits the retries, so the wanted size must fit within the reachable cells.
            if (!Free(cell)) continue;
            cells_[cell] = NewKind();
            grown.push_back(cell);
        }
    }

    // A rectangle holding the start, filled, with cells taken out down to the size wanted.
    void Grid() {
        const int width = std::min(2 * EditorLimits::MAX_X + 1, 3 + Pick(7));
        // Allows about a fifth more cells than needed. With target_ 29 and width 7: 30 * 6 / 5 =
        // 36, 36 / 7 + 1 = 6 rows, so 42 places for 29 cells and the start.
        const int depth = std::max((target_ + 1) * 6 / 5 / width + 1, 3 + Pick(4));
        // Lies between -(width - 1) and 0, so column 0 is always part of the rectangle.
        const int left = -Pick(width);
        std::vector<Cell> all;
        for (int x = left; x < left + width; ++x) {
            for (int z = 0; z < depth; ++z) {
                if (Free({x, z})) all.push_back({x, z});
            }
        }
        // A full shuffle, so that the cut below removes cells at random and not the last columns.
        for (std::size_t k = all.size(); k > 1; --k) {
            std::swap(all[k - 1], all[static_cast<std::size_t>(Pick(static_cast<int>(k)))]);
        }
        if (static_cast<int>(all.size()) > target_) all.resize(static_cast<std::size_t>(target_));
        for (const Cell& cell : all) cells_[cell] = NewKind();
    }

    // Spurs beside what is there until the board has its size.
    void Fill() {
        // Grow returns only with a full board, so this matters after Route and Grid. The limit on
        // tries ends the search when hardly any neighbour is free.
        for (int tries = 0; !Full() && tries < 10000; ++tries) {
            std::vector<Cell> there = {START};
            for (const auto& [cell, kind] : cells_) there.push_back(cell);
            const Cell cell = Ahead(there[static_cast<std::size_t>(Pick(static_cast<int>(there.size())))], Pick(4), 1);
            if (Free(cell)) cells_[cell] = NewKind();
        }
    }

    // Of ten rolls, one gives no pair, four give one, three give two and two give 3 to 5. Five is
    // also the number of colours listed, so each pair finds its own.
    int PairsWanted() {
        const int roll = Pick(10);
        return roll < 1 ? 0 : roll < 5 ? 1 : roll < 8 ? 2 : 3 + Pick(3);
    }

    std::vector<Cell> CellsOf(Kind kind) const {
        std::vector<Cell> found;
        for (const auto& [cell, k] : cells_) {
            if (k == kind) found.push_back(cell);
        }
        return found;
    }

    // Removes what it returns, so no cell is drawn twice; the list must not be empty.
    Cell Draw(std::vector<Cell>& cells) {
        const std::size_t at = static_cast<std::size_t>(Pick(static_cast<int>(cells.size())));
        const Cell cell = cells[at];
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(at));
        return cell;
    }

    // The end platform, and teleporter pairs and wood on boards drawn without them.
    void Finish() {
        std::vector<Cell> stones = CellsOf(Kind::Stone);
        if (stones.empty()) {
            // All wood: one of them becomes the end.
            stones = CellsOf(Kind::Wood);
            --woods_;
        }
        if (!end_) end_ = Draw(stones);
        // Takes a route's own end out of the list too, or the draws below could turn it into a
        // teleporter or wood.
        stones.erase(std::remove(stones.begin(), stones.end(), *end_), stones.end());
        cells_[*end_] = Kind::End;
        if (pairs_.empty()) {
            // Stops early when stones run out: three pairs wanted from five stones give two pairs
            // and leave one stone.
            for (int k = PairsWanted(); k > 0 && stones.size() >= 2; --k) {
                const Cell a = Draw(stones);
                const Cell b = Draw(stones);
                cells_[a] = cells_[b] = Kind::Teleporter;
                pairs_.push_back({a, b});
            }
        }
        if (woods_ == 0 && !stones.empty()) {
            cells_[Draw(stones)] = Kind::Wood;
            ++woods_;
        }
    }

    LevelDescription Describe() const {
        LevelDescription level;
        level.t = "Editor board";
        level.a = "Generator";
        for (const auto& [cell, kind] : cells_) {
            SimpleCubeDescriptor cube;
            cube.p = {cell.first, 0, cell.second};
            cube.e = kind == Kind::End ? 1 : 0;
            cube.f = kind == Kind::Wood ? 1 : 0;
            // Both cells of pair k get colour k, and each is given the position of the other.
            for (std::size_t k = 0; k < pairs_.size(); ++k) {
                const auto& [a, b] = pairs_[k];
                if (cell != a && cell != b) continue;
                const Cell partner = cell == a ? b : a;
                cube.d = {partner.first, 0, partner.second};
                cube.c = PAIR_COLOURS[k];
            }
            level.cu.push_back(cube);
        }
        level.tp = pairs_.empty() ? 0 : 1;
        level.f = woods_ > 0 ? 1 : 0;
        return level;
    }

    std::mt19937 random_;
    int target_;  // listed platforms
    // Everything but the start. Its sorted order fixes the order of the listed cubes and of the
    // cells Draw picks from.
    std::map<Cell, Kind> cells_;
    std::vector<std::pair<Cell, Cell>> pairs_;
    std::optional<Cell> end_;
    int woods_ = 0;
    // Pairs laid by Route, not single cells; those added in Finish are not counted.
    int teleporters_ = 0;
};

// Of every twenty boards: nine routes, five blobs, three grids, three scatters.
constexpr std::array<const char*, 20> STYLES = {
    "route", "blob", "route", "grid", "route",  "scatter", "route", "blob", "route", "blob",
    "route", "grid", "route", "blob", "scatter", "route",  "grid",  "blob", "route", "scatter"};

}  // namespace

std::vector<EditorBoard> MakeEditorBoards(const EditorBoardParams& params) {
    std::vector<EditorBoard> boards;
    std::mt19937 seeds(params.seed);
    for (int k = 0; k < params.count; ++k) {
        // Two numbers are taken per board, however many the maker uses itself, so raising count
        // leaves the earlier boards as they were.
        const std::uint32_t seed = seeds();
        // Both ends are included: 10 to 14 gives a span of 5 and an offset of 0 to 4. The maximum
        // must not be below the minimum.
        const int span = params.maxPlatforms - params.minPlatforms + 1;
        const int platforms = params.minPlatforms + static_cast<int>(seeds() % static_cast<std::uint32_t>(span));
        boards.push_back(BoardMaker(seed, platforms).Make(STYLES[static_cast<std::size_t>(k) % STYLES.size()]));
    }
    return boards;
}

}  // namespace vexlo::tools
