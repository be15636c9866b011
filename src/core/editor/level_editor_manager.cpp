/*
 * Edits a level directly on its live cubes. A tap runs from ClickInLevel to the current tool's Tap
 * method, which changes cubes and counters and calls LevelWasModified if it did anything; the
 * state from before the tap then goes into the history and the new board to the solvability check,
 * whose answer Update collects later. Undo and Redo go through Restore, which reworks the live
 * cubes to match a stored state. The list of created cubes, the counters, the end mark and the
 * pending teleporter start describe one board and must change together.
 */
#include "core/editor/level_editor_manager.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "core/board/teleports_colorizer.hpp"
#include "core/util/rounding.hpp"

namespace vexlo {

namespace {

// Height is dropped and x and z are rounded, so a tap at x 1.3 and a platform at x 1 share a cell.
IntVector3 CellOf(const Vector3& position) {
    return {RoundToInt(position.x), 0, RoundToInt(position.z)};
}

Vector3 PositionOf(const IntVector3& cell) {
    return {static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.z)};
}

using CellKey = std::tuple<std::int32_t, std::int32_t>;

CellKey KeyOf(const IntVector3& cell) {
    return {cell.x, cell.z};
}

}  // namespace

LevelEditorManager::LevelEditorManager(LevelEditorSetup setup) : setup_(setup) {
    // The grid is centred on x 0, so one limit serves both sides: a width of 9 gives 4. In z it is
    // centred on gridZ: a depth of 5 at gridZ 1 allows -1 to 3.
    maxX = RoundToInt((setup_.gridWidth - 1) * 0.5);
    maxZ = RoundToInt((setup_.gridDepth - 1) * 0.5 + setup_.gridZ);
    minZ = RoundToInt(setup_.gridZ - (setup_.gridDepth - 1) * 0.5);
}

LevelEditorManager::~LevelEditorManager() {
    // The level manager may be gone by now; the game clock it ran on outlives both.
    if (scheduler_ != nullptr) scheduler_->CancelOwner(this);
}

void LevelEditorManager::Attach(LevelManager& levelManager,
                                std::function<void(bool levelEditMode)> onModeChanged) {
    levelManager_ = &levelManager;
    scheduler_ = &levelManager.GetBoard().GetScheduler();
    onModeChanged_ = std::move(onModeChanged);
}

void LevelEditorManager::Changed() {
    (setup_.listener != nullptr ? *setup_.listener : nullListener_).OnEditorChanged();
}

void LevelEditorManager::Start() {
    // The list is filled here only if SetCreatedCubes has not already done so.
    if (createdCubes.empty()) createdCubes.push_back(&GetBoard().StartCube());
    UpdateNumberTexts();
    if (onModeChanged_) onModeChanged_(levelEditMode);
    // A duration of 0 puts the grid at its hidden place at once, and SlideGrid then takes that as
    // its starting point.
    grid_ = {levelEditGridHiddenX, levelEditGridHiddenX, GetBoard().GetScheduler().Now(), 0};
    SlideGrid(0, levelEditGridTransitionDuration);
    RequestCheck();
    Changed();
}

void LevelEditorManager::Update() {
    if (setup_.solvabilityCheck == nullptr) return;
    if (const std::optional<SolvabilityAnswer> answer = setup_.solvabilityCheck->Poll()) {
        // An answer that arrives after the end platform went away is of a board no longer shown.
        if (solvability != Solvability::Checking) return;
        solvability = answer->solvability;
        solvableInstructions = answer->instructions;
        solvableFewest = answer->fewest;
        Changed();
    }
}

void LevelEditorManager::SetLevelElementsNumber(int cubes, int fallingCubes, int teleporters) {
    cubesNumber = cubes;
    fallingCubesNumber = fallingCubes;
    teleportersNumber = teleporters;
}

// Leaves the counters alone: SetLevelElementsNumber has to be given numbers that match these
// cubes, since later taps only add to or subtract from them.
void LevelEditorManager::SetCreatedCubes(std::span<Cube* const> allCubes) {
    createdCubes.assign(allCubes.begin(), allCubes.end());
    // A loaded level's end platform counts as set, so the end tool counts the old one when it
    // turns it to stone.
    endCubeSet = std::any_of(createdCubes.begin(), createdCubes.end(),
                             [](const Cube* cube) { return cube->isEnd; });
}

