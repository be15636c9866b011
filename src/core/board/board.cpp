/*
 * Owns a level's platforms and keeps the plain pointers to them in step. The start platform, the
 * spare pool and the extra platforms are held by unique_ptr, while sceneCubes_, allCubes,
 * leavingCubes_, selectedCube and the teleport links merely point at them, so a platform must
 * leave all of these before it is freed. RecreateCubes destroys everything in the scene but the
 * start platform, takes new platforms through GetNewCube, and links teleporters in a second pass.
 */
#include "core/board/board.hpp"

#include <algorithm>
#include <set>
#include <tuple>

#include "core/board/teleports_colorizer.hpp"
#include "core/util/rounding.hpp"

namespace vexlo {

namespace {

// Stands in when no view is given, so view_ is never null and View() can dereference it unchecked.
// All boards without a view share this one object.
BoardView& NullView() {
    static BoardView view;
    return view;
}

LevelScreenHooks& NullLevelScreen() {
    static LevelScreenHooks levelScreen;
    return levelScreen;
}

Vector3 ToVector3(const IntVector3& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

}  // namespace

Board::Board(Scheduler& scheduler, BoardHooks hooks, Page page, bool colorBlindMode,
             std::size_t spareCubes)
    : scheduler_(scheduler),
      hooks_(hooks),
      view_(hooks.view != nullptr ? hooks.view : &NullView()),
      levelScreen_(hooks.levelScreen != nullptr ? hooks.levelScreen : &NullLevelScreen()),
      page_(page),
      colorBlindMode_(colorBlindMode) {
    if (colorBlindMode_) colors_.instructionHintColor = Color::Black();
    startCube_ = std::make_unique<Cube>(*this);
    startCube_->isStart = true;
    startCube_->look = CubeLook::Start;
    startCube_->instruction.InitializePicker();
    // The start platform must come first in both lists: RecreateCubes treats everything after slot
    // 0 of the scene as replaceable.
    sceneCubes_.push_back(startCube_.get());
    allCubes.push_back(startCube_.get());
    spareCubes_.reserve(spareCubes);
    for (std::size_t k = 0; k < spareCubes; ++k)
        spareCubes_.push_back(std::make_unique<Cube>(*this));
}

Board::~Board() {
    // The scheduler is only referenced and can outlive the board, so callbacks still waiting would
    // run on freed platforms. A retired platform owns its delayed destruction, so that is
    // cancelled here as well.
    for (Cube* cube : sceneCubes_) scheduler_.CancelOwner(cube);
    for (Cube* cube : leavingCubes_) scheduler_.CancelOwner(cube);
}

Color Board::TintColor(InstructionTint tint) const {
    switch (tint) {
        case InstructionTint::Hint:
            return colors_.instructionHintColor;
        case InstructionTint::Solution:
            return colors_.instructionSolutionColor;
        case InstructionTint::Normal:
            return colors_.instructionColor;
        case InstructionTint::Teleport:
        case InstructionTint::White:
            break;
    }
    return Color::White();
}

Cube& Board::GetNewCube() {
    Cube* cube = nullptr;
    // The index only grows, so each spare is handed out once in the board's life, and destroying
    // one does not return it to the pool. With 25 spares, the 26th call makes a new platform.
    if (availableSpareCubeIndex_ < spareCubes_.size()) {
        cube = spareCubes_[availableSpareCubeIndex_++].get();
    } else {
        madeCubes_.push_back(std::make_unique<Cube>(*this));
        cube = madeCubes_.back().get();
    }
    // Joins the scene only; the caller has to add the platform to allCubes, without which
    // GetCubeAtPosition cannot find it.
    sceneCubes_.push_back(cube);
    cube->instruction.InitializePicker();
    cube->SetBatterySavingMode(batterySavingMode_);
    return *cube;
}

void Board::SetOfferedInstructions(bool jump, bool rewind) {
    jumpOffered_ = jump;
    rewindOffered_ = rewind;
}

bool Board::Offers(CubeInstruction instruction) const {
    switch (instruction) {
        case CubeInstruction::Jump:
            return jumpOffered_;
        case CubeInstruction::Rewind:
            return rewindOffered_;
        default:
            return true;
    }
}

void Board::SetBatterySavingMode(bool on) {
    batterySavingMode_ = on;
    // Platforms already retired have left this list and keep the look they had.
    for (Cube* cube : sceneCubes_) cube->SetBatterySavingMode(on);
}

void Board::RetireCube(Cube& cube, float delay) {
    if (&cube == startCube_.get()) return;
    std::erase(sceneCubes_, &cube);
    std::erase(allCubes, &cube);
    if (selectedCube == &cube) selectedCube = nullptr;
    for (Cube* other : sceneCubes_) {
        if (other->instruction.teleportDestination == &cube) {
            other->instruction.teleportDestination = nullptr;
        }
    }
    // Must come before the After call below: the delayed destruction is registered under the same
    // owner and would be cancelled with the rest.
    scheduler_.CancelOwner(&cube);
    leavingCubes_.push_back(&cube);
    Cube* leaving = &cube;
    scheduler_.After(delay, [this, leaving] { DestroyCube(*leaving); }, leaving);
}

void Board::DestroyCube(Cube& cube) {
    if (&cube == startCube_.get()) return;
    // Serves both retired platforms and ones still in the scene; erasing from a list that does not
    // hold the platform changes nothing.
    std::erase(leavingCubes_, &cube);
    std::erase(sceneCubes_, &cube);
    std::erase(allCubes, &cube);
    if (selectedCube == &cube) selectedCube = nullptr;
    for (Cube* other : sceneCubes_) {
        if (other->instruction.teleportDestination == &cube) {
            other->instruction.teleportDestination = nullptr;
        }
    }
    scheduler_.CancelOwner(&cube);
    for (auto& spare : spareCubes_) {
        // The slot is emptied, not erased, so the later spares keep their places and
        // availableSpareCubeIndex_ stays right. `cube` dangles once its owner lets go, so after
        // this it is used only for its address.
        if (spare.get() == &cube) spare.reset();
    }
    std::erase_if(madeCubes_,
                  [&](const std::unique_ptr<Cube>& made) { return made.get() == &cube; });
}

BoardCounts Board::RecreateCubes(const LevelDescription& levelDescription,
                                 TeleportsColorizer* colorPool) {
    // A copy, because DestroyCube erases from sceneCubes_ while the loop runs. Retired platforms
    // are not in it, so their leaving animations go on.
    const std::vector<Cube*> previous(sceneCubes_.begin() + 1, sceneCubes_.end());
    for (Cube* cube : previous) DestroyCube(*cube);

    BoardCounts counts;
    allCubes.assign(1, startCube_.get());
    allCubes.reserve(levelDescription.cu.size() + 1);
    for (const SimpleCubeDescriptor& descriptor : levelDescription.cu) {
        Cube& cube = GetNewCube();
        cube.position = ToVector3(descriptor.p);
        cube.Initialize(false);
        // The end mark wins over the falling mark when a descriptor has both, and the end platform
        // enters no count.
        if (descriptor.e == 1) {
            cube.SetIsEnd(true);
        } else if (descriptor.f == 1) {
            cube.ToggleFalls();
            ++counts.fallingCubes;
        } else {
            ++counts.cubes;
        }
        allCubes.push_back(&cube);
    }

    const auto key = [](const IntVector3& v) { return std::tuple(v.x, v.y, v.z); };
    std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> handled;
    // A second pass, because a partner may come later in the description than the platform that
    // names it.
    for (std::size_t k = 0; k < levelDescription.cu.size(); ++k) {
        const SimpleCubeDescriptor& descriptor = levelDescription.cu[k];
        // A destination of (0, 0, 0) means no teleporter. Both ends may name each other: once the
        // platform at (1, 0, 0) is linked to (3, 0, 0), its cell is in `handled`, so the one at
        // (3, 0, 0) is skipped and the pair counts once.
        if (descriptor.d == IntVector3{} || handled.contains(key(descriptor.d))) continue;
        Cube* partner = GetCubeAtPosition(ToVector3(descriptor.d));
        // A partner cell with no platform comes only from a damaged description: no pair then.
        if (partner == nullptr) continue;
        // Slot 0 is the start platform, so descriptor k built the platform in slot k + 1.
        Cube& cube = *allCubes[k + 1];
        // The description holds colour channels in hundredths: 62 becomes 0.62.
        const Color color{descriptor.c.x / 100.0f, descriptor.c.y / 100.0f, descriptor.c.z / 100.0f,
                          1.0f};
        for (Cube* member : {&cube, partner}) {
            member->instruction.ShowTeleportSprite(false);
            member->instruction.SetTeleportColor(color);
        }
        cube.instruction.teleportDestination = partner;
        partner->instruction.teleportDestination = &cube;
        handled.insert(key(descriptor.p));
        ++counts.teleporters;
        if (colorPool != nullptr) colorPool->RemoveColor(color);
    }
    return counts;
}

Cube* Board::GetCubeAtPosition(const Vector3& position) const {
    // Rounding absorbs small float drift: (1.9999, 0, 3.0001) looks up cell (2, 0, 3). If two
    // platforms share a cell, the earlier in allCubes is returned, so the start platform comes
    // before others.
    const IntVector3 cell{RoundToInt(position.x), RoundToInt(position.y), RoundToInt(position.z)};
    for (Cube* cube : allCubes) {
        if (cube->Cell() == cell) return cube;
    }
    return nullptr;
}

}  // namespace vexlo
