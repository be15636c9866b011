// Scenes by build index: the one active scene and the scenes loaded additively on top of it (the
// transition cover), replaced as a whole by a background load whose activation the caller holds
// back until it is ready. Every change asked for during a frame is applied at the start of the
// next Update, so no scene is destroyed while one of its calls runs.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/scene.hpp"

namespace vexlo {

// A background load: progress stops at 0.9 until activation is allowed, then the next Update
// replaces every loaded scene with the new one and the load is done.
class AsyncSceneLoad final {
  public:
    static constexpr float READY_PROGRESS = 0.9f;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = false;

  private:
    friend class SceneManager;
    int buildIndex_ = 0;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager final {
  public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    // A scene's factory; the same index registered twice keeps the last one.
    void Register(int buildIndex, Factory factory);
    bool IsRegistered(int buildIndex) const { return factories_.contains(buildIndex); }

    // Replaces every loaded scene with `buildIndex` at the next Update.
    void LoadScene(int buildIndex);
    // Adds `buildIndex` on top of the loaded scenes at the next Update.
    void LoadSceneAdditive(int buildIndex);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int buildIndex);
    // Destroys `scene` at the next Update (the active scene stays until replaced).
    void UnloadScene(const Scene& scene);

    // Applies the changes asked for since the last call, starts new scenes, then updates every
    // loaded scene from the bottom up.
    void Update(float dt);
    void LateUpdate();
    void Draw() const;
    // From the top scene down; true when a scene took the event.
    bool HandleInput(const InputEvent& event);

    // The scene loaded last by a replacing load; null before the first one.
    Scene* activeScene() const { return scenes_.empty() ? nullptr : scenes_.front().get(); }
    int ActiveSceneIndex() const { return scenes_.empty() ? -1 : scenes_.front()->buildIndex(); }
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
    bool IsLoaded(int buildIndex) const;
    // Destroys every scene now, the top one first (when the game quits).
    void UnloadAll();

  private:
    struct Request {
        enum class Kind { Replace, Add, Unload } kind;
        int buildIndex = 0;
        const Scene* scene = nullptr;
    };
    std::unique_ptr<Scene> Create(int buildIndex) const;
    void ApplyRequests();
    void ReplaceWith(int buildIndex);

    std::map<int, Factory> factories_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Scene*> notStarted_;
    std::vector<Request> requests_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> loads_;
};

}  // namespace vexlo