float LevelEditorManager::GridX(double now) const {
    // Also keeps the division below from dividing by zero.
    if (grid_.duration <= 0) return grid_.to;
    const double t = std::clamp((now - grid_.start) / grid_.duration, 0.0, 1.0);
    // The sine makes the grid start fast and slow down. Halfway through the time it is sin(π/4),
    // about 0.71, so a slide from 30 to 0 has already reached about 8.8.
    const double eased = std::sin(t * std::numbers::pi / 2);
    return static_cast<float>(grid_.from + (grid_.to - grid_.from) * eased);
}

void LevelEditorManager::SlideGrid(float to, double duration) {
    Scheduler& scheduler = GetBoard().GetScheduler();
    const double now = scheduler.Now();
    // GridX still reads the old slide here, so a slide begun in the middle of another goes on from
    // where the grid is instead of jumping.
    grid_ = {GridX(now), to, now, duration};
}

bool LevelEditorManager::IsInsideGrid(const IntVector3& cell) const {
    return std::abs(cell.x) <= maxX && cell.z <= maxZ && cell.z >= minZ;
}

void LevelEditorManager::ToggleMode() {
    if (!canToggleMode || levelManager_ == nullptr) return;
    // Locked until the slide ends; calls made in between do nothing.
    canToggleMode = false;
    levelEditMode = !levelEditMode;
    (setup_.listener != nullptr ? *setup_.listener : nullListener_)
        .PlayEditorSound(EditorSound::TitleEntrance);
    Scheduler& scheduler = GetBoard().GetScheduler();
    const float from = GridX(scheduler.Now());
    const float to = levelEditMode ? 0.0f : levelEditGridHiddenX;
    if (levelEditMode) {
        levelManager_->RetryLevel();
        levelManager_->HideOpenInstructionsCanvas();
    } else {
        // A start without a partner is no pair yet, so it is let go before the run.
        ClearTeleportStart();
        // The run must see every pair as it now is, not a removal still animating.
        for (Cube* cube : createdCubes) cube->instruction.FinishTeleportRemovalNow();
        levelManager_->InitializeAllLevelCubesArray(false);
    }
    // The time follows the distance left, 0.5 s for 30 units, so a grid that has only 15 units to
    // go takes 0.25 s.
    const double duration = std::fabs(to - from) * 0.5 / 30.0;
    SlideGrid(to, duration);
    // The callback uses `this`, so it is registered with this editor as owner; the destructor
    // cancels it by that owner.
    scheduler.After(duration, [this] { canToggleMode = true; }, this);
    if (onModeChanged_) onModeChanged_(levelEditMode);
    Changed();
}

void LevelEditorManager::SetCurrentTool(LevelEditorTool tool) {
    currentTool = tool;
    if (tool != LevelEditorTool::Teleport) ClearTeleportStart();
    Changed();
}

// Touches neither the counters nor the history, because a pending start has not been counted as a
// teleporter.
void LevelEditorManager::ClearTeleportStart() {
    if (teleportStart == nullptr) return;
    teleportStart->instruction.RemoveTeleportDestination(true);
    teleportStart = nullptr;
}

Cube* LevelEditorManager::GetCubeAtPosition(const Vector3& position) const {
    const IntVector3 cell = CellOf(position);
    // RemoveCube takes a cube off this list before its outro plays, so a cell whose platform is
    // still disappearing counts as empty.
    for (Cube* cube : createdCubes) {
        if (CellOf(cube->position) == cell) return cube;
    }
    return nullptr;
}

// Snapshot and Restore follow teleportDestination after this test without checking it for null, so
// a pair member must have its partner set.
bool LevelEditorManager::IsPairMember(const Cube& cube) {
    return cube.instruction.IsTeleport() && !cube.instruction.IsTeleportBeingRemoved();
}

