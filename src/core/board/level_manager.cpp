/*
 * Builds a level's board from its description, or adopts the platforms already in the scene, then
 * turns taps, runs and reveals into calls on the board, its view, the level screen and the
 * records. Start comes first, because it fills board_.allCubes, which the later steps loop over or
 * search. StartLevel hands the run to playerMove_, which reports back through the RunHost
 * overrides ArrivedAtLevelEnd and RunEnded; RetryLevel makes a new run possible. CubesWave leaves
 * its centre and reach in members, and the solution and hint reveals time their platforms from
 * them.
 */
#include "core/board/level_manager.hpp"

#include <algorithm>
#include <cmath>

#include "core/board/level_hints.hpp"
#include "core/board/teleports_colorizer.hpp"
#include "core/browse/game_manager.hpp"
#include "core/platform/logs.hpp"
#include "core/util/rounding.hpp"

namespace vexlo {

namespace {

// Lily positions are stored in a description as whole hundredths of a cell: {-200, 0, -100}
// becomes {-2, 0, -1}.
Vector3 Unscaled(const IntVector3& v) {
    return {v.x / 100.0f, v.y / 100.0f, v.z / 100.0f};
}

// Counts steps along x and z and ignores height, so from (0, 0) to (2, -3) is 5. Every wave delay
// is a ratio of two such distances.
float GroundDistance(const Vector3& a, const Vector3& b) {
    return std::fabs(a.x - b.x) + std::fabs(a.z - b.z);
}

// Runs inside the constructor's initializer list. It may fill `own` only because ownScheduler_ is
// declared before board_ and so already exists; the same order destroys the clock after the board
// that refers to it.
Scheduler& SchedulerOf(const LevelManagerSetup& setup, std::unique_ptr<Scheduler>& own) {
    if (setup.scheduler != nullptr) return *setup.scheduler;
    own = std::make_unique<Scheduler>();
    return *own;
}

}  // namespace

// The initializers read setup_, not `setup`, which has been moved from by then. No platform is
// built here; that waits for Start.
LevelManager::LevelManager(LevelManagerSetup setup)
    : setup_(std::move(setup)),
      board_(SchedulerOf(setup_, ownScheduler_),
             BoardHooks{setup_.boardView, setup_.levelScreen, setup_.tutorial,
                        setup_.teleportsColorizer, setup_.gates},
             setup_.page, setup_.colorBlindMode, setup_.spareCubes),
      playerMove_(board_, setup_.runView, this) {
    const bool everything = setup_.page == Page::CreatedLevels;
    board_.SetOfferedInstructions(everything, everything);
    // The callback writes the page number and the compressed description straight into the two
    // members and returns the hash code. On other pages the hash code stays 0, which
    // ArrivedAtLevelEnd takes as no next level.
    if (setup_.page == Page::StandardLevels && setup_.getNextLevelHashCode) {
        nextLevelHashCode =
            setup_.getNextLevelHashCode(nextLevelPageNumber, nextLevelDescriptionCompressed);
    }
}

LevelManager::~LevelManager() {
    // Done in the destructor's body, while board_ and the clock it refers to still exist.
    board_.GetScheduler().CancelOwner(this);
}

void LevelManager::Update(double dt) {
    // The own clock moves before the run, so bookings that fall due in this frame are carried out
    // before the player moves.
    if (ownScheduler_ != nullptr) ownScheduler_->Advance(dt);
    playerMove_.Update(dt);
}

// When a game manager is given its description wins, even a null one; setup_.levelDescription is
// then not consulted. The pointer is borrowed, so fetch it again after anything that may replace
// the level.
const LevelDescription* LevelManager::CurrentLevelDescription() const {
    if (setup_.gameManager != nullptr) return setup_.gameManager->currentLevelDescription.get();
    return setup_.levelDescription.get();
}

void LevelManager::Start() {
    InitializeAllLevelCubesArray(true);
    if (setup_.batterySavingMode) SetCubesBatterySavingMode(true);
}

// With `fromLevelLoad` and a description that has platforms, the board is rebuilt and the player's
// stored instructions are laid over it. In the other cases the platforms standing in the scene are
// collected as they are. Either way the coordinate range is measured again at the end.
void LevelManager::InitializeAllLevelCubesArray(bool fromLevelLoad) {
    const LevelDescription* description = CurrentLevelDescription();
    if (description != nullptr && fromLevelLoad && !description->cu.empty()) {
        RecreateLevelFromDescription(*description);
        // Has to follow the rebuild, since it looks up the new platforms by position.
        LoadPlayerSolutionIfAny();
    } else {
        if (fromLevelLoad && setup_.editor != nullptr && setup_.page == Page::CreatedLevels) {
            if (description == nullptr) {
                levelAuthor = setup_.authorName.empty() ? NEW_LEVEL_AUTHOR : setup_.authorName;
                levelTitle = NEW_LEVEL_TITLE;
                // A new level's lilies float beside the start, clear of the cells to build on.
                waterLilyLarge = NEW_LEVEL_LARGE_LILY;
                waterLilyLittle = NEW_LEVEL_LITTLE_LILY;
                board_.View().OnWaterLiliesMoved(waterLilyLarge, waterLilyLittle);
            } else {
                // A description without platforms still supplies the title and author; the lilies
                // are left where they are.
                levelAuthor = description->a;
                levelTitle = description->t;
            }
            board_.LevelScreen().UpdateLevelTitleAndAuthor(levelTitle, levelAuthor);
        }
        board_.allCubes = board_.SceneCubes();
    }

    // The range of x + z over the board, which GetCubeIntro passes on. Platforms at (0, 0), (2, 1)
    // and (-1, 0) give 0, 3 and -1, so the range is -1 to 3. The first platform seeds both ends;
    // starting from 0 would give a wrong minimum on a board lying wholly between 4 and 6. An empty
    // board leaves both at 0.
    minCoordinate = maxCoordinate = 0;
    bool first = true;
    for (const Cube* cube : board_.allCubes) {
        const float diagonal = cube->position.x + cube->position.z;
        minCoordinate = first ? diagonal : std::min(minCoordinate, diagonal);
        maxCoordinate = first ? diagonal : std::max(maxCoordinate, diagonal);
        first = false;
    }
}

// Overwrites title, author, flags, platforms and lilies, but leaves minCoordinate and
// maxCoordinate alone; InitializeAllLevelCubesArray updates those after this call.
void LevelManager::RecreateLevelFromDescription(const LevelDescription& levelDescription) {
    jumpAvailable = levelDescription.j == 1;
    rewindAvailable = levelDescription.r == 1;
    levelTitle = levelDescription.t;
    levelAuthor = levelDescription.a;
    levelCreatedByPlayerHasASolution = levelDescription.i == 1;
    const bool everything = setup_.page == Page::CreatedLevels;
    // The created-levels page offers Jump and Rewind whatever the description says, while
    // jumpAvailable and rewindAvailable keep the description's own values.
    board_.SetOfferedInstructions(jumpAvailable || everything, rewindAvailable || everything);
    if (setup_.page != Page::MainMenu) {
        board_.LevelScreen().UpdateLevelTitleAndAuthor(levelTitle, levelAuthor);
    }

    const bool createdLevels = setup_.page == Page::CreatedLevels;
    const BoardCounts counts =
        board_.RecreateCubes(levelDescription, createdLevels ? setup_.teleportsColorizer : nullptr);
    if (createdLevels && setup_.editor != nullptr) {
        setup_.editor->SetLevelElementsNumber(counts.cubes, counts.fallingCubes,
                                              counts.teleporters);
        // The editor receives a span over board_.allCubes, not a copy, so it must not keep it past
        // a change of that vector.
        setup_.editor->SetCreatedCubes(board_.allCubes);
    }

    waterLilyLarge = Unscaled(levelDescription.l);
    waterLilyLittle = Unscaled(levelDescription.s);
    board_.View().OnWaterLiliesMoved(waterLilyLarge, waterLilyLittle);
}

// Platforms without an instruction are listed too, with None.
std::vector<PlayerSolutionSaver::BoardCube> LevelManager::BoardCubes() const {
    std::vector<PlayerSolutionSaver::BoardCube> cubes;
    cubes.reserve(board_.allCubes.size());
    for (const Cube* cube : board_.allCubes) {
        cubes.push_back({cube->position, cube->instruction.instruction});
    }
    return cubes;
}

// Leaves the board as built when there is no store or no stored solution. Entries that cannot be
// applied are skipped one by one, so the rest still load.
void LevelManager::LoadPlayerSolutionIfAny() {
    if (setup_.playerSolutions == nullptr) return;
    const PlayerSolutionSaver::PlayerSolution* solution =
        setup_.playerSolutions->GetCurrentLevelPlayerSolution();
    if (solution == nullptr) return;
    for (const auto& location : solution->i) {
        Cube* cube = GetCubeAtPosition(
            {static_cast<float>(location.x), 0.0f, static_cast<float>(location.z)});
        const CubeInstruction instruction = ToCubeInstruction(location.i);
        // Only platforms that take instructions: a stored entry elsewhere comes from a damaged
        // file.
        if (cube == nullptr || !cube->CanSetInstruction() || instruction == CubeInstruction::None) {
            continue;
        }
        // Placed silently and marked neither as hint nor as solution. This is the only call here
        // that passes true for the last flag.
        cube->instruction.SetInstruction(instruction, false, false, false, true);
    }
}

Cube* LevelManager::GetCubeAtPosition(const Vector3& position) const {
    return board_.GetCubeAtPosition(position);
}

// In edit mode the tap belongs to the editor. Otherwise a tap beside the usable platforms closes
// the open canvas, a tap on the selected platform changes nothing, and a tap on another one moves
// the selection there or places Jump.
void LevelManager::ClickInLevel(const Vector3& position, float timeToClick) {
    if (setup_.editor != nullptr && setup_.editor->IsInEditMode()) {
        setup_.editor->ClickInLevel(position);
    } else {
        Cube* cube = GetCubeAtPosition(position);
        if (cube == nullptr || !cube->CanSetInstruction()) {
            if (board_.selectedCube != nullptr) {
                board_.View().PlaySound(BoardSound::Button, 0);
                HideOpenInstructionsCanvas();
            }
        } else if (cube != board_.selectedCube) {
            // Must run before selectedCube is changed, because it closes the canvas of whichever
            // platform is selected at that moment.
            HideOpenInstructionsCanvas();
            // A press of exactly 0.4 s still opens the canvas, and so does a longer one on a level
            // without Jump.
            if (timeToClick > JUMP_PRESS_TIME && jumpAvailable) {
                cube->instruction.SetJumpInstruction();
            } else {
                cube->instruction.ShowInstructionsCanvas();
                board_.selectedCube = cube;
            }
        }
    }
    // The tutorial hears of every tap, also in edit mode and on empty cells, as whole cell
    // coordinates: x 1.8 and z -0.9 are reported as 2 and -1.
    if (GameEventSink* tutorial = board_.Tutorial()) {
        const float parameters[] = {static_cast<float>(RoundToInt(position.x)),
                                    static_cast<float>(RoundToInt(position.z))};
        tutorial->OnGameEvent(GameEvent::ClickOnCube, parameters);
    }
}

void LevelManager::HideOpenInstructionsCanvas() {
    if (board_.selectedCube != nullptr) board_.selectedCube->instruction.HideInstructionsCanvas();
}

// A second call during or after a run does nothing until RetryLevel clears levelStarted.
void LevelManager::StartLevel() {
    if (levelStarted) return;
    playerMove_.StartRun(RunSpeed());
    levelStarted = true;
    HideOpenInstructionsCanvas();
}

void LevelManager::RetryLevel() {
    playerMove_.Reset();
    for (Cube* cube : board_.allCubes) cube->Reset();
    levelStarted = false;
}

void LevelManager::ClearInstructions() {
    for (Cube* cube : board_.allCubes) cube->instruction.RemoveInstruction(false);
}

// Sets each platform's present instruction again with the solution flag off, so the instructions
// stay and only their marking changes.
void LevelManager::LevelLostItsSolution() {
    for (Cube* cube : board_.allCubes) {
        cube->instruction.SetInstruction(cube->instruction.instruction, false, false, false, false);
    }
}

// Missed platforms end the attempt with feedback only: nothing is recorded. Otherwise the success
// is shown first and recorded afterwards, so a level manager without records still plays the whole
// ending.
void LevelManager::ArrivedAtLevelEnd(PlayerMove& playerMove) {
    if (playerMove.Outcome() == RunOutcome::PlatformsMissed) {
        playerMove.OnYourBack();
        for (Cube* cube : playerMove.MissedCubes()) board_.View().PulseMissedCube(*cube);
        board_.LevelScreen().SomeCubesMissed();
        return;
    }
    playerMove.Salto();
    CubesWave(playerMove.CurrentHorizontalPosition(), true);
    board_.View().PlaySound(BoardSound::Success, 0);
    board_.View().PlaySound(BoardSound::Tobble, 0);

    const Page page = setup_.page;
    if (page == Page::CreatedLevels) {
        // Set before SaveCreatedLevel receives this object, so that the save can see the level as
        // solved and modified.
        levelCreatedByPlayerHasASolution = true;
        levelCreatedByPlayerWasModified = true;
    }
    LevelRecords* records = setup_.records;
    if (records == nullptr) return;
    if (page == Page::CreatedLevels) {
        records->SaveCreatedLevel(*this);
        // A created level has no place in the campaign, so it skips the unlocking and clearing
        // below.
        return;
    }
    if (page != Page::ScannedLevels && page != Page::FeaturedLevels && nextLevelHashCode != 0) {
        records->SetCurrentCampaignPage(nextLevelPageNumber);
        records->SetLevelUnlocked(nextLevelHashCode, false);
    }
    records->SetLevelCleared();
    if (page == Page::StandardLevels && records->CloudReady()) {
        // A title that yields no level number sends no event.
        if (const std::optional<int> number = LevelNumberInTitle(levelTitle)) {
            records->LogLevelEnd(*number);
        }
    }
}

void LevelManager::RunEnded(PlayerMove& playerMove) {
    if (setup_.outcomeListener != nullptr) {
        setup_.outcomeListener->OnRunEnded(*this, playerMove.Outcome());
    }
}

// Two passes: the first finds the farthest platform, the second gives each platform a delay in
// proportion to its distance. The centre and the greatest distance stay in members for WaveDelay.
void LevelManager::CubesWave(const Vector3& myReferencePosition, bool levelCleared) {
    waveReferencePosition = myReferencePosition;
    maxDistanceFromReferencePosition = 0;
    for (const Cube* cube : board_.allCubes) {
        maxDistanceFromReferencePosition =
            std::max(maxDistanceFromReferencePosition,
                     GroundDistance(cube->position, waveReferencePosition));
    }
    for (Cube* cube : board_.allCubes) {
        // Falling platforms do not wave, though they count towards the greatest distance. After a
        // cleared run their instruction is set again at once with the solution flag.
        if (cube->falls) {
            if (levelCleared) {
                cube->instruction.SetInstruction(cube->instruction.instruction, false, false, true,
                                                 false);
            }
            continue;
        }
        // A board whose platforms all stand on the reference cell waves at once.
        const float delay = maxDistanceFromReferencePosition > 0
                                ? waveDuration *
                                      GroundDistance(cube->position, waveReferencePosition) /
                                      maxDistanceFromReferencePosition
                                : 0.0f;
        // With the farthest platform at distance 4, one at distance 1 starts after 0.5 x 1 / 4 =
        // 0.125 s and the farthest after 0.5 s.
        cube->DoWave(CUBE_WAVE_DURATION, CUBE_WAVE_DEPTH, delay, levelCleared);
    }
}

// Uses the centre and reach of the last CubesWave. Before any wave the reach is 0, so all the
// platforms of a reveal change together.
float LevelManager::WaveDelay(const Cube& cube) const {
    // A board whose platforms all stand on the reference cell waves at once.
    if (maxDistanceFromReferencePosition <= 0) return 0;
    return waveDuration * GroundDistance(cube.position, waveReferencePosition) /
           maxDistanceFromReferencePosition;
}

// With a delay of 0.125 s the platform is emptied at 0.125 s and takes its instruction at 0.375 s.
// The callbacks hold a pointer to the platform, so it has to exist until both have run.
void LevelManager::SetInstructionWithDelay(Cube& cube, CubeInstruction instruction, bool playSound,
                                           bool isHint, bool isSolution, float delay) {
    // Both steps are booked now, so a long frame cannot stretch the gap between them.
    Cube* target = &cube;
    Scheduler& scheduler = board_.GetScheduler();
    scheduler.After(
        delay,
        [target] {
            target->instruction.SetInstruction(CubeInstruction::None, false, false, false, false);
        },
        target);
    scheduler.After(
        delay + DELAYED_INSTRUCTION_GAP,
        [target, instruction, playSound, isHint, isSolution] {
            target->instruction.SetInstruction(instruction, playSound, isHint, isSolution, false);
        },
        target);
}

// Shares ownership of the description. Passing null makes SolutionDescription fall back to the
// current level.
void LevelManager::SetSolutionDescription(std::shared_ptr<const LevelDescription> solution) {
    solutionDescription_ = std::move(solution);
}

const LevelDescription* LevelManager::SolutionDescription() const {
    return solutionDescription_ != nullptr ? solutionDescription_.get() : CurrentLevelDescription();
}

void LevelManager::ShowLevelSolution() {
    HideOpenInstructionsCanvas();
    board_.LevelScreen().EnableButtonsCo(true, waveDuration);
    if (const LevelDescription* description = SolutionDescription()) {
        for (const SimpleCubeDescriptor& descriptor : description->cu) {
            Cube* cube = GetCubeAtPosition({static_cast<float>(descriptor.p.x),
                                            static_cast<float>(descriptor.p.y),
                                            static_cast<float>(descriptor.p.z)});
            const CubeInstruction instruction = ToCubeInstruction(descriptor.i);
            if (cube == nullptr) {
                // One platform that is not on the board is logged and passed over; the rest of the
                // solution is still laid out.
                DeveloperLog::LogError(SOLUTION_MISMATCH_ERROR);
            } else if (!cube->CanSetInstruction()) {
                // A damaged description may name an instruction for the end or a teleporter.
                continue;
            } else if (instruction != CubeInstruction::None) {
                // Each placement is silent, since one sound at the end stands for the whole
                // reveal.
                SetInstructionWithDelay(*cube, instruction, false, false, true, WaveDelay(*cube));
            } else if (cube->instruction.instruction != CubeInstruction::None) {
                // The solution leaves this platform empty, so an instruction the player put there
                // is removed at once, without the wave's delay.
                cube->instruction.SetInstruction(CubeInstruction::None, false, false, false, false);
            }
        }
    }
    board_.View().PlaySound(BoardSound::Instruction, 0);
}

// The argument counts tenths, despite its name: 3 on a solution of 10 instructions reveals 3
// platforms. Platforms that are not hinted keep what they hold.
void LevelManager::ShowLevelHints(int hintsPercentage) {
    HideOpenInstructionsCanvas();
    // Comes before the early returns, so the buttons are handled even when there is nothing to
    // reveal.
    board_.LevelScreen().EnableButtonsCo(true, waveDuration);
    const LevelDescription* description = SolutionDescription();
    if (description == nullptr) return;
    const std::vector<HintLocation> hinted = HintedPlatforms(*description, hintsPercentage);
    if (hinted.empty()) return;
    for (const HintLocation& location : hinted) {
        Cube* cube = GetCubeAtPosition(
            {static_cast<float>(location.x), 0.0f, static_cast<float>(location.z)});
        if (cube == nullptr || !cube->CanSetInstruction()) continue;
        SetInstructionWithDelay(*cube, ToCubeInstruction(location.i), false, true, false,
                                WaveDelay(*cube));
    }
    board_.View().PlaySound(BoardSound::Instruction, 0);
}

void LevelManager::MoveWaterLily(bool large, const Vector3& delta) {
    (large ? waterLilyLarge : waterLilyLittle) += delta;
    board_.View().OnWaterLiliesMoved(waterLilyLarge, waterLilyLittle);
}

std::vector<LiveCube> LevelManager::CaptureLiveCubes() {
    // Passing false collects the scene's platforms again without rebuilding from the description,
    // which would throw away the edits to be captured.
    InitializeAllLevelCubesArray(false);
    std::vector<LiveCube> cubes;
    cubes.reserve(board_.allCubes.size());
    for (const Cube* cube : board_.allCubes) {
        LiveCube live;
        live.position = cube->position;
        live.isStart = cube->isStart;
        live.isEnd = cube->isEnd;
        live.falls = cube->falls;
        live.instruction = cube->instruction.instruction;
        const Cube* partner = cube->instruction.teleportDestination;
        // A pair whose removal still animates is no pair any more.
        if (partner != nullptr && !cube->instruction.IsTeleportBeingRemoved()) {
            // The partner is recorded by position, not by pointer, so the captured list does not
            // depend on the board's platforms.
            live.teleportDestination = partner->position;
            live.teleportColor = cube->instruction.GetTeleportColor();
        }
        cubes.push_back(live);
    }
    return cubes;
}

// Only a created level that has no description yet counts as new. The range must be current, so
// InitializeAllLevelCubesArray has to have run since platforms last changed.
CubeIntroTiming LevelManager::GetCubeIntro(const Cube& cube) const {
    const bool newLevel =
        setup_.page == Page::CreatedLevels && CurrentLevelDescription() == nullptr;
    return ComputeCubeIntro(cube, newLevel, minCoordinate, maxCoordinate);
}

}  // namespace vexlo
