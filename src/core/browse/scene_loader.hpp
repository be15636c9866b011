// What the game flow asks of the scene machinery: which scene is active and the additive load of
// the transition cover on top of it.
#pragma once

namespace vexlo {

class SceneLoader {
  public:
    virtual ~SceneLoader() = default;
    // Build index of the scene on screen.
    virtual int ActiveSceneIndex() const = 0;
    // Loads `scene` on top of the active one, which stays.
    virtual void LoadSceneAdditive(int scene) = 0;
};

}  // namespace vexlo