void LevelEditorManager::ClickInLevel(const Vector3& position) {
    if (levelManager_ == nullptr) return;
    const IntVector3 cell = CellOf(position);
    // Cell 0 0 belongs to the start platform and cannot be edited. Such a tap, like one off the
    // grid, refreshes the numbers and makes no undo step.
    if (!IsInsideGrid(cell) || (cell.x == 0 && cell.z == 0)) {
        UpdateNumberTexts();
        return;
    }
    // Taken before the tool runs because the tools change cubes in place. If the tap is refused,
    // modified_ stays false and this state is thrown away.
    EditorState before = Snapshot();
    modified_ = false;
    Cube* p = GetCubeAtPosition(position);
    switch (currentTool) {
        case LevelEditorTool::DefaultCube: TapDefaultCube(cell, p); break;
        case LevelEditorTool::FallingCube: TapFallingCube(cell, p); break;
        case LevelEditorTool::Teleport: TapTeleport(p); break;
        case LevelEditorTool::EndCube: TapEndCube(cell, p); break;
        case LevelEditorTool::Delete: TapDelete(p); break;
    }
    UpdateNumberTexts();
    if (modified_) {
        history_.Push(std::move(before));
        AfterChange();
    }
    Changed();
}

void LevelEditorManager::TapDefaultCube(const IntVector3& cell, Cube* p) {
    // Each path that succeeds adds one stone platform, so the limit can be tested before looking
    // at what is in the cell.
    if (cubesNumber >= MAX_CUBES) return;
    if (p == nullptr) {
        NewCube(cell);
    } else if (p->isEnd) {
        // The end platform is in neither counter, so turning it to stone takes nothing away and
        // only adds one below.
        p->Initialize(true);
        endCubeSet = false;
    } else if (p->falls) {
        p->ToggleFalls();
        --fallingCubesNumber;
    } else {
        return;
    }
    ++cubesNumber;
    LevelWasModified();
}

void LevelEditorManager::TapFallingCube(const IntVector3& cell, Cube* p) {
    if (fallingCubesNumber >= MAX_FALLING_CUBES) return;
    if (p == nullptr) {
        NewCube(cell).ToggleFalls();
    } else if (p->falls) {
        return;
    } else if (p->isEnd) {
        p->Initialize(true);
        p->ToggleFalls();
        endCubeSet = false;
    } else {
        // Stone turns to wood by moving from one counter to the other: 5 stone and 2 wooden become
        // 4 and 3.
        --cubesNumber;
        p->ToggleFalls();
    }
    ++fallingCubesNumber;
    LevelWasModified();
}

// The first tap marks a start, a tap on another platform closes the pair, and a second tap on the
// start cancels it. Empty cells and the end platform are ignored.
void LevelEditorManager::TapTeleport(Cube* p) {
    if (p == nullptr || p->isEnd) return;
    if (teleportStart == nullptr) {
        // Starting on a member of an existing pair breaks that pair. This counts as a change of
        // its own, with its own undo step, and it lowers the counter before the limit is tested,
        // so a pair can be rerouted even when all teleporters are in use.
        if (IsPairMember(*p) && DeleteTeleporter(*p, false, true)) LevelWasModified();
        if (teleportersNumber < MAX_TELEPORTERS) {
            // The platform may still be losing the sprite of a pair broken earlier; that removal
            // is ended before the new sprite goes on.
            p->instruction.FinishTeleportRemovalNow();
            p->instruction.ShowTeleportSprite(true);
            teleportStart = p;
        }
        return;
    }
    if (p == teleportStart) {
        ClearTeleportStart();
        return;
    }
    if (teleportersNumber >= MAX_TELEPORTERS) return;
    // The old pair goes first so that its colour is handed back before a new one is asked for. No
    // separate LevelWasModified is needed, as the new pair reports the change for both.
    if (IsPairMember(*p)) DeleteTeleporter(*p, false, true);
    p->instruction.FinishTeleportRemovalNow();
    const Color color = setup_.teleportsColorizer != nullptr
                            ? setup_.teleportsColorizer->GetAvailableColor()
                            : Color::White();
    p->instruction.ShowTeleportSprite(true);
    Cube* start = teleportStart;
    // Linked in both directions, because deleting and snapshots may begin at either member.
    start->instruction.teleportDestination = p;
    p->instruction.teleportDestination = start;
    start->instruction.SetTeleportColor(color);
    p->instruction.SetTeleportColor(color);
    teleportStart = nullptr;
    ++teleportersNumber;
    LevelWasModified();
}

