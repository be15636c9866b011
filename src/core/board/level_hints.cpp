/*
 * Picks the instructions to reveal as hints by walking the level's solution from the origin, so
 * that they come in the order in which a run meets them. HintsCount turns the share in tenths into
 * a number, and HintedPlatforms follows turns, jumps, teleporters and rewinds until it has that
 * many. The walk may end sooner, when it leaves the platforms, meets an unknown instruction,
 * cannot rewind or reaches its limit; the hints found so far are then returned.
 */
#include "core/board/level_hints.hpp"

#include <algorithm>
#include <map>
#include <utility>

namespace vexlo {

namespace {

using Cell = std::pair<std::int32_t, std::int32_t>;

// No run that clears a board of n platforms lands this often.
std::size_t WalkLimit(std::size_t platforms) {
    return 16 * (platforms + 1) * (platforms + 1) + 64;
}

}  // namespace

std::int32_t HintsCount(std::int32_t total, std::int32_t hintsTenths) {
    // Widened to 64 bits so that the product cannot overflow.
    const std::int64_t scaled = static_cast<std::int64_t>(total) * hintsTenths;
    std::int64_t count = scaled / 10;
    const std::int64_t remainder = scaled % 10;
    // Rounds half to even: 5 instructions at 5 tenths give 2.5 and so 2, while 7 give 3.5 and so
    // 4. The result is at least 1, even for a share of 0.
    if (remainder > 5 || (remainder == 5 && count % 2 == 1)) ++count;
    return static_cast<std::int32_t>(std::max<std::int64_t>(1, count));
}

std::vector<HintLocation> HintedPlatforms(const LevelDescription& levelDescription,
                                          std::int32_t hintsTenths) {
    std::map<Cell, const SimpleCubeDescriptor*> byCell;
    std::int32_t total = 0;
    for (const SimpleCubeDescriptor& cube : levelDescription.cu) {
        // With two platforms on one cell the first is kept, though both count towards the total.
        byCell.emplace(Cell{cube.p.x, cube.p.z}, &cube);
        if (cube.i != ToInt(CubeInstruction::None)) ++total;
    }
    std::vector<HintLocation> hinted;
    if (total == 0) return hinted;
    const std::size_t count = static_cast<std::size_t>(HintsCount(total, hintsTenths));

    IntVector3 position{};
    IntVector3 step{0, 0, 1};
    bool skip = false;
    std::vector<IntVector3> path;
    const auto move = [&](std::int32_t cells) {
        position = {position.x + step.x * cells, position.y + step.y * cells,
                    position.z + step.z * cells};
    };
    const std::size_t limit = WalkLimit(levelDescription.cu.size());
    // The limit stops a walk that circles without meeting new instructions; for 9 platforms it is
    // 16 * 100 + 64 = 1664 landings.
    for (std::size_t walked = 0; hinted.size() < count && walked < limit; ++walked) {
        path.push_back(position);
        // The origin is left without looking up a platform. `skip` does the same for a cell
        // reached by teleport or rewind, whose instruction must not act on arrival.
        if ((position.x == 0 && position.z == 0) || skip) {
            skip = false;
            move(1);
            continue;
        }
        const auto found = byCell.find(Cell{position.x, position.z});
        if (found == byCell.end()) break;
        const SimpleCubeDescriptor& cube = *found->second;
        if (cube.d != IntVector3{}) {
            position = cube.d;
            // Without this the partner would send the walk straight back.
            skip = true;
            continue;
        }
        if (cube.i < 0 || cube.i > ToInt(CubeInstruction::Rewind)) break;
        const auto instruction = static_cast<CubeInstruction>(cube.i);
        if (instruction == CubeInstruction::None) {
            move(1);
            continue;
        }
        // A platform crossed twice is hinted once and does not use up the count again.
        const bool known = std::any_of(hinted.begin(), hinted.end(), [&](const HintLocation& h) {
            return h.x == position.x && h.z == position.z;
        });
        if (!known) hinted.push_back({position.x, position.z, cube.i});
        switch (instruction) {
            case CubeInstruction::Up:
                step = {0, 0, 1};
                move(1);
                break;
            case CubeInstruction::Down:
                step = {0, 0, -1};
                move(1);
                break;
            case CubeInstruction::Right:
                step = {1, 0, 0};
                move(1);
                break;
            case CubeInstruction::Left:
                step = {-1, 0, 0};
                move(1);
                break;
            case CubeInstruction::Jump:
                move(2);
                break;
            case CubeInstruction::Rewind:
                // The path includes the rewind platform itself. With A, B, C and the rewind, three
                // entries go and the walk is back on A, which is popped because the next round
                // pushes it again. The heading stays as it is.
                if (path.size() < 4) return hinted;
                path.resize(path.size() - 3);
                position = path.back();
                path.pop_back();
                skip = true;
                break;
            case CubeInstruction::None:
                break;
        }
    }
    return hinted;
}

}  // namespace vexlo
