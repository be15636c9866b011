/*
 * Works out where the tobble stands, which way it faces and which pose it holds, from a PlayerMove
 * and a set of time stamps. Methods such as OnSalto and OnFall stamp the view's own clock, Update
 * moves that clock on and notices landings, and Pose turns the age of the stamps into an
 * animation. Pose and Draw are const, so they can be called repeatedly without moving anything on.
 * Before Attach the tobble idles at its origin and the clock runs on the frame time.
 */
#include "game/ui/level/tobble_run_view.hpp"

#include <algorithm>
#include <cmath>

#include "game/art/hat_models.hpp"
#include "game/art/models.hpp"
#include "game/ui/level/level_board_view.hpp"

namespace vexlo {

namespace {

// The tobble's feet on a stone platform's top slab.
constexpr float STAND_HEIGHT = 0.03f;
constexpr float ARRIVAL_END = art::ARRIVAL_DELAY + art::ARRIVAL_DROP_SECONDS;
// After this the landing's settle has died away and the tobble just breathes.
constexpr float SETTLE_SECONDS = 1.0f;

// Gives a turn between -180 and 180 degrees. From 350 to 10 the difference of -340 becomes 20, so
// the tobble turns on through 0 and not all the way back.
float ShortestTurn(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}

}  // namespace

TobbleRunView::TobbleRunView(SoundManager* sounds) : sounds_(sounds) {}

void TobbleRunView::Attach(const PlayerMove& playerMove, const Board& board,
                           const LevelBoardView& boardView) {
    playerMove_ = &playerMove;
    board_ = &board;
    boardView_ = &boardView;
    heading_ = playerMove.HeadingDegrees();
}

// The two parts treat a missing value differently: without a colour the body keeps the one it had,
// while a missing or unknown hat id takes the hat off.
void TobbleRunView::SetAppearance(const TobbleAppearance& appearance) {
    if (appearance.color) {
        bodyColor_ = {appearance.color->r, appearance.color->g, appearance.color->b, 1.0f};
    }
    hat_ = appearance.hatMesh ? art::HatKindById(*appearance.hatMesh).value_or(art::HatKind::None)
                              : art::HatKind::None;
}

// An unset stamp gives -1, which is below every duration, so callers test the optional first or an
// animation that never began would seem to be running.
float TobbleRunView::Since(const std::optional<float>& start) const {
    return start ? time_ - *start : -1.0f;
}

void TobbleRunView::PlayArrival() { arrivalAt_ = time_; }

bool TobbleRunView::IsArriving() const { return arrivalAt_.has_value() && Since(arrivalAt_) < ARRIVAL_END; }

void TobbleRunView::OnRunEvent(const RunEvent& event) {
    if (event.kind == RunEventKind::RewindStepBack) rewindStepAt_ = time_;
}

// The poses for a fall and for lying on the back have no time limit, so clearing their stamps here
// is what ends them. wasHopping_ is cleared too, or a reset in the middle of a hop would count as
// a landing in the next Update.
void TobbleRunView::OnReset() {
    landedAt_.reset();
    teleportAt_.reset();
    fallAt_.reset();
    saltoAt_.reset();
    onBackAt_.reset();
    rewindStepAt_.reset();
    wasHopping_ = false;
    if (playerMove_ != nullptr) heading_ = playerMove_->HeadingDegrees();
}

void TobbleRunView::OnFall() {
    fallAt_ = time_;
    if (playerMove_ != nullptr) {
        const Vector3 at = playerMove_->CurrentHorizontalPosition();
        // Kept apart from the run's position, so the splash stays where the fall began.
        splashPoint_ = {at.x, 0.0f, at.z};
    }
}

void TobbleRunView::OnTeleportStart() { teleportAt_ = time_; }
void TobbleRunView::OnSalto() { saltoAt_ = time_; }
void TobbleRunView::OnYourBack() { onBackAt_ = time_; }

void TobbleRunView::Update(float dt) {
    // Compared with the state after the clock has moved, so the landing is noticed in the one call
    // that crosses the end of the arrival.
    const bool wasArriving = IsArriving();
    // The tobble keeps the run's time: sped up with it, standing still while it is paused.
    time_ += playerMove_ != nullptr ? static_cast<float>(playerMove_->LastAdvance()) : dt;
    if (wasArriving && !IsArriving()) {
        landedAt_ = time_;
        landingStrength_ = 1.6f;
        if (sounds_ != nullptr) sounds_->PlayJumpSound(true);
    }
    if (playerMove_ == nullptr) return;
    const bool hopping = playerMove_->playerJump.jump;
    // A landing is the change from hopping to not hopping. Ripples are added only over a cube that
    // is above water.
    if (wasHopping_ && !hopping) {
        landedAt_ = time_;
        landingStrength_ = 1.0f;
        const Vector3 at = playerMove_->CurrentHorizontalPosition();
        const Cube* cube = board_ != nullptr ? board_->GetCubeAtPosition(at) : nullptr;
        if (cube != nullptr && !cube->underWater) ripples_.push_back({{at.x, 0.0f, at.z}, time_});
    }
    wasHopping_ = hopping;
    std::erase_if(ripples_, [this](const Ripple& r) { return time_ - r.start > art::RIPPLE_SECONDS; });

    const float target = playerMove_->HeadingDegrees();
    const float delta = ShortestTurn(heading_, target);
    // Turning goes by the frame time and not by the run's clock, so it keeps its pace when the run
    // is sped up and goes on while it is paused. The last step takes the target itself, which
    // avoids swinging past it.
    const float step = TURN_SPEED * dt;
    heading_ = std::fabs(delta) <= step ? target : heading_ + std::copysign(step, delta);
}

float TobbleRunView::GroundHeight(const Vector3& at) const {
    if (board_ == nullptr) return STAND_HEIGHT;
    const Cube* cube = board_->GetCubeAtPosition(at);
    if (cube == nullptr || cube->underWater) return art::WATER_LEVEL;
    return STAND_HEIGHT + (boardView_ != nullptr ? boardView_->ModelTop(*cube) : 0.0f);
}

// The first pose that applies wins, so the order of the checks is their priority: an arrival hides
// a fall, a fall hides a salto, and idling comes last.
art::TobbleView TobbleRunView::Pose() const {
    art::TobbleView view;
    view.bodyColor = bodyColor_;
    view.hat = hat_;
    view.headingDegrees = heading_;
    if (playerMove_ == nullptr) {
        view.position = {0.0f, STAND_HEIGHT, 0.0f};
        return art::Posed(view, art::IdlePose(time_));
    }
    const PlayerMove& run = *playerMove_;
    const Vector3 ground = run.CurrentHorizontalPosition();
    const PlayerJump& jump = run.playerJump;
    float base = STAND_HEIGHT;
    if (fallAt_) {
        base = -run.FallDepth();
    } else if (!jump.jump) {
        // Standing on a platform that waves or bobs moves the tobble with it.
        const float under = GroundHeight(ground);
        // Over water the base stays at standing height, so the tobble doesn't sink before OnFall
        // has been called.
        if (under > art::WATER_LEVEL) base = under;
    }
    view.position = {ground.x, base + run.Height(), ground.z};

    if (IsArriving()) return art::Posed(view, art::ArrivalPose(Since(arrivalAt_), time_));
    if (fallAt_) return art::Posed(view, art::FallPose(Since(fallAt_)));
    if (onBackAt_) return art::Posed(view, art::OnYourBackPose(Since(onBackAt_)));
    if (saltoAt_ && Since(saltoAt_) < art::SALTO_SECONDS) {
        return art::Posed(view, art::SaltoPose(Since(saltoAt_)));
    }
    if (teleportAt_ && Since(teleportAt_) < 2 * art::TELEPORT_HALF_SECONDS) {
        return art::Posed(view, art::TeleportPose(Since(teleportAt_)));
    }
    if (jump.jump) {
        // The hop is taken to fall for as long as it rises. Starting at 2.0 with its middle at 2.4
        // it spans 0.8, so at 2.6 the progress is 0.75. A span of 0 counts as finished and avoids
        // a division by zero.
        const double span = 2 * (jump.jumpMidTime - jump.jumpStartTime);
        const float progress =
            span > 0 ? static_cast<float>((run.Now() - jump.jumpStartTime) / span) : 1.0f;
        // The limit for the rising half shrinks with the speed: 0.75 at speed 1, 0.375 at speed 2.
        const bool shortHop = jump.jumpMidTime - jump.jumpStartTime < 0.75 / run.GetRunBoard().Speed();
        art::TobblePose pose =
            art::HopPose(progress, shortHop ? art::SHORT_HOP_PEAK : art::LONG_HOP_PEAK, time_);
        pose.lift = 0.0f;  // the run's own curve lifts it
        return art::Posed(view, pose);
    }
    if (rewindStepAt_ && Since(rewindStepAt_) < REWIND_STEP_SECONDS) {
        // Each step back is a little hop in place.
        view.position.y +=
            REWIND_STEP_HOP * std::sin(3.14159265f * Since(rewindStepAt_) / REWIND_STEP_SECONDS);
    }
    // Reached once the salto is over, and without a time limit, so this landing pose goes ahead of
    // the ordinary one until a reset.
    if (saltoAt_) {
        return art::Posed(view, art::LandingPose(Since(saltoAt_) - art::SALTO_SECONDS, 1.4f, time_));
    }
    if (landedAt_ && Since(landedAt_) < SETTLE_SECONDS) {
        return art::Posed(view, art::LandingPose(Since(landedAt_), landingStrength_, time_));
    }
    return art::Posed(view, art::IdlePose(time_));
}

void TobbleRunView::Draw(art::ArtLibrary& art) const {
    art::TobbleView pose = Pose();
    // Asked before origin_ is added, because the board is looked up in its own coordinates.
    const float ground = GroundHeight({pose.position.x, 0.0f, pose.position.z});
    pose.position += origin_;
    art.AddTobble(pose, ground);
    for (const Ripple& ripple : ripples_) art.AddRipple(origin_ + ripple.position, time_ - ripple.start);
    // The age starts below 0 and reaches 0 when the splash delay has passed.
    if (fallAt_) art.AddSplash(origin_ + splashPoint_, Since(fallAt_) - art::FALL_SPLASH_DELAY);
}

}  // namespace vexlo