// The end platform is in neither counter, and an earlier end turns to stone when a new one is set.
// With an end already set, a new end on an empty cell therefore adds one stone platform and needs
// room for it.
void LevelEditorManager::TapEndCube(const IntVector3& cell, Cube* p) {
    if (p == nullptr) {
        if (endCubeSet && cubesNumber >= MAX_CUBES) return;
        if (endCubeSet) ++cubesNumber;
        NewCube(cell).SetIsEnd(true);
    } else {
        if (p->isEnd) return;
        // Stone chosen while an end exists needs no arithmetic: it leaves the stone count and the
        // old end joins it. Wood does: 7 stone and 2 wooden become 8 and 1. The limit is tested
        // before anything changes, so a refused tap leaves no trace.
        if (!endCubeSet) {
            --(p->falls ? fallingCubesNumber : cubesNumber);
        } else if (p->falls) {
            if (cubesNumber >= MAX_CUBES) return;
            ++cubesNumber;
            --fallingCubesNumber;
        }
        // Whatever the platform carried goes before it becomes the end, a pair through
        // DeleteTeleporter so that the partner is released too.
        if (IsPairMember(*p)) {
            DeleteTeleporter(*p, true, true);
        } else {
            RemoveInstruction(*p, true);
        }
        // Comes after the counting above, which still has to see whether the platform was wooden.
        if (p->falls) p->ToggleFalls();
        p->SetIsEnd(true);
    }
    endCubeSet = true;
    LevelWasModified();
}

void LevelEditorManager::TapDelete(Cube* p) {
    if (p == nullptr) return;
    // On a pair member the first tap takes away only the teleporter and the platform stays; the
    // next tap deletes the platform, even if the sprite is still fading.
    if (IsPairMember(*p)) {
        if (DeleteTeleporter(*p, true, true)) LevelWasModified();
        return;
    }
    if (p->isEnd) {
        endCubeSet = false;
    } else {
        --(p->falls ? fallingCubesNumber : cubesNumber);
    }
    RemoveCube(*p, true);
    LevelWasModified();
}

// Adds the cube to the list but counts nothing: the tap methods do their own counting, and Restore
// overwrites the counters at its end.
Cube& LevelEditorManager::NewCube(const IntVector3& cell) {
    Cube& cube = levelManager_->GetNewCube();
    cube.position = PositionOf(cell);
    cube.Initialize(true);
    createdCubes.push_back(&cube);
    cube.DoIntro(Cube::rotationDuration * 0.25f, 0);
    return cube;
}

void LevelEditorManager::RemoveCube(Cube& cube, bool playSound) {
    // Off the list at once, though the cube stays on view for its outro, so the cell can be built
    // on again straight away. The counters are left to the caller.
    std::erase(createdCubes, &cube);
    // Otherwise the pending start would go on pointing at a retired cube.
    if (teleportStart == &cube) teleportStart = nullptr;
    RemoveInstruction(cube, playSound);
    GetBoard().View().DoOutro(cube, DELETE_DURATION);
    GetBoard().RetireCube(cube, DELETE_DURATION);
}

// Takes either member. A removal already under way gives false, so a pair returns its colour and
// lowers the counter once. The members share one colour, which is why only this one's is handed
// back.
bool LevelEditorManager::DeleteTeleporter(Cube& member, bool tweenStart, bool tweenDest) {
    if (member.instruction.IsTeleportBeingRemoved()) return false;
    // Partner and colour are read while the link still stands, before either end is let go.
    Cube* partner = member.instruction.teleportDestination;
    if (setup_.teleportsColorizer != nullptr) {
        setup_.teleportsColorizer->RestoreColor(member.instruction.GetTeleportColor());
    }
    if (partner != nullptr) partner->instruction.RemoveTeleportDestination(tweenDest);
    member.instruction.RemoveTeleportDestination(tweenStart);
    --teleportersNumber;
    return true;
}

// Teleports are passed over because they need DeleteTeleporter, which also looks after the
// partner, the colour and the counter.
void LevelEditorManager::RemoveInstruction(Cube& cube, bool playSound) {
    // Hinted and solution instructions go too: the edited level has lost its solution.
    if (cube.instruction.IsTeleport() || cube.instruction.instruction == CubeInstruction::None) {
        return;
    }
    cube.instruction.SetInstruction(CubeInstruction::None, playSound, false, false, false);
}

// Restore calls this as well, yet that adds no undo step: only ClickInLevel acts on modified_, and
// it resets the flag before each tap.
void LevelEditorManager::LevelWasModified() {
    modified_ = true;
    if (levelManager_ != nullptr) {
        levelManager_->levelCreatedByPlayerHasASolution = false;
        levelManager_->levelCreatedByPlayerWasModified = true;
    }
    LevelEditorListener& listener = setup_.listener != nullptr ? *setup_.listener : nullListener_;
    listener.LevelLostItsSolution();
    listener.PlayEditorSound(EditorSound::LevelCreation);
}

