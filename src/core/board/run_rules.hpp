// The rules of the run, in one place. A run is a sequence of events (landings, the two steps of a
// teleport, the four steps of a rewind), each at an exact time; `Step` applies the next one. The
// frame-stepped run (PlayerMove) and the arrival-to-arrival run below both go through `Step`, so
// they agree on every landing, outcome and time.
#pragma once

#include <cstdint>
#include <vector>

#include "core/board/run_board.hpp"
#include "core/board/run_state.hpp"

namespace vexlo {

enum class RunEventKind : std::uint8_t {
    Landed,          // the tobble reached its landing point; `action` says what followed
    TeleportPlaced,  // placed on the partner, 1/6 s after landing on the source
    TeleportEnded,   // 1/6 s later: hops on from the partner, or falls if it has sunk
    RewindStepBack,  // one of the three 0.2 s steps back
    RewindEnded,     // 0.2 s after the third: hops on from the landing platform, or falls
};

// What a landing led to.
enum class ArrivalAction : std::uint8_t {
    Fall,          // no platform, or a sunk one
    End,           // the end platform: the run is judged
    Teleport,      // a teleporter: the teleport begins
    Hop,           // the next hop began
    Rewind,        // a rewind begins
    RewindFailed,  // a rewind with too short a path
};

struct RunEvent {
    RunEventKind kind = RunEventKind::Landed;
    ArrivalAction action = ArrivalAction::Hop;  // for Landed
    std::int32_t x = 0;                         // the tobble's cell after the event
    std::int32_t z = 0;
    std::uint32_t cube = RunBoard::NO_CUBE;  // the platform there
    // Landed on a teleporter: its partner. Landed on a rewind: the platform it brings back to.
    std::uint32_t other = RunBoard::NO_CUBE;
    CubeInstruction instruction = CubeInstruction::None;  // Landed: the instruction obeyed
    bool hopStarted = false;
    bool longHop = false;
    bool fell = false;       // the run ended in the water with this event
    bool onLanding = false;  // RewindStepBack: the third step, onto the landing platform
    double time = 0;
};

class RunEventListener {
  public:
    virtual ~RunEventListener() = default;
    virtual void OnRunEvent(const RunEvent&) {}
};

class RunRules final {
  public:
    RunRules() = delete;

    static constexpr float DEFAULT_PLAYER_SPEED = 2.0f;
    static constexpr float GAME_SPEED_MULTIPLIER = 1.5f;
    static constexpr double DEFAULT_SPEED = DEFAULT_PLAYER_SPEED * GAME_SPEED_MULTIPLIER;
    static constexpr double TELEPORT_STEP = 1.0 / 6.0;
    static constexpr double REWIND_STEP = 0.2;
    // A rewind needs more landing points than this (the Rewind platform's own included).
    static constexpr std::size_t REWIND_MIN_POINTS = 3;

    // On the start platform facing Up, the first short hop just begun, at time 0.
    static RunState Start(const RunBoard& board);

    // When the next event falls due; +infinity once the run has stopped.
    static double NextEventTime(const RunBoard& board, const RunState& state);
    // Applies the next event; the run must be going.
    static RunEvent Step(const RunBoard& board, RunState& state);

    // Arrival to arrival: the next landing with the teleport or rewind it starts, until the
    // tobble is hopping again or the run has ended. Returns the landing's event.
    static RunEvent AdvanceToNextArrival(const RunBoard& board, RunState& state,
                                         RunEventListener* listener = nullptr);
    // To the outcome, with loop detection; a run that would repeat forever ends as Loop.
    static RunOutcome AdvanceToEnd(const RunBoard& board, RunState& state,
                                   RunEventListener* listener = nullptr);

    // The end judgement: every platform but the start and end platforms is marked.
    static bool IsCleared(const RunBoard& board, const RunState& state);
    static std::vector<std::uint32_t> MissedPlatforms(const RunBoard& board, const RunState& state);
    static bool IsSunk(const RunBoard& board, const RunState& state, std::uint32_t index) {
        return index < board.Size() && board[index].falls && state.stepped.Test(index);
    }

  private:
    static double StepDuration(const RunBoard& board, const RunState& state);
    static RunEvent Arrive(const RunBoard& board, RunState& state);
    static RunEvent PlaceOnPartner(const RunBoard& board, RunState& state);
    static RunEvent EndTeleport(const RunBoard& board, RunState& state);
    static RunEvent StepBack(const RunBoard& board, RunState& state);
    static RunEvent EndRewind(const RunBoard& board, RunState& state);
};

}  // namespace vexlo
