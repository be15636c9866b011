// The tobble as the player sees it, drawn from the run's state every frame: its ground position,
// hop height and heading, with the poses of the run's events played by tweens (the arrival drop
// when the level opens, the teleport shrink, the fall and splash, the salto, falling on its back)
// and squash and stretch over the hops. Its colour and hat are the player's chosen appearance.
#pragma once

#include <optional>
#include <string>

#include "core/appearance/appearance_descriptions.hpp"
#include "core/board/board.hpp"
#include "core/board/player_move.hpp"
#include "core/board/run_view.hpp"
#include "core/ui/menu/sound_manager.hpp"
#include "engine/tween/tween_engine.hpp"
#include "game/art/art_library.hpp"

namespace vexlo {

class LevelBoardView;

class TobbleRunView final : public RunView {
  public:
    static constexpr float ARRIVAL_HEIGHT = 15.0f;
    static constexpr float ARRIVAL_DELAY = 0.1f;
    static constexpr float ARRIVAL_DURATION = 1.5f;
    static constexpr int ARRIVAL_TURNS = 3;
    static constexpr float POSE_HALF_DURATION = 0.25f;
    static constexpr float TELEPORT_HALF_DURATION = 1.0f / 6.0f;
    // How fast the drawn heading follows a turn, in degrees per second.
    static constexpr float TURN_SPEED = 1400.0f;

    // `sounds` may be none.
    TobbleRunView(TweenEngine& tweens, SoundManager* sounds);

    // The run drawn and the board it runs on; set once the level manager exists.
    void Attach(const PlayerMove& playerMove, const Board& board, const LevelBoardView& boardView);
    // Where the board's cell (0, 0, 0) stands in the world, as for the board's view.
    void SetOrigin(const glm::vec3& origin) { origin_ = origin; }
    // The colour and hat the player chose.
    void SetAppearance(const TobbleAppearance& appearance);
    // The drop onto the start platform when the level opens.
    void PlayArrival();
    bool IsArriving() const { return arriving_; }

    void Update(float dt);
    void Draw(art::ArtLibrary& art) const;
    // The pose drawn now (feet position, heading, turns and squash).
    art::TobbleView Pose() const;

    // RunView
    void OnRunEvent(const RunEvent& event) override;
    void OnReset() override;
    void OnJump(bool shortJump) override;
    void OnFall() override;
    void OnStopFall() override {}
    void OnTeleportStart() override;
    void OnSalto() override;
    void OnYourBack() override;

  private:
    float GroundHeight(const Vector3& at) const;
    void KillPoses();

    TweenEngine& tweens_;
    SoundManager* sounds_;
    const PlayerMove* playerMove_ = nullptr;
    const Board* board_ = nullptr;
    const LevelBoardView* boardView_ = nullptr;

    TweenTarget poseTarget_;
    TweenTarget scaleTarget_;
    TweenTarget arrivalTarget_;
    float time_ = 0.0f;
    float lift_ = 0.0f;  // above the run's own height: saltos, the arrival, rewind steps
    float pitch_ = 0.0f;
    float roll_ = 0.0f;
    float scale_ = 1.0f;
    float heading_ = 0.0f;
    bool arriving_ = false;
    std::optional<float> landedAt_;  // when the last hop or drop touched down
    float landingStrength_ = 1.0f;
    bool wasHopping_ = false;
    std::optional<float> splashAt_;
    glm::vec3 splashPoint_{0.0f};
    glm::vec3 origin_{0.0f};
    glm::vec4 bodyColor_{0.98f, 0.72f, 0.42f, 1.0f};
    art::HatKind hat_ = art::HatKind::None;
};

}  // namespace vexlo
