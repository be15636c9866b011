// The fading cover over a change of scene. The transition scene loaded on top of the current one
// holds a cover that, seeing a transition requested, fades in, writes the pending player data,
// loads the next scene in the background and lets it replace everything. Every other scene holds
// a cover that starts opaque and fades out, uncovering the scene.
#pragma once

#include <functional>
#include <memory>

#include "core/browse/game_manager.hpp"
#include "core/data/player_data_save_load.hpp"
#include "core/ui/menu/battery_mode_manager.hpp"
#include "core/ui/menu/sound_manager.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_engine.hpp"

namespace vexlo {

class TransitionScene final {
  public:
    static constexpr float DEFAULT_TRANSITION_DURATION = 5;

    enum class Phase { Idle, Covering, Loading, Uncovering };

    struct Services {
        GameManager* gameManager;  // none: a scene started on its own, and the cover does nothing
        PlayerDataSaveLoad& playerData;
        SceneManager& scenes;
        SoundManager& sounds;
        BatteryModeManager& batteryMode;
        TweenEngine& tweens;
    };

    explicit TransitionScene(Services services) : services_(services) {}
    TransitionScene(const TransitionScene&) = delete;
    TransitionScene& operator=(const TransitionScene&) = delete;

    // When the scene holding the cover starts.
    void Start();
    // Every frame: watches the background load.
    void Update();

    float transitionDuration = DEFAULT_TRANSITION_DURATION;
    // The cover image's opacity.
    float alpha() const { return alpha_; }
    Phase phase() const { return phase_; }
    // Once uncovered the cover is gone from its scene.
    bool removed() const { return removed_; }

  private:
    void OnCovered();

    Services services_;
    TweenTarget image_;
    float alpha_ = 0;
    Phase phase_ = Phase::Idle;
    bool removed_ = false;
    std::shared_ptr<AsyncSceneLoad> load_;
};

}  // namespace vexlo
