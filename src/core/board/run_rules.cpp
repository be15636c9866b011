/*
 * Plays a run as a chain of timed events on one RunState. Start sets the first hop going; Step
 * adds the current phase's duration to the clock and hands over to that phase's handler, which
 * updates the state and sets the phase that decides the next call. Arrive can lead into a teleport
 * of two further steps or a rewind of four, counted in state.step, and both end in a new hop or a
 * fall. The handlers share the path: teleports and rewinds find their platforms at its end.
 */
#include "core/board/run_rules.hpp"

#include <limits>

#include "core/board/loop_detector.hpp"

namespace vexlo {

namespace {

void Mark(const RunBoard& board, RunState& state, std::uint32_t index) {
    if (board[index].recordsSteps) state.stepped.Set(index);
}

// Works from the current cell and heading, so both must be final before the call. From (2, 5) with
// a step of (0, 1) and 2 cells the destination is (2, 7); the cell between is not looked at.
void AimAhead(RunState& state, std::uint8_t cells) {
    const CellStep step = DirectionUtils::GetCellStep(state.heading);
    state.hopCells = cells;
    state.destX = state.x + step.x * cells;
    state.destZ = state.z + step.z * cells;
}

// Only the start point can be NO_CUBE here (a board built without its start platform); any other
// landing without a platform ended the run.
void PlaceAt(const RunBoard& board, RunState& state, std::uint32_t index) {
    state.x = index == RunBoard::NO_CUBE ? 0 : board[index].x;
    state.z = index == RunBoard::NO_CUBE ? 0 : board[index].z;
}

// Copies cell and time out of the state, so a handler must move the tobble before calling it.
RunEvent EventHere(const RunState& state, RunEventKind kind, std::uint32_t cube) {
    RunEvent event;
    event.kind = kind;
    event.x = state.x;
    event.z = state.z;
    event.cube = cube;
    event.time = state.time;
    return event;
}

void Fall(RunState& state, RunEvent& event) {
    state.phase = RunPhase::Falling;
    state.outcome = RunOutcome::InWater;
    event.fell = true;
}

void BeginHop(RunState& state, RunEvent& event, std::uint8_t cells) {
    AimAhead(state, cells);
    state.phase = RunPhase::Hopping;
    event.hopStarted = true;
    event.longHop = cells == 2;
}

}  // namespace

RunState RunRules::Start(const RunBoard& board) {
    RunState state;
    state.stepped = CubeMarks(board.Size());
    state.path.reserve(64);
    state.path.push_back(board.IndexAt(0, 0));
    state.phase = RunPhase::Hopping;
    AimAhead(state, 1);
    return state;
}

bool RunRules::IsCleared(const RunBoard& board, const RunState& state) {
    return state.stepped.ContainsAll(board.Required());
}

std::vector<std::uint32_t> RunRules::MissedPlatforms(const RunBoard& board, const RunState& state) {
    std::vector<std::uint32_t> missed;
    for (std::uint32_t k = 0; k < board.Size(); ++k) {
        if (board.Required().Test(k) && !state.stepped.Test(k)) missed.push_back(k);
    }
    return missed;
}

double RunRules::StepDuration(const RunBoard& board, const RunState& state) {
    switch (state.phase) {
        case RunPhase::Hopping:
            // At the default speed of 3 cells per second a short hop takes 1/3 s and a jump 2/3 s.
            return state.hopCells / board.Speed();
        case RunPhase::Teleporting:
            return TELEPORT_STEP;
        case RunPhase::Rewinding:
            return REWIND_STEP;
        default:
            return std::numeric_limits<double>::infinity();
    }
}

double RunRules::NextEventTime(const RunBoard& board, const RunState& state) {
    return state.time + StepDuration(board, state);
}

RunEvent RunRules::Step(const RunBoard& board, RunState& state) {
    // Has to return before the clock moves: a stopped run's step duration is infinite and would
    // end up in state.time.
    if (!state.IsRunning()) return EventHere(state, RunEventKind::Landed, RunBoard::NO_CUBE);
    state.time += StepDuration(board, state);
    switch (state.phase) {
        case RunPhase::Hopping:
            return Arrive(board, state);
        case RunPhase::Teleporting:
            return state.step == 0 ? PlaceOnPartner(board, state) : EndTeleport(board, state);
        case RunPhase::Rewinding:
            return state.step < 3 ? StepBack(board, state) : EndRewind(board, state);
        default:
            break;
    }
    return EventHere(state, RunEventKind::Landed, RunBoard::NO_CUBE);
}

RunEvent RunRules::Arrive(const RunBoard& board, RunState& state) {
    state.x = state.destX;
    state.z = state.destZ;
    ++state.arrivals;
    const std::uint32_t index = board.IndexAt(state.x, state.z);
    // Pushed before any check, so a landing in the water is on the path too, and the rewind case
    // below counts this platform.
    state.path.push_back(index);
    RunEvent event = EventHere(state, RunEventKind::Landed, index);

    // IsSunk is false for an index off the board, so NO_CUBE needs its own test. The check also
    // has to precede Mark: a falling platform marked first would count as sunk on its very first
    // landing.
    if (index == RunBoard::NO_CUBE || IsSunk(board, state, index)) {
        event.action = ArrivalAction::Fall;
        Fall(state, event);
        return event;
    }
    const RunBoard::Platform& platform = board[index];
    if (platform.isEnd) {
        event.action = ArrivalAction::End;
        state.phase = RunPhase::Standing;
        state.outcome = IsCleared(board, state) ? RunOutcome::Cleared : RunOutcome::PlatformsMissed;
        return event;
    }
    Mark(board, state, index);
    if (platform.IsTeleport()) {
        event.action = ArrivalAction::Teleport;
        event.other = platform.partner;
        state.phase = RunPhase::Teleporting;
        state.step = 0;
        return event;
    }

    event.instruction = platform.instruction;
    event.action = ArrivalAction::Hop;
    switch (platform.instruction) {
        case CubeInstruction::Up:
        case CubeInstruction::Down:
        case CubeInstruction::Right:
        case CubeInstruction::Left:
            state.heading = *DirectionUtils::FromInstruction(platform.instruction);
            BeginHop(state, event, 1);
            break;
        case CubeInstruction::Jump:
            BeginHop(state, event, 2);
            break;
        case CubeInstruction::Rewind:
            if (state.path.size() <= REWIND_MIN_POINTS) {
                event.action = ArrivalAction::RewindFailed;
                state.phase = RunPhase::Standing;
                state.outcome = RunOutcome::RewindFailed;
                break;
            }
            event.action = ArrivalAction::Rewind;
            // Three points back from this one: with path A, B, C, R the index is 4 - 4 = 0, so the
            // run lands on A.
            state.rewindLanding = state.path[state.path.size() - 4];
            event.other = state.rewindLanding;
            state.phase = RunPhase::Rewinding;
            state.step = 0;
            break;
        case CubeInstruction::None:
            BeginHop(state, event, 1);
            break;
    }
    return event;
}

RunEvent RunRules::PlaceOnPartner(const RunBoard& board, RunState& state) {
    // The teleporter just landed on is the path's last point. Pushing its partner as well makes a
    // teleport add two points, which a later rewind steps through one by one.
    const std::uint32_t partner = board[state.path.back()].partner;
    PlaceAt(board, state, partner);
    state.path.push_back(partner);
    AimAhead(state, 1);
    state.step = 1;
    return EventHere(state, RunEventKind::TeleportPlaced, partner);
}

RunEvent RunRules::EndTeleport(const RunBoard& board, RunState& state) {
    const std::uint32_t partner = state.path.back();
    RunEvent event = EventHere(state, RunEventKind::TeleportEnded, partner);
    // The partner is tested only now, a step after the placement, and before Mark for the same
    // reason as in Arrive.
    if (IsSunk(board, state, partner)) {
        Fall(state, event);
        return event;
    }
    Mark(board, state, partner);
    BeginHop(state, event, 1);
    return event;
}

// Runs for steps 0, 1 and 2. With path A, B, C, R the first call drops R and places the tobble on
// C, the next two on B and A, leaving the path empty until EndRewind puts A back.
RunEvent RunRules::StepBack(const RunBoard& board, RunState& state) {
    // The first step also drops the Rewind platform's own point.
    if (state.step == 0) state.path.pop_back();
    const std::uint32_t index = state.path.back();
    state.path.pop_back();
    PlaceAt(board, state, index);
    RunEvent event = EventHere(state, RunEventKind::RewindStepBack, index);
    event.onLanding = state.step == 2;
    ++state.step;
    return event;
}

RunEvent RunRules::EndRewind(const RunBoard& board, RunState& state) {
    const std::uint32_t landing = state.rewindLanding;
    state.path.push_back(landing);
    AimAhead(state, 1);
    RunEvent event = EventHere(state, RunEventKind::RewindEnded, landing);
    if (landing == RunBoard::NO_CUBE || IsSunk(board, state, landing)) {
        Fall(state, event);
        return event;
    }
    BeginHop(state, event, 1);
    return event;
}

// Flattened: a solver advances a run millions of times, and every step inlined here saves a call.
[[gnu::flatten]] RunEvent RunRules::AdvanceToNextArrival(const RunBoard& board, RunState& state,
                                                         RunEventListener* listener) {
    // Expects a hop under way, so that this first step is a landing. The returned event predates
    // the teleport or rewind steps, which may still end in a fall, so the outcome must be read
    // from the state.
    RunEvent arrival = Step(board, state);
    if (listener != nullptr) listener->OnRunEvent(arrival);
    while (state.phase == RunPhase::Teleporting || state.phase == RunPhase::Rewinding) {
        const RunEvent event = Step(board, state);
        if (listener != nullptr) listener->OnRunEvent(event);
    }
    return arrival;
}

RunOutcome RunRules::AdvanceToEnd(const RunBoard& board, RunState& state,
                                  RunEventListener* listener) {
    LoopDetector detector;
    while (state.IsRunning()) {
        AdvanceToNextArrival(board, state, listener);
        // Tested only while the run is still going, so an outcome already reached is not replaced
        // by Loop. Setting Standing is what ends the while loop; the listener gets no event for
        // it.
        if (state.IsRunning() && detector.Check(state)) {
            state.phase = RunPhase::Standing;
            state.outcome = RunOutcome::Loop;
        }
    }
    return state.outcome;
}

}  // namespace vexlo
