// The pointer events that reached the board (those the interface did not take), gathered into one
// frame for the board's input code: the primary pointer (the mouse, or the first finger), the
// fingers of a pinch, the mouse wheel and the right-button drag. A press and release within one
// frame are handed on over two frames, so even the quickest tap is seen as a tap.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "core/input/pointer_frame.hpp"
#include "engine/platform/input_event.hpp"

namespace vexlo {

class BoardPointerInput final {
  public:
    // Pointer, wheel and right-button events; others are ignored.
    void Handle(const InputEvent& event);
    // The frame at `time`; `windowHeight` turns window pixels (y down) into the frame's screen
    // pixels (y up). The interface flags are the caller's.
    PointerFrame NextFrame(double time, float windowHeight);
    // The primary pointer in window pixels, while one is down.
    std::optional<glm::vec2> PrimaryWindowPoint() const;
    // Forgets every pointer (the screen lost them, a popup took over).
    void Reset();

  private:
    struct Touch {
        std::int64_t id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 previous{0.0f};
        bool downThisFrame = false;
        bool releasePending = false;  // lifted in the frame it went down
    };

    Touch* Find(std::int64_t id);

    std::vector<Touch> touches_;  // in the order they went down
    glm::vec2 lastPrimary_{0.0f};
    bool primaryDown_ = false;
    bool primaryUp_ = false;
    float wheel_ = 0;
    bool panHeld_ = false;
    glm::vec2 mouse_{0.0f};
    glm::vec2 panDelta_{0.0f};
};

}  // namespace vexlo
