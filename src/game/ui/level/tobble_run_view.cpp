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
constexpr float SPLASH_DURATION = 0.9f;
// The fall reaches the water line this long after the landing in the water.
constexpr float SPLASH_DELAY = 0.1f;
constexpr float REWIND_HOP = 0.18f;
constexpr float ON_BACK_HEIGHT = 0.2f;

TweenHandle Animate(TweenEngine& tweens, TweenTarget& target, float& value, float end,
                    float duration) {
    return tweens.To<float>(
        target, [&value] { return value; }, [&value](float v) { value = v; }, end, duration);
}

float ShortestTurn(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}

}  // namespace

TobbleRunView::TobbleRunView(TweenEngine& tweens, SoundManager* sounds)
    : tweens_(tweens), sounds_(sounds) {}

void TobbleRunView::Attach(const PlayerMove& playerMove, const Board& board,
                           const LevelBoardView& boardView) {
    playerMove_ = &playerMove;
    board_ = &board;
    boardView_ = &boardView;
    heading_ = playerMove.HeadingDegrees();
}

void TobbleRunView::SetAppearance(const TobbleAppearance& appearance) {
    if (appearance.color) {
        bodyColor_ = {appearance.color->r, appearance.color->g, appearance.color->b, 1.0f};
    }
    hat_ = appearance.hatMesh ? art::HatKindById(*appearance.hatMesh).value_or(art::HatKind::None)
                               : art::HatKind::None;
}

void TobbleRunView::KillPoses() {
    for (TweenTarget* target : {&poseTarget_, &scaleTarget_, &arrivalTarget_}) {
        tweens_.Kill(*target);
    }
}

void TobbleRunView::PlayArrival() {
    KillPoses();
    arriving_ = true;
    lift_ = ARRIVAL_HEIGHT;
    pitch_ = 0.0f;
    const float turnDuration = ARRIVAL_DURATION / ARRIVAL_TURNS;
    Animate(tweens_, arrivalTarget_, lift_, 0.0f, ARRIVAL_DURATION)
        .SetDelay(ARRIVAL_DELAY)
        .SetEase(Ease::InSine)
        .OnComplete([this] {
            arriving_ = false;
            pitch_ = 0.0f;
            landedAt_ = time_;
            landingStrength_ = 1.8f;
            if (sounds_ != nullptr) sounds_->PlayJumpSound(true);
        });
    Animate(tweens_, arrivalTarget_, pitch_, 360.0f, turnDuration)
        .SetDelay(ARRIVAL_DELAY)
        .SetEase(Ease::Linear)
        .SetLoops(ARRIVAL_TURNS)
        .OnComplete([this] { pitch_ = 0.0f; });
}

void TobbleRunView::OnRunEvent(const RunEvent& event) {
    if (event.kind != RunEventKind::RewindStepBack) return;
    // Each step back is a little hop in place.
    tweens_.Kill(poseTarget_);
    lift_ = 0.0f;
    tweens_.Sequence(&poseTarget_)
        .Append(Animate(tweens_, poseTarget_, lift_, REWIND_HOP, 0.07f).SetEase(Ease::OutSine))
        .Append(Animate(tweens_, poseTarget_, lift_, 0.0f, 0.09f).SetEase(Ease::InSine));
}

void TobbleRunView::OnReset() {
    // The arrival drop is not part of the run: a reset while it plays leaves it alone.
    tweens_.Kill(poseTarget_);
    tweens_.Kill(scaleTarget_);
    if (!arriving_) {
        lift_ = 0.0f;
        pitch_ = 0.0f;
    }
    roll_ = 0.0f;
    scale_ = 1.0f;
    splashAt_.reset();
    wasHopping_ = false;
    if (playerMove_ != nullptr) heading_ = playerMove_->HeadingDegrees();
}

void TobbleRunView::OnJump(bool) { wasHopping_ = true; }

void TobbleRunView::OnFall() {
    splashAt_ = time_ + SPLASH_DELAY;
    if (playerMove_ != nullptr) {
        const Vector3 at = playerMove_->CurrentHorizontalPosition();
        splashPoint_ = {at.x, 0.0f, at.z};
    }
    // It tips forward as it goes under.
    tweens_.Kill(poseTarget_);
    Animate(tweens_, poseTarget_, pitch_, 35.0f, 0.4f).SetEase(Ease::OutSine);
}

void TobbleRunView::OnTeleportStart() {
    tweens_.Kill(scaleTarget_);
    tweens_.Sequence(&scaleTarget_)
        .Append(Animate(tweens_, scaleTarget_, scale_, 0.0f, TELEPORT_HALF_DURATION)
                    .SetEase(Ease::InSine))
        .Append(Animate(tweens_, scaleTarget_, scale_, 1.0f, TELEPORT_HALF_DURATION)
                    .SetEase(Ease::OutSine));
}

