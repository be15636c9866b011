// Timed animations of any value reached through a getter and a setter, delayed calls and
// sequences, all advanced by one Update per frame with the frame time. Every tween names the
// TweenTarget it animates: tweens die unrun with their target, and can be killed or queried by it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/shake.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/tween/tween_target.hpp"
#include "engine/tween/value_tween.hpp"

namespace vexlo {

enum class RotateMode {
    Shortest,   // each angle turns the short way to the end angle (never more than 180°)
    Beyond360,  // angles go from start to end as given, 360° and more turn full circles
};

template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> ||
    std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>;

class TweenEngine final {
  public:
    // `seed` fixes every shake's path, so runs and screenshots repeat.
    explicit TweenEngine(std::uint64_t seed = 1) : random_(seed) {}
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Moves a float, a 2D or 3D vector or an RGBA colour from its value at the start (after the
    // delay) to `end` in `duration` seconds.
    template <TweenValue T>
    TweenHandle To(TweenTarget& target, std::type_identity_t<std::function<T()>> get,
                   std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
        return Add(
            std::make_shared<tween_detail::ValueTween<T>>(std::move(get), std::move(set), end),
            &target, duration);
    }
    // Turns Euler angles in degrees to `end`; relative rotations always go the full way.
    TweenHandle Rotate(TweenTarget& target, std::function<glm::vec3()> get,
                       std::function<void(glm::vec3)> set, glm::vec3 end, float duration,
                       RotateMode mode = RotateMode::Shortest);
    // Fades the alpha of an RGBA colour, leaving red, green and blue as they are.
    TweenHandle Fade(TweenTarget& target, std::function<glm::vec4()> get,
                     std::function<void(glm::vec4)> set, float endAlpha, float duration);
    // Shakes a position around where it is at the start and brings it back there.
    TweenHandle Shake(TweenTarget& target, std::function<glm::vec3()> get,
                      std::function<void(glm::vec3)> set, const ShakeSettings& settings);
    TweenHandle Shake(TweenTarget& target, std::function<glm::vec2()> get,
                      std::function<void(glm::vec2)> set, const ShakeSettings& settings);
    // Runs `call` after `delay` seconds unless killed first or `owner` is gone by then.
    TweenHandle DelayedCall(float delay, std::function<void()> call, TweenTarget* owner = nullptr);
    // An empty sequence that plays from the next update; fill it before then.
    SequenceHandle Sequence(TweenTarget* owner = nullptr);

    // Advances every animation by `dt` seconds, in the order they were made. Animations made
    // during an update start at the next one.
    void Update(float dt);

    // Kills every animation made for `target` (sequences by their own owner); returns how many.
    int Kill(const TweenTarget& target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const TweenTarget& target) const;
    std::size_t ActiveCount() const;

  private:
    TweenHandle Add(std::shared_ptr<tween_detail::Animation> animation, const TweenTarget* target,
                    float duration);

    std::vector<std::shared_ptr<tween_detail::Animation>> animations_;
    std::uint64_t random_;
    bool updating_ = false;
};

}  // namespace vexlo
