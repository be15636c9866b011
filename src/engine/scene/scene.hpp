// One scene of the game, known by its build index. The scene manager creates it, starts it before
// its first update, updates it every frame, draws it and hands it input; it never changes the
// set of scenes from inside a scene's call, so a scene may ask for its own replacement anywhere.
#pragma once

#include "engine/platform/input_event.hpp"

namespace vexlo {

class Scene {
  public:
    explicit Scene(int buildIndex) : buildIndex_(buildIndex) {}
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }

    // Once, before the scene's first update.
    virtual void Start() {}
    // Every frame, `dt` seconds of game time after the previous one.
    virtual void Update(float /*dt*/) {}
    // Every frame after the animations have moved, before drawing.
    virtual void LateUpdate() {}
    // Draws what the scene shows; changes nothing.
    virtual void Draw() const {}
    // Input reaches the scenes from the top one down until one takes it.
    virtual bool HandleInput(const InputEvent& /*event*/) { return false; }

  private:
    int buildIndex_;
};

}  // namespace vexlo
