// The board as the run sees it: each platform's cell, kind, partner and instruction, indexed in
// board order (slot 0 the start platform), with a constant-time lookup by cell. It is built once
// per run, from the live board or from a description; a solver may change instructions on it.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/board/cube_marks.hpp"
#include "core/browse/page.hpp"
#include "core/level/cube_instruction.hpp"
#include "core/level/level_description.hpp"
#include "core/util/result.hpp"

namespace vexlo {

class Cube;

class RunBoard final {
  public:
    static constexpr std::uint32_t NO_CUBE = 0xFFFFFFFFu;

    struct Platform {
        std::int32_t x = 0;
        std::int32_t z = 0;
        std::uint32_t partner = NO_CUBE;  // a teleporter's partner
        CubeInstruction instruction = CubeInstruction::None;
        bool isStart = false;
        bool isEnd = false;
        bool falls = false;
        bool recordsSteps = false;  // landings mark it (see Cube::RecordsSteps)
        bool takesInstruction = false;  // see Cube::CanHoldInstruction

        bool IsTeleport() const { return partner != NO_CUBE; }
    };

    RunBoard() = default;

    // The live board in its order. Instruction values outside the known ones count as None.
    static RunBoard FromCubes(std::span<Cube* const> cubes, Page page, double speed);
    // The board a level manager builds from the description, with no instruction placed.
    static RunBoard FromDescription(const LevelDescription& levelDescription, double speed,
                                    Page page = Page::StandardLevels);

    // The first platform standing on the cell, or NO_CUBE. Inline: a run looks up every landing.
    std::uint32_t IndexAt(std::int32_t x, std::int32_t z) const {
        if (grid_.empty()) return IndexInSorted(x, z);
        const std::int64_t dx = static_cast<std::int64_t>(x) - minX_;
        const std::int64_t dz = static_cast<std::int64_t>(z) - minZ_;
        if (dx < 0 || dz < 0 || dx >= width_ || dz >= depth_) return NO_CUBE;
        return grid_[static_cast<std::size_t>(dz * width_ + dx)];
    }
    std::uint32_t Size() const { return static_cast<std::uint32_t>(platforms_.size()); }
    const Platform& operator[](std::uint32_t index) const { return platforms_[index]; }
    std::span<const Platform> Platforms() const { return platforms_; }

    // The platforms a player may put an instruction on: neither start, end nor teleporter.
    bool AcceptsInstruction(std::uint32_t index) const {
        return index < platforms_.size() && platforms_[index].takesInstruction;
    }
    void SetInstruction(std::uint32_t index, CubeInstruction instruction) {
        if (index >= platforms_.size()) return;
        platforms_[index].instruction = ToCubeInstruction(ToInt(instruction));
    }
    // The same for a cell given from outside: fails when no platform there takes an instruction.
    Result<Done> PlaceInstruction(std::int32_t x, std::int32_t z, CubeInstruction instruction);

    // Cells per second.
    double Speed() const { return speed_; }
    // The platforms that a cleared run must have marked: all but the start and end platforms.
    const CubeMarks& Required() const { return required_; }

  private:
    void BuildLookup(const std::vector<char>& onGround);
    std::uint32_t IndexInSorted(std::int32_t x, std::int32_t z) const;

    std::vector<Platform> platforms_;
    double speed_ = 0;
    CubeMarks required_;

    // Dense grid over the platforms' bounding box when it is small, else a sorted list.
    std::int64_t minX_ = 0;
    std::int64_t minZ_ = 0;
    std::int64_t width_ = 0;
    std::int64_t depth_ = 0;
    std::vector<std::uint32_t> grid_;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> sorted_;
};

}  // namespace vexlo
