// The widgets of a screen that slide in from off-screen when it opens and back out when it leaves.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/tween/ease.hpp"
#include "engine/tween/tween_engine.hpp"
#include "engine/ui/widget.hpp"

namespace vexlo {

class ScreenSlides final {
  public:
    // `offset` leads from the widget's place to where it comes from and goes; `delay` holds back
    // its slide-in.
    void Add(ui::Widget& widget, glm::vec2 offset, float delay = 0.0f);

    // Every widget jumps by its offset and glides back to its place.
    void SlideIn(TweenEngine& tweens, float duration, Ease ease) const;
    // Every widget ends its slide-in, then glides away by its offset.
    void SlideOut(TweenEngine& tweens, float duration, Ease ease) const;
    // Ends the running slides at their goals (before the screen lays itself out anew).
    void Finish(TweenEngine& tweens) const;

  private:
    struct Slide {
        ui::Widget* widget = nullptr;
        glm::vec2 offset{0.0f};
        float delay = 0.0f;
        TweenTarget target;
    };
    static void Glide(TweenEngine& tweens, Slide& slide, glm::vec2 to, float duration, float delay,
                      Ease ease);

    // Tween targets must keep their address.
    std::vector<std::unique_ptr<Slide>> slides_;
};

}  // namespace vexlo