// The listener is given what is left to place: with 4 stone platforms down it gets MAX_CUBES - 4.
void LevelEditorManager::UpdateNumberTexts() {
    LevelEditorListener& listener = setup_.listener != nullptr ? *setup_.listener : nullListener_;
    listener.UpdateTeleportersNumberText(MAX_TELEPORTERS - teleportersNumber);
    listener.UpdateCubesNumberText(MAX_CUBES - cubesNumber);
    listener.UpdateFallingCubesNumberText(MAX_FALLING_CUBES - fallingCubesNumber);
}

void LevelEditorManager::AfterChange() {
    // The level manager's board follows the editor's, so taps, captures and probes agree.
    levelManager_->InitializeAllLevelCubesArray(false);
    RequestCheck();
}

void LevelEditorManager::RequestCheck() {
    if (setup_.solvabilityCheck == nullptr) return;
    // Without an end there is nothing to search, and leaving Checking also makes Update ignore an
    // answer still on its way.
    if (!endCubeSet) {
        solvability = Solvability::None;
        solvableInstructions = 0;
        solvableFewest = true;
        return;
    }
    // The previous result is cleared before the request, so it is not shown for the changed board.
    solvability = Solvability::Checking;
    solvableInstructions = 0;
    solvableFewest = true;
    setup_.solvabilityCheck->Request(BoardOf(Snapshot()));
}

// Holds cells instead of Cube pointers, so a state in the history stays usable after its cubes
// have been retired and others made in their place.
EditorState LevelEditorManager::Snapshot() const {
    EditorState state;
    for (const Cube* cube : createdCubes) {
        if (cube->isStart) continue;
        EditorPlatform platform;
        platform.cell = CellOf(cube->position);
        platform.falls = cube->falls;
        platform.isEnd = cube->isEnd;
        platform.instruction = cube->instruction.instruction;
        if (IsPairMember(*cube)) {
            platform.partner = CellOf(cube->instruction.teleportDestination->position);
            platform.teleportColor = cube->instruction.GetTeleportColor();
        }
        state.platforms.push_back(platform);
    }
    if (setup_.teleportsColorizer != nullptr) {
        state.freeColors = setup_.teleportsColorizer->ColorsList();
    }
    state.cubesNumber = cubesNumber;
    state.fallingCubesNumber = fallingCubesNumber;
    state.teleportersNumber = teleportersNumber;
    state.endCubeSet = endCubeSet;
    if (teleportStart != nullptr) state.teleportStart = CellOf(teleportStart->position);
    return state;
}

bool LevelEditorManager::Undo() {
    if (levelManager_ == nullptr || !levelEditMode) return false;
    // The present state is handed over for the opposite list; when there is nothing to undo,
    // neither the board nor the history changes.
    std::optional<EditorState> previous = history_.Undo(Snapshot());
    if (!previous) return false;
    Restore(*previous);
    return true;
}

bool LevelEditorManager::Redo() {
    if (levelManager_ == nullptr || !levelEditMode) return false;
    std::optional<EditorState> next = history_.Redo(Snapshot());
    if (!next) return false;
    Restore(*next);
    return true;
}

