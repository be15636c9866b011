/*
 * Flattens live cubes into an array of platforms and builds the lookup from cell to index.
 * FromDescription sets up a temporary live board and passes it through FromCubes, so both ways
 * share one conversion. BuildLookup then chooses between a dense grid and a list sorted by cell
 * key, and an empty grid_ is what sends IndexAt to the list. In both forms the first platform in
 * board order wins a shared cell.
 */
#include "core/board/run_board.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "core/board/board.hpp"
#include "core/board/cube.hpp"

namespace vexlo {

namespace {

// Bounding boxes up to this many cells, or 16 cells per platform, get a dense grid.
constexpr std::int64_t DENSE_GRID_CELLS = 4096;
// The two limits meet at 256 platforms; beyond that this one is larger, so 1000 platforms may fill
// a box of 16000 cells.
constexpr std::int64_t DENSE_CELLS_PER_PLATFORM = 16;

std::uint64_t CellKey(std::int32_t x, std::int32_t z) {
    // The casts to 32 bits keep a negative z from spreading its sign into the half that holds x:
    // (1, -1) becomes 0x00000001FFFFFFFF. Negative coordinates sort after positive ones, which
    // does no harm because the order only serves the search.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
           static_cast<std::uint32_t>(z);
}

}  // namespace

RunBoard RunBoard::FromCubes(std::span<Cube* const> cubes, Page page, double speed) {
    RunBoard board;
    board.speed_ = speed;
    board.platforms_.reserve(cubes.size());
    board.required_ = CubeMarks(cubes.size());

    std::unordered_map<const Cube*, std::uint32_t> indexOf;
    // Filled before the main loop, because a teleporter's partner may stand later in the list.
    for (std::uint32_t k = 0; k < cubes.size(); ++k) indexOf.emplace(cubes[k], k);

    // The tobble moves at height 0, so a platform off that plane is never found by a landing.
    std::vector<char> onGround(cubes.size());
    for (std::uint32_t k = 0; k < cubes.size(); ++k) {
        const Cube& cube = *cubes[k];
        const IntVector3 cell = cube.Cell();
        Platform platform;
        platform.x = cell.x;
        platform.z = cell.z;
        platform.isStart = cube.isStart;
        platform.isEnd = cube.isEnd;
        platform.falls = cube.falls;
        platform.instruction = ToCubeInstruction(ToInt(cube.instruction.instruction));
        platform.recordsSteps = Cube::RecordsSteps(cube.isStart, cube.isEnd, page);
        if (const Cube* partner = cube.instruction.teleportDestination) {
            const auto it = indexOf.find(partner);
            // A partner outside the list leaves NO_CUBE, and the platform then counts as no
            // teleporter.
            if (it != indexOf.end()) platform.partner = it->second;
        }
        // Has to follow the partner lookup, since IsTeleport reads the partner.
        platform.takesInstruction =
            Cube::CanHoldInstruction(platform.isStart, platform.isEnd, platform.IsTeleport());
        onGround[k] = cell.y == 0;
        if (!platform.isStart && !platform.isEnd) board.required_.Set(k);
        board.platforms_.push_back(platform);
    }
    board.BuildLookup(onGround);
    return board;
}

RunBoard RunBoard::FromDescription(const LevelDescription& levelDescription, double speed,
                                   Page page) {
    Scheduler scheduler;
    Board live(scheduler, {}, page, false, 0);
    live.RecreateCubes(levelDescription, nullptr);
    // Platforms hold copied values and no pointers to cubes, so the result outlives the temporary
    // board.
    return FromCubes(live.allCubes, page, speed);
}

void RunBoard::BuildLookup(const std::vector<char>& onGround) {
    grid_.clear();
    sorted_.clear();
    bool any = false;
    std::int64_t maxX = 0;
    std::int64_t maxZ = 0;
    for (std::uint32_t k = 0; k < platforms_.size(); ++k) {
        if (!onGround[k]) continue;
        const Platform& p = platforms_[k];
        // The first platform on the ground seeds the box; starting from zero would stretch it to
        // the origin.
        if (!any) {
            minX_ = maxX = p.x;
            minZ_ = maxZ = p.z;
            any = true;
        }
        minX_ = std::min<std::int64_t>(minX_, p.x);
        minZ_ = std::min<std::int64_t>(minZ_, p.z);
        maxX = std::max<std::int64_t>(maxX, p.x);
        maxZ = std::max<std::int64_t>(maxZ, p.z);
    }
    width_ = any ? maxX - minX_ + 1 : 0;
    depth_ = any ? maxZ - minZ_ + 1 : 0;
    // Far-apart cells from a damaged description must not overflow the product.
    const bool small = width_ < (std::int64_t{1} << 24) && depth_ < (std::int64_t{1} << 24);
    // Two sides below 2^24 give a product below 2^48, well within 64 bits.
    const std::int64_t cells = small ? width_ * depth_ : 0;
    const bool dense =
        any && small &&
        (cells <= DENSE_GRID_CELLS ||
         cells <= DENSE_CELLS_PER_PLATFORM * static_cast<std::int64_t>(platforms_.size()));
    if (dense) {
        grid_.assign(static_cast<std::size_t>(cells), NO_CUBE);
        for (std::uint32_t k = 0; k < platforms_.size(); ++k) {
            if (!onGround[k]) continue;
            // Row by row along x, as IndexAt reads it: with minX_ -1, minZ_ 0 and width_ 3, cell
            // (1, 2) is slot 2 * 3 + 2 = 8.
            std::uint32_t& slot = grid_[static_cast<std::size_t>(
                (platforms_[k].z - minZ_) * width_ + (platforms_[k].x - minX_))];
            // A slot already taken is kept, so a later platform on the same cell is never found by
            // a lookup.
            if (slot == NO_CUBE) slot = k;
        }
        return;
    }
    width_ = depth_ = 0;
    for (std::uint32_t k = 0; k < platforms_.size(); ++k) {
        if (onGround[k]) sorted_.emplace_back(CellKey(platforms_[k].x, platforms_[k].z), k);
    }
    // Stable, so that the first platform of the board on a cell comes first.
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::uint32_t RunBoard::IndexInSorted(std::int32_t x, std::int32_t z) const {
    const std::uint64_t key = CellKey(x, z);
    // Stops at the first entry with an equal key, which the stable sort has left as the earliest
    // in board order. An empty list gives NO_CUBE.
    const auto it =
        std::lower_bound(sorted_.begin(), sorted_.end(), key,
                         [](const auto& entry, std::uint64_t k) { return entry.first < k; });
    return it != sorted_.end() && it->first == key ? it->second : NO_CUBE;
}

}  // namespace vexlo

namespace vexlo {

// Both errors return before anything is written, so a failed call leaves the board as it was. On
// success the new instruction replaces the one already there.
Result<Done> RunBoard::PlaceInstruction(std::int32_t x, std::int32_t z,
                                        CubeInstruction instruction) {
    const std::uint32_t index = IndexAt(x, z);
    if (index == NO_CUBE) {
        return Error{"no platform at (" + std::to_string(x) + ", " + std::to_string(z) + ")"};
    }
    if (!AcceptsInstruction(index)) {
        return Error{"the platform at (" + std::to_string(x) + ", " + std::to_string(z) +
                     ") takes no instruction"};
    }
    SetInstruction(index, instruction);
    return Done{};
}

}  // namespace vexlo
