/*
 * Fades a cover in or out around a scene change, driven by tween callbacks and a polled load.
 * Start picks the direction from transitionStart; covering leads through OnCovered to the load,
 * which Update then releases.
 */
#include "game/scenes/transition_scene.hpp"

#include "core/platform/logs.hpp"

namespace vexlo {

void TransitionScene::Start() {
    GameManager* gameManager = services_.gameManager;
    if (gameManager == nullptr) {
        removed_ = true;
        return;
    }
    // Each fade takes half the duration, 2.5 seconds at the default of 5.
    const float fade = transitionDuration * 0.5f;
    auto get = [this] { return alpha_; };
    auto set = [this](float alpha) { alpha_ = alpha; };
    if (gameManager->transitionStart) {
        // Cleared at once, so that the next scene's cover takes the uncovering path.
        gameManager->transitionStart = false;
        phase_ = Phase::Covering;
        alpha_ = 0;
        services_.tweens.To<float>(image_, get, set, 1.0f, fade)
            .SetEase(Ease::InQuad)
            .OnComplete([this] { OnCovered(); });
        return;
    }
    services_.batteryMode.ApplyFrameRateTarget();
    if (gameManager->previousScene == GameManager::GAME_SCENE &&
        gameManager->nextScene == GameManager::LEVELS_SELECTION_SCENE) {
        services_.sounds.PlayMainMenuTheme();
    }
    phase_ = Phase::Uncovering;
    alpha_ = 1;
    services_.tweens.To<float>(image_, get, set, 0.0f, fade)
        .SetEase(Ease::InQuad)
        .OnComplete([this] {
            phase_ = Phase::Idle;
            removed_ = true;
        });
}

void TransitionScene::OnCovered() {
    PlayerDataSaveLoad& playerData = services_.playerData;
    if (playerData.SaveRequested()) {
        // A failed write keeps the request up for the next transition; the error is logged.
        (void)playerData.SavePlayerDataActual();
    }
    phase_ = Phase::Loading;
    load_ = services_.scenes.LoadSceneAsync(services_.gameManager->nextScene);
}

void TransitionScene::Update() {
    if (!load_ || load_->isDone()) return;
    // The load begins after the cover is opaque, so the swap allowed here happens out of sight.
    if (load_->progress() >= AsyncSceneLoad::READY_PROGRESS) load_->allowSceneActivation = true;
}

}  // namespace vexlo
