// The game flow's view of the engine's scenes.
#pragma once

#include "core/browse/scene_loader.hpp"
#include "engine/scene/scene_manager.hpp"

namespace vexlo {

class SceneLoaderAdapter final : public SceneLoader {
  public:
    explicit SceneLoaderAdapter(SceneManager& scenes) : scenes_(scenes) {}
    int ActiveSceneIndex() const override { return scenes_.ActiveSceneIndex(); }
    void LoadSceneAdditive(int scene) override { scenes_.LoadSceneAdditive(scene); }

  private:
    SceneManager& scenes_;
};

}  // namespace vexlo