// Works in passes: drop what the state lacks, fit or make each platform, set the end, link the
// pairs, then take over the numbers. Cubes that are already in the right cell are reused, so they
// do not play their intro again.
void LevelEditorManager::Restore(const EditorState& state) {
    // Once running removals are finished, the teleport tests below see only pairs that really
    // stand.
    for (Cube* cube : createdCubes) cube->instruction.FinishTeleportRemovalNow();
    std::map<CellKey, const EditorPlatform*> wanted;
    for (const EditorPlatform& platform : state.platforms) wanted[KeyOf(platform.cell)] = &platform;

    // Platforms the state does not hold leave; the pairs and the pending start that it does not
    // hold as they are let go.
    const std::vector<Cube*> current = createdCubes;
    // Walks a copy because RemoveCube erases from createdCubes.
    for (Cube* cube : current) {
        if (cube->isStart) continue;
        const IntVector3 cell = CellOf(cube->position);
        const auto found = wanted.find(KeyOf(cell));
        if (found == wanted.end()) {
            RemoveCube(*cube, false);
            continue;
        }
        const EditorPlatform& platform = *found->second;
        // A pair stays only if both partner cell and colour match; one that differs in colour
        // alone is taken down and linked afresh.
        const bool keptPair = IsPairMember(*cube) && platform.partner &&
                              *platform.partner == CellOf(cube->instruction.teleportDestination->position) &&
                              platform.teleportColor == cube->instruction.GetTeleportColor();
        const bool keptStart = cube == teleportStart && state.teleportStart == cell;
        if ((cube->instruction.IsTeleport() && !keptPair) || (cube == teleportStart && !keptStart)) {
            // DeleteTeleporter is not used here, since the counter and the free colours are
            // replaced as a whole further down.
            cube->instruction.RemoveTeleportDestination(false);
        }
    }
    // Remembered so that a start which stays pending does not get its sprite shown a second time.
    Cube* oldStart = teleportStart;
    teleportStart = nullptr;

    // The state leaves the start platform out, so it is put back at the head.
    std::vector<Cube*> rebuilt{&GetBoard().StartCube()};
    std::map<CellKey, Cube*> byCell;
    for (Cube* cube : createdCubes) byCell[KeyOf(CellOf(cube->position))] = cube;
    Cube* end = nullptr;
    for (const EditorPlatform& platform : state.platforms) {
        const auto found = byCell.find(KeyOf(platform.cell));
        const bool made = found == byCell.end();
        Cube& cube = made ? NewCube(platform.cell) : *found->second;
        if (made) std::erase(createdCubes, &cube);
        if (!platform.isEnd && cube.isEnd) cube.SetIsEnd(false);
        if (cube.falls != platform.falls) cube.ToggleFalls();
        if (platform.isEnd) {
            end = &cube;
            RemoveInstruction(cube, false);
        } else if (made && platform.instruction != CubeInstruction::None && !platform.partner) {
            // Only a platform made anew is given its stored instruction; one that stayed keeps its
            // own. Teleporters wait for the pass that links them.
            cube.instruction.SetInstruction(platform.instruction, false, false, false, false);
        }
        rebuilt.push_back(&cube);
        byCell[KeyOf(platform.cell)] = &cube;
    }
    // Set after the loop, when the other platforms have lost the end mark, so the list does not
    // hold two ends at a time.
    if (end != nullptr && !end->isEnd) end->SetIsEnd(true);

    // Linking waits until each platform of the state has its cube. A pair comes up twice, once for
    // each member; the second time the destination is already set and it is skipped.
    for (const EditorPlatform& platform : state.platforms) {
        if (!platform.partner) continue;
        Cube* cube = byCell[KeyOf(platform.cell)];
        Cube* partner = byCell[KeyOf(*platform.partner)];
        // Looking up a cell without a platform gives null, and such a pair is left out.
        if (cube == nullptr || partner == nullptr || cube->instruction.teleportDestination == partner) {
            continue;
        }
        for (Cube* member : {cube, partner}) {
            member->instruction.ShowTeleportSprite(false);
            member->instruction.SetTeleportColor(platform.teleportColor);
        }
        cube->instruction.teleportDestination = partner;
        partner->instruction.teleportDestination = cube;
    }
    if (state.teleportStart) {
        teleportStart = byCell[KeyOf(*state.teleportStart)];
        if (teleportStart != nullptr && teleportStart != oldStart) {
            teleportStart->instruction.ShowTeleportSprite(true);
        }
        // A pending start belongs to the teleporter tool; any other tool would cancel it.
        currentTool = LevelEditorTool::Teleport;
    }

    // Takes over the state's order, so a later snapshot lists the platforms the same way.
    createdCubes = std::move(rebuilt);
    if (setup_.teleportsColorizer != nullptr) setup_.teleportsColorizer->SetColorsList(state.freeColors);
    // Copied, not counted again: the steps above changed platforms without keeping the counters
    // up.
    cubesNumber = state.cubesNumber;
    fallingCubesNumber = state.fallingCubesNumber;
    teleportersNumber = state.teleportersNumber;
    endCubeSet = state.endCubeSet;
    // Going back to an earlier state costs the level its solution too, just as an edit does.
    LevelWasModified();
    UpdateNumberTexts();
    // Must follow the new list and end mark, because the check's board is built from a snapshot of
    // them.
    AfterChange();
    Changed();
}

}  // namespace vexlo
