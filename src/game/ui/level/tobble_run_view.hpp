// The tobble as the player sees it, drawn from the run's state every frame: its ground position,
// hop height and heading, with the art's motion poses for what the run reports (the arrival drop
// when the level opens, squash and stretch over the hops and their landings, the teleport, the
// tumble into the water with its splash, the salto, falling on its back) and ripples on the water
// where it lands. Its colour and hat are the player's chosen appearance.
#pragma once

#include <optional>
#include <vector>

#include "core/appearance/appearance_descriptions.hpp"
#include "core/board/board.hpp"
#include "core/board/player_move.hpp"
#include "core/board/run_view.hpp"
#include "core/ui/menu/sound_manager.hpp"
#include "game/art/art_library.hpp"

namespace vexlo {

class LevelBoardView;

class TobbleRunView final : public RunView {
  public:
    // How fast the drawn heading follows a turn, in degrees per second.
    static constexpr float TURN_SPEED = 1400.0f;
    static constexpr float REWIND_STEP_HOP = 0.18f;
    static constexpr float REWIND_STEP_SECONDS = 0.16f;

    // `sounds` may be none.
    explicit TobbleRunView(SoundManager* sounds);

    // The run drawn and the board it runs on; set once the level manager exists.
    void Attach(const PlayerMove& playerMove, const Board& board, const LevelBoardView& boardView);
    // Where the board's cell (0, 0, 0) stands in the world, as for the board's view.
    void SetOrigin(const glm::vec3& origin) { origin_ = origin; }
    // The colour and hat the player chose.
    void SetAppearance(const TobbleAppearance& appearance);
    // The drop onto the start platform when the level opens.
    void PlayArrival();
    bool IsArriving() const;

    // `dt` turns the drawn heading; the poses follow the run's own clock once attached.
    void Update(float dt);
    void Draw(art::ArtLibrary& art) const;
    // The pose drawn now (feet position, heading, turns and squash).
    art::TobbleView Pose() const;

    // RunView
    void OnRunEvent(const RunEvent& event) override;
    void OnReset() override;
    void OnFall() override;
    void OnTeleportStart() override;
    void OnSalto() override;
    void OnYourBack() override;

  private:
    struct Ripple {
        glm::vec3 position;
        float start;
    };

    float GroundHeight(const Vector3& at) const;
    float Since(const std::optional<float>& start) const;

    SoundManager* sounds_;
    const PlayerMove* playerMove_ = nullptr;
    const Board* board_ = nullptr;
    const LevelBoardView* boardView_ = nullptr;

    float time_ = 0.0f;
    float heading_ = 0.0f;
    bool wasHopping_ = false;
    float landingStrength_ = 1.0f;
    std::optional<float> arrivalAt_;
    std::optional<float> landedAt_;
    std::optional<float> teleportAt_;
    std::optional<float> fallAt_;
    std::optional<float> saltoAt_;
    std::optional<float> onBackAt_;
    std::optional<float> rewindStepAt_;
    glm::vec3 splashPoint_{0.0f};
    glm::vec3 origin_{0.0f};
    std::vector<Ripple> ripples_;
    glm::vec4 bodyColor_{0.98f, 0.72f, 0.42f, 1.0f};
    art::HatKind hat_ = art::HatKind::None;
};

}  // namespace vexlo
