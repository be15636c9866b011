/*
 * Merges two sources of events on one clock: the steps that RunRules yields and the delayed
 * effects queued in pending_. Update takes whichever falls due first, moves now_ to that moment
 * and hands it to Present or RunPending. Present records a step in path_, tells the view and then
 * starts hops, falls or poses, which may queue further effects. runBoard_, cubes_ and path_ share
 * one platform index, so StartRun fills them together before the first step is taken.
 */
#include "core/board/player_move.hpp"

#include <algorithm>

#include "core/board/board.hpp"
#include "core/board/cube.hpp"

namespace vexlo {

PlayerMove::PlayerMove(Board& board, RunView* view, RunHost* host)
    : board_(board), view_(view != nullptr ? view : &nullView_), host_(host) {
    Reset();
}

void PlayerMove::Reset() {
    playerPath.Reset();
    playerJump.Reset();
    view_->OnReset();
    pending_.Clear();
    runBoard_ = RunBoard();
    state_ = RunState();
    cubes_.clear();
    now_ = 0;
    started_ = false;
    fall_ = false;
    fell_ = false;
    pose_ = RunPhase::Standing;
    currentCube_ = &board_.StartCube();
    path_.Reset(0);
    loops_.Reset();
    // StartRun passes through here as well, so stepping has to be switched on after it, not
    // before.
    stepping_ = false;
    paused_ = false;
}

void PlayerMove::StartRun(double speed) {
    Reset();
    // Copied in the order the run board is built from, so that an event's index finds its cube
    // even if the board's own list changes later. The cubes themselves have to outlive the run.
    cubes_ = board_.allCubes;
    runBoard_ = RunBoard::FromCubes(cubes_, board_.GetPage(), speed);
    state_ = RunRules::Start(runBoard_);
    path_.Reset(runBoard_.Size());
    started_ = true;
    // Comes after the run board is built, because the length of the hop is derived from its speed.
    StartHop(true);
}

void PlayerMove::Update(double dt) {
    const double before = now_;
    double remaining = std::max(0.0, dt);  // seconds of the frame not yet spent
    while (!paused_) {
        const double scale = state_.IsRunning() ? timeScale_ : 1.0;
        // At scale 4 with 0.1 s left the clock may go 0.4 forward. An event due after 0.2 then
        // leaves 0.1 - 0.2 / 4 = 0.05 s of the frame for the next round.
        const double end = now_ + remaining * scale;
        const double runDue = RunRules::NextEventTime(runBoard_, state_);
        const double pendingDue = pending_.NextDue();
        const double due = std::min(runDue, pendingDue);
        // Negated so that a due time that is not a number ends the loop too. An event due exactly
        // at the end of the frame still runs in this frame.
        if (!(due <= end)) {
            now_ = end;
            break;
        }
        // The rest of the frame may run at another scale once the run has ended.
        remaining = std::max(0.0, remaining - (due - now_) / scale);
        now_ = due;
        // On a tie the delayed effect goes first, before the run's own step changes the state.
        if (pendingDue <= runDue) {
            RunPending(pending_.PopNext().step);
        } else {
            const RunEvent event = RunRules::Step(runBoard_, state_);
            // Has to come before Present: a loop sets the phase to Standing, which keeps
            // PresentLanding from starting another hop. EndInLoop waits until after Present so
            // that the landing itself is still shown.
            const bool loop = FoundLoop(event);
            Present(event);
            if (loop) EndInLoop();
            // A landing that ends the run does not pause, since a pause would also hold back the
            // effects queued for the outcome.
            if (stepping_ && event.kind == RunEventKind::Landed && state_.IsRunning()) {
                paused_ = true;
            }
        }
    }
    // Counts only the time really covered: 0 for a paused frame, and the part up to the landing
    // for a frame that pauses midway.
    lastAdvance_ = now_ - before;
    playerJump.Update(now_);
}

void PlayerMove::SetTimeScale(double scale) {
    // Update divides by the scale, so anything not above zero is ignored and the previous scale
    // stays.
    if (scale > 0) timeScale_ = scale;
}

void PlayerMove::SetStepping(bool stepping) {
    stepping_ = stepping;
    // Without this a run paused at a landing would stay there, as Update does nothing while
    // paused_ is set.
    if (!stepping) paused_ = false;
}

bool PlayerMove::FoundLoop(const RunEvent& event) {
    // The same check as the arrival-to-arrival run's: after each arrival that hops on.
    if (!endsLoops_ || !event.hopStarted || !loops_.Check(state_)) return false;
    state_.phase = RunPhase::Standing;
    state_.outcome = RunOutcome::Loop;
    return true;
}

RunPhase PlayerMove::Phase() const {
    // A pose hides the run's own phase. The Salto pose is lifted by its queued end, while OnBack
    // stays until Reset or another pose.
    return pose_ != RunPhase::Standing ? pose_ : state_.phase;
}

float PlayerMove::MoveSpeed() const {
    return state_.phase == RunPhase::Hopping ? static_cast<float>(runBoard_.Speed()) : 0.0f;
}

Vector3 PlayerMove::CurrentHorizontalPosition() const {
    const Vector3 from{static_cast<float>(state_.x), 0, static_cast<float>(state_.z)};
    if (state_.phase != RunPhase::Hopping) return from;
    // state_.time is the moment the hop began. At speed 4, 0.25 s into a hop of 2 cells gives 0.25
    // * 4 / 2 = 0.5, halfway. The clamp below keeps the position between the two cells.
    const double covered = (now_ - state_.time) * runBoard_.Speed() / state_.hopCells;
    const float fraction = static_cast<float>(std::clamp(covered, 0.0, 1.0));
    return from + (HorizontalDestination() - from) * fraction;
}

Vector3 PlayerMove::HorizontalDestination() const {
    return {static_cast<float>(state_.destX), 0, static_cast<float>(state_.destZ)};
}

float PlayerMove::FallDepth() const {
    // Tests fell_ and not fall_: StopFall clears fall_ after a second, but the model has to stay
    // at its full depth of 3 until Reset.
    if (!fell_) return 0;
    return FALL_SINK_SPEED * static_cast<float>(std::min(now_ - fallStart_, FALL_DURATION));
}

std::vector<Cube*> PlayerMove::MissedCubes() const {
    std::vector<Cube*> missed;
    for (const std::uint32_t index : RunRules::MissedPlatforms(runBoard_, state_)) {
        missed.push_back(cubes_[index]);
    }
    return missed;
}

Cube* PlayerMove::CubeAt(std::uint32_t index) const {
    // An index past the end, such as RunBoard::NO_CUBE, comes out as null.
    return index < cubes_.size() ? cubes_[index] : nullptr;
}

void PlayerMove::StartHop(bool shortJump) {
    playerJump.Jump(now_, runBoard_.Speed(), shortJump);
    view_->OnJump(shortJump);
    board_.View().PlaySound(shortJump ? BoardSound::ShortJump : BoardSound::LongJump, 0);
}

void PlayerMove::Fall() {
    board_.LevelScreen().OutOfLevel();
    fall_ = true;
    fell_ = true;
    fallStart_ = now_;
    view_->OnFall();
    board_.View().PlaySound(BoardSound::InWater, 0);
    pending_.Add(now_ + FALL_DURATION, Pending::StopFall);
    EndOfRun();
}

void PlayerMove::EndInLoop() {
    playerJump.Reset();
    // End rather than Stop, so that an image still hidden by a rewind comes back. A
    // RestoreRewindImage still in the queue then finds nothing hidden.
    playerPath.End();
    board_.LevelScreen().EndlessLoop();
    OnYourBack();
    EndOfRun();
}

void PlayerMove::EndOfRun() {
    // A failed run marks the cell held in the state at its end; a cleared one leaves the fault
    // empty.
    if (state_.outcome != RunOutcome::Cleared && state_.outcome != RunOutcome::None) {
        path_.SetFault({state_.x, state_.z});
    }
    if (host_ != nullptr) host_->RunEnded(*this);
}

void PlayerMove::Present(const RunEvent& event) {
    // Recorded first, so that Path() already counts this platform when the callbacks below run.
    path_.Record(event);
    view_->OnRunEvent(event);
    switch (event.kind) {
        case RunEventKind::Landed:
            PresentLanding(event);
            break;
        case RunEventKind::TeleportPlaced:
            board_.View().PlaySound(BoardSound::TeleportEnd, 0);
            break;
        case RunEventKind::TeleportEnded:
            if (event.fell) {
                Fall();
            } else {
                CubeAt(event.cube)->SteppedOn(true);
                if (state_.phase == RunPhase::Hopping) StartHop(true);
            }
            break;
        case RunEventKind::RewindStepBack:
            board_.View().PlaySound(BoardSound::Rewind, 0);
            break;
        case RunEventKind::RewindEnded:
            if (event.fell) {
                playerPath.Stop();
                Fall();
            } else if (state_.phase == RunPhase::Hopping) {
                StartHop(true);
                // At speed 2 this is 0.25 s, the peak of the short hop just started, so the image
                // returns while the tobble is in the air.
                pending_.Add(now_ + REWIND_IMAGE_DELAY / runBoard_.Speed(),
                             Pending::RestoreRewindImage);
            }
            break;
    }
}

void PlayerMove::PresentLanding(const RunEvent& event) {
    Cube* cube = CubeAt(event.cube);
    // A landing on no platform keeps the previous cube as the current one.
    if (cube != nullptr) currentCube_ = cube;
    // Fall and End leave before SteppedOn, so neither marks a cube. The actions after them need
    // event.cube to be a real platform.
    if (event.action == ArrivalAction::Fall) {
        Fall();
        return;
    }
    if (event.action == ArrivalAction::End) {
        view_->OnArrivedAtEnd();
        if (host_ != nullptr) host_->ArrivedAtLevelEnd(*this);
        EndOfRun();
        return;
    }
    cube->SteppedOn(true);
    Instruction& instruction = cube->instruction;
    switch (event.action) {
        case ArrivalAction::Teleport:
            instruction.DoRotate(0);
            if (Cube* partner = CubeAt(event.other))
                partner->instruction.DoRotate(PARTNER_SPIN_DELAY);
            view_->OnTeleportStart();
            board_.View().PlaySound(BoardSound::TeleportStart, 0);
            break;
        case ArrivalAction::Hop:
            // A run that goes round for ever ends here instead of hopping on.
            if (state_.phase == RunPhase::Hopping) StartHop(!event.longHop);
            if (event.instruction != CubeInstruction::None) instruction.DoPop();
            break;
        case ArrivalAction::Rewind:
            playerPath.Begin(CubeAt(event.other));
            instruction.DoRewind3();
            instruction.DoPop();
            break;
        case ArrivalAction::RewindFailed:
            board_.LevelScreen().RewindError();
            OnYourBack();
            instruction.DoShake();
            instruction.DoPop();
            EndOfRun();
            break;
        case ArrivalAction::Fall:
        case ArrivalAction::End:
            break;
    }
}

// Only begins the pose. The queued SaltoEnd turns the buttons back on and reports LevelCleared
// half a second later.
void PlayerMove::Salto() {
    pose_ = RunPhase::Salto;
    view_->OnSalto();
    board_.View().PlaySound(BoardSound::ShortJump, 0);
    board_.LevelScreen().EnableButtons(false);
    pending_.Add(now_ + POSE_DURATION, Pending::SaltoEnd);
}

void PlayerMove::OnYourBack() {
    pose_ = RunPhase::OnBack;
    view_->OnYourBack();
    pending_.Add(now_ + POSE_DURATION, Pending::OnYourBackEnd);
}

void PlayerMove::RunPending(Pending pending) {
    switch (pending) {
        case Pending::RestoreRewindImage:
            playerPath.End();
            break;
        case Pending::StopFall:
            fall_ = false;
            view_->OnStopFall();
            break;
        case Pending::SaltoEnd:
            // Cleared before the reports below, so that Phase() no longer gives Salto when they
            // ask for it.
            pose_ = RunPhase::Standing;
            board_.View().PlaySound(BoardSound::ShortJump, 0);
            board_.LevelScreen().EnableButtons(true);
            board_.LevelScreen().LevelCleared();
            view_->OnSaltoEnd();
            if (GameEventSink* tutorial = board_.Tutorial()) {
                tutorial->OnGameEvent(GameEvent::EndOfSalto, {});
            }
            break;
        case Pending::OnYourBackEnd:
            board_.View().PlaySound(BoardSound::ShortJump, 0);
            board_.LevelScreen().EnableButtons(true);
            view_->OnYourBackEnd();
            break;
    }
}

}  // namespace vexlo
