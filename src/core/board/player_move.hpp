// The tobble's run on the live board, advanced by frame times. Every rule and its timing comes
// from RunRules; this class runs each event at the exact moment it falls due (however the frames
// fall), mirrors the marks onto the platforms and plays the looks, sounds and level-screen reports.
#pragma once

#include <cstdint>
#include <vector>

#include "core/board/loop_detector.hpp"
#include "core/board/player_jump.hpp"
#include "core/board/player_rewind.hpp"
#include "core/board/run_board.hpp"
#include "core/board/run_path.hpp"
#include "core/board/run_rules.hpp"
#include "core/board/run_state.hpp"
#include "core/board/run_view.hpp"
#include "core/time/timeline.hpp"
#include "core/util/vector3.hpp"

namespace vexlo {

class Board;
class Cube;
class PlayerMove;

// What the run needs from the level around it: the judgement of the end, and word of each outcome.
class RunHost {
  public:
    virtual ~RunHost() = default;
    virtual void ArrivedAtLevelEnd(PlayerMove& playerMove) = 0;
    // After an outcome has been reported to the level screen; once per run.
    virtual void RunEnded(PlayerMove& /*playerMove*/) {}
};

class PlayerMove final {
  public:
    static constexpr double FALL_DURATION = 1.0;
    static constexpr float FALL_SINK_SPEED = 3.0f;
    static constexpr double POSE_DURATION = 0.5;  // the somersault and the fall on the back
    static constexpr float PARTNER_SPIN_DELAY = 0.15f;
    static constexpr double REWIND_IMAGE_DELAY = 0.5;  // divided by the speed

    PlayerMove(Board& board, RunView* view = nullptr, RunHost* host = nullptr);

    // Stops everything and stands on the start platform facing Up.
    void Reset();
    // Runs over the board as it stands now (its order, instructions and pairs), at `speed`
    // cells per second: the first short hop begins.
    void StartRun(double speed);
    // Advances the run by a frame of `dt` seconds: by `dt` times the time scale while the run goes,
    // by `dt` once it has ended, and not at all while it is paused.
    void Update(double dt);

    // Game seconds per second of the frames while the run goes (the run's fast-forward); the
    // outcome's own animations play at 1. Kept across runs.
    void SetTimeScale(double scale);
    double TimeScale() const { return timeScale_; }
    // While stepping, the run pauses at each landing until StepOn. Reset ends stepping.
    void SetStepping(bool stepping);
    bool IsStepping() const { return stepping_; }
    // Paused at a landing: goes on to the next one.
    void StepOn() { paused_ = false; }
    bool IsPaused() const { return paused_; }
    // How far the run's clock went in the last Update: what the views that keep the run's time
    // (the tobble, the platforms' animations) advance by.
    double LastAdvance() const { return lastAdvance_; }
    // A run found to go round for ever ends as a Loop failure, like the arrival-to-arrival run;
    // off, it goes round until retried (a board that plays by itself).
    void SetEndsLoops(bool endsLoops) { endsLoops_ = endsLoops; }
    // The platforms reached and where the run went wrong, kept until the next Reset.
    const RunPath& Path() const { return path_; }

    void Salto();
    void OnYourBack();

    bool HasStarted() const { return started_; }
    double Now() const { return now_; }
    RunPhase Phase() const;
    RunOutcome Outcome() const { return state_.outcome; }
    // Cells per second while hopping, else 0.
    float MoveSpeed() const;
    Vector3 CurrentHorizontalPosition() const;
    Vector3 HorizontalDestination() const;
    float Height() const { return playerJump.HeightAt(now_); }
    Direction Heading() const { return state_.heading; }
    float HeadingDegrees() const { return DirectionUtils::GetHeadingDegrees(state_.heading); }
    bool IsFalling() const { return fall_; }
    // How far the model has sunk after a fall (3 units per second for 1 s).
    float FallDepth() const;
    Cube* CurrentCube() const { return currentCube_; }
    std::vector<Cube*> MissedCubes() const;

    const RunState& State() const { return state_; }
    const RunBoard& GetRunBoard() const { return runBoard_; }

    PlayerJump playerJump;
    PlayerRewind playerPath;

  private:
    enum class Pending : std::uint8_t { RestoreRewindImage, StopFall, SaltoEnd, OnYourBackEnd };

    void Present(const RunEvent& event);
    void PresentLanding(const RunEvent& event);
    void RunPending(Pending pending);
    void StartHop(bool shortJump);
    void Fall();
    void EndInLoop();
    void EndOfRun();
    // After the event: the run goes round for ever from here.
    bool FoundLoop(const RunEvent& event);
    Cube* CubeAt(std::uint32_t index) const;

    Board& board_;
    RunView* view_;
    RunHost* host_;
    RunView nullView_;

    RunBoard runBoard_;
    RunState state_;
    std::vector<Cube*> cubes_;  // the live platforms in the run board's order
    Timeline<Pending> pending_;
    double now_ = 0;
    bool started_ = false;
    bool fall_ = false;
    bool fell_ = false;
    double fallStart_ = 0;
    RunPhase pose_ = RunPhase::Standing;  // Salto or OnBack while posed
    Cube* currentCube_ = nullptr;
    RunPath path_;
    LoopDetector loops_;
    bool endsLoops_ = false;
    double timeScale_ = 1;
    double lastAdvance_ = 0;
    bool stepping_ = false;
    bool paused_ = false;
};

}  // namespace vexlo
