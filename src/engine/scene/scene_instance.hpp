// The static `Instance` of an object that belongs to one scene: set when the object is created,
// cleared when it is destroyed with its scene.
#pragma once

namespace vexlo {

template <class T>
class SceneInstance {
  public:
    static T* Instance() { return instance_; }

  protected:
    SceneInstance() { instance_ = static_cast<T*>(this); }
    ~SceneInstance() {
        if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
    }
    SceneInstance(const SceneInstance&) = delete;
    SceneInstance& operator=(const SceneInstance&) = delete;

  private:
    static inline T* instance_ = nullptr;
};

}  // namespace vexlo