void TobbleRunView::OnSalto() {
    tweens_.Kill(poseTarget_);
    lift_ = 0.0f;
    pitch_ = 0.0f;
    tweens_.Sequence(&poseTarget_)
        .Append(Animate(tweens_, poseTarget_, lift_, 1.0f, POSE_HALF_DURATION).SetEase(Ease::OutQuad))
        .Append(Animate(tweens_, poseTarget_, lift_, 0.0f, POSE_HALF_DURATION).SetEase(Ease::InQuad))
        .Insert(0.0f, Animate(tweens_, poseTarget_, pitch_, -360.0f, 2 * POSE_HALF_DURATION)
                          .SetEase(Ease::Linear))
        .AppendCallback([this] {
            pitch_ = 0.0f;
            landedAt_ = time_;
            landingStrength_ = 1.4f;
        });
}

void TobbleRunView::OnYourBack() {
    tweens_.Kill(poseTarget_);
    lift_ = 0.0f;
    tweens_.Sequence(&poseTarget_)
        .Append(Animate(tweens_, poseTarget_, lift_, 1.0f, POSE_HALF_DURATION).SetEase(Ease::OutQuad))
        .Append(Animate(tweens_, poseTarget_, lift_, ON_BACK_HEIGHT, POSE_HALF_DURATION)
                    .SetEase(Ease::InQuad))
        .Insert(0.0f, Animate(tweens_, poseTarget_, pitch_, pitch_ - 35.0f, 2 * POSE_HALF_DURATION)
                          .SetEase(Ease::Linear))
        .Insert(0.0f, Animate(tweens_, poseTarget_, roll_, roll_ + 180.0f, 2 * POSE_HALF_DURATION)
                          .SetEase(Ease::Linear));
}

void TobbleRunView::Update(float dt) {
    time_ += dt;
    if (playerMove_ == nullptr) return;
    const bool hopping = playerMove_->playerJump.jump;
    if (wasHopping_ && !hopping) {
        landedAt_ = time_;
        landingStrength_ = 1.0f;
    }
    wasHopping_ = hopping;
    const float target = playerMove_->HeadingDegrees();
    const float delta = ShortestTurn(heading_, target);
    const float step = TURN_SPEED * dt;
    heading_ = std::fabs(delta) <= step ? target : heading_ + std::copysign(step, delta);
}

float TobbleRunView::GroundHeight(const Vector3& at) const {
    if (board_ == nullptr) return STAND_HEIGHT;
    const Cube* cube = board_->GetCubeAtPosition(at);
    if (cube == nullptr || cube->underWater) return art::WATER_LEVEL;
    return STAND_HEIGHT + (boardView_ != nullptr ? boardView_->ModelTop(*cube) : 0.0f);
}

art::TobbleView TobbleRunView::Pose() const {
    art::TobbleView view;
    view.bodyColor = bodyColor_;
    view.hat = hat_;
    view.headingDegrees = heading_;
    view.scale = scale_;
    view.pitchDegrees = pitch_;
    view.rollDegrees = roll_;
    if (playerMove_ == nullptr) {
        view.position = {0.0f, STAND_HEIGHT + lift_, 0.0f};
        return view;
    }
    const PlayerMove& run = *playerMove_;
    const Vector3 ground = run.CurrentHorizontalPosition();
    const PlayerJump& jump = run.playerJump;
    float base = STAND_HEIGHT;
    if (run.HasStarted() && (run.IsFalling() || run.Outcome() == RunOutcome::InWater)) {
        base = -run.FallDepth();
    } else if (!jump.jump) {
        base = GroundHeight(ground);
        if (base < STAND_HEIGHT - 0.5f) base = STAND_HEIGHT;
    }
    view.position = {ground.x, base + run.Height() + lift_, ground.z};

    // Stretched in the air, squashed at the contacts, breathing while it waits.
    float squash = 1.0f;
    if (jump.jump) {
        const double span = 2 * (jump.jumpMidTime - jump.jumpStartTime);
        const float progress =
            span > 0 ? static_cast<float>((run.Now() - jump.jumpStartTime) / span) : 1.0f;
        squash = 1.0f + 0.12f * std::sin(3.14159265f * std::clamp(progress, 0.0f, 1.0f));
        if (progress < 0.12f) squash -= 0.12f * (1.0f - progress / 0.12f);
    } else if (landedAt_) {
        const float since = time_ - *landedAt_;
        squash = 1.0f - 0.16f * landingStrength_ * std::exp(-since * 14.0f) * std::cos(since * 26.0f);
    }
    if (!run.State().IsRunning()) squash *= 1.0f + 0.025f * std::sin(time_ * 2.4f);
    view.squash = squash;
    return view;
}

void TobbleRunView::Draw(art::ArtLibrary& art) const {
    art::TobbleView pose = Pose();
    const float ground = GroundHeight({pose.position.x, 0.0f, pose.position.z});
    pose.position += origin_;
    art.AddTobble(pose, ground);
    if (splashAt_) art.AddSplash(origin_ + splashPoint_, (time_ - *splashAt_) / SPLASH_DURATION);
}

}  // namespace vexlo
