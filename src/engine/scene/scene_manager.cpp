/*
 * Keeps a stack of scenes built by registered factories and passes each frame's calls and input to
 * them. Loading and unloading only record a request; the next Update applies the plain requests in
 * order, then the async loads, then starts new scenes and updates them all. That keeps scenes_
 * unchanged while the loops over it run. notStarted_ holds plain pointers to scenes owned by
 * scenes_, so an entry must be dropped along with its scene.
 */
#include "engine/scene/scene_manager.hpp"

#include <algorithm>
#include <string>

#include "core/platform/logs.hpp"

namespace vexlo {

// Registering an index again replaces its earlier factory.
void SceneManager::Register(int buildIndex, Factory factory) {
    factories_[buildIndex] = std::move(factory);
}

void SceneManager::LoadScene(int buildIndex) {
    requests_.push_back({Request::Kind::Replace, buildIndex});
}

void SceneManager::LoadSceneAdditive(int buildIndex) {
    requests_.push_back({Request::Kind::Add, buildIndex});
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    auto load = std::make_shared<AsyncSceneLoad>();
    load->buildIndex_ = buildIndex;
    loads_.push_back(load);
    return load;
}

void SceneManager::UnloadScene(const Scene& scene) {
    requests_.push_back({Request::Kind::Unload, scene.buildIndex(), &scene});
}

bool SceneManager::IsLoaded(int buildIndex) const {
    return std::any_of(scenes_.begin(), scenes_.end(),
                       [&](const auto& scene) { return scene->buildIndex() == buildIndex; });
}

std::unique_ptr<Scene> SceneManager::Create(int buildIndex) const {
    const auto factory = factories_.find(buildIndex);
    if (factory == factories_.end()) {
        DeveloperLog::LogError("No scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return factory->second();
}

void SceneManager::ReplaceWith(int buildIndex) {
    // Checked before anything is unloaded, so an unknown index is logged and the present scenes
    // keep running.
    if (!factories_.contains(buildIndex)) {
        DeveloperLog::LogError("No scene with build index " + std::to_string(buildIndex));
        return;
    }
    // The old scenes are destroyed before the new one is built, so they never exist side by side.
    UnloadAll();
    std::unique_ptr<Scene> scene = Create(buildIndex);
    if (!scene) return;
    notStarted_.push_back(scene.get());
    scenes_.push_back(std::move(scene));
}

// Destroys from the top down, so a scene added later goes before those beneath it.
void SceneManager::UnloadAll() {
    while (!scenes_.empty()) scenes_.pop_back();
    notStarted_.clear();
}

void SceneManager::ApplyRequests() {
    // Taken out first, so a request made by a scene's constructor or destructor during this loop
    // waits for the next Update.
    std::vector<Request> requests = std::move(requests_);
    requests_.clear();
    for (const Request& request : requests) {
        switch (request.kind) {
            case Request::Kind::Replace:
                ReplaceWith(request.buildIndex);
                break;
            case Request::Kind::Add:
                if (std::unique_ptr<Scene> scene = Create(request.buildIndex)) {
                    notStarted_.push_back(scene.get());
                    scenes_.push_back(std::move(scene));
                }
                break;
            case Request::Kind::Unload: {
                // The search skips the bottom scene, so an unload request never removes it. The
                // stored pointer is compared but not followed, as its scene may be gone by now.
                const auto at =
                    std::find_if(scenes_.begin() + (scenes_.empty() ? 0 : 1), scenes_.end(),
                                 [&](const auto& scene) { return scene.get() == request.scene; });
                if (at == scenes_.end()) break;
                // Has to come before the erase below, which destroys the scene and makes `at`
                // invalid.
                std::erase(notStarted_, at->get());
                scenes_.erase(at);
                break;
            }
        }
    }
    std::vector<std::shared_ptr<AsyncSceneLoad>> loads = std::move(loads_);
    loads_.clear();
    for (const auto& load : loads) {
        // A load below READY_PROGRESS is only raised to it here, so the switch of scenes comes in
        // a later Update, once allowSceneActivation is set. Until then the load goes back into
        // loads_. The scene itself is built at the switch.
        if (load->progress_ < AsyncSceneLoad::READY_PROGRESS) {
            load->progress_ = AsyncSceneLoad::READY_PROGRESS;
        } else if (load->allowSceneActivation) {
            ReplaceWith(load->buildIndex_);
            load->progress_ = 1;
            load->done_ = true;
            continue;
        }
        loads_.push_back(load);
    }
}

void SceneManager::Update(float dt) {
    ApplyRequests();
    const std::vector<Scene*> starting = std::move(notStarted_);
    notStarted_.clear();
    // New scenes all start before any scene is updated in this frame.
    for (Scene* scene : starting) scene->Start();
    for (std::size_t i = 0; i < scenes_.size(); ++i) scenes_[i]->Update(dt);
}

void SceneManager::LateUpdate() {
    for (std::size_t i = 0; i < scenes_.size(); ++i) scenes_[i]->LateUpdate();
}

void SceneManager::Draw() const {
    for (const auto& scene : scenes_) scene->Draw();
}

bool SceneManager::HandleInput(const InputEvent& event) {
    // The reverse of the drawing order, so the scene drawn last, on top, is asked first.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
        if ((*it)->HandleInput(event)) return true;
    }
    return false;
}

}  // namespace vexlo
