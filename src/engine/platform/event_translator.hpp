// Turns SDL events into engine input events. Mouse button 1 and every finger become pointer
// events on one path, the right button its own event; the mouse events SDL synthesises from
// touches are dropped so a touch is seen once.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "engine/platform/input_event.hpp"

union SDL_Event;

namespace vexlo {

class EventTranslator final {
public:
    // Finger events carry normalised coordinates; the window size in window pixels scales them.
    void SetWindowSize(int width, int height);

    std::optional<InputEvent> Translate(const SDL_Event& event);

    // Drains SDL's queue through Translate and hands each engine event to `sink`.
    void Poll(const std::function<void(const InputEvent&)>& sink);

private:
    std::optional<InputEvent> TranslateFinger(const SDL_Event& event);

    int width_ = 1;
    int height_ = 1;
    bool mouseDown_ = false;
    std::map<std::int64_t, std::int64_t> fingerIds_;
    std::int64_t nextFingerId_ = 1;
};

}  // namespace vexlo
