/*
 * Maps each SDL event to at most one engine event, and Poll passes the results to its sink in
 * queue order. Between events the translator remembers the window size that scales finger
 * positions, whether the left button is down, and which pointer id each touching finger holds.
 * Each of these is changed by one event and read by later ones, so events must be translated in
 * the order they arrived.
 */
#include "engine/platform/event_translator.hpp"

#include <SDL.h>

namespace vexlo {

void EventTranslator::SetWindowSize(int width, int height) {
    // Kept at 1 or more for scaling touches, while the ResizeEvent carries SDL's numbers
    // unchanged.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

std::optional<InputEvent> EventTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        return QuitEvent{};
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            SetWindowSize(event.window.data1, event.window.data2);
            return ResizeEvent{event.window.data1, event.window.data2};
        }
        return std::nullopt;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (event.button.button == SDL_BUTTON_RIGHT) {
            return SecondaryButtonEvent{down, static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
        }
        if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
        // Only a change of state passes. A second Down without an Up between, or an Up whose press
        // was never seen, is dropped, so Down and Up alternate for the mouse pointer.
        if (down == mouseDown_) return std::nullopt;
        mouseDown_ = down;
        return PointerEvent{down ? PointerPhase::Down : PointerPhase::Up, MOUSE_POINTER_ID,
                            static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        return PointerEvent{PointerPhase::Move, MOUSE_POINTER_ID, static_cast<float>(event.motion.x),
                            static_cast<float>(event.motion.y)};
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        // SDL reports flipped (natural) scrolling with the opposite sign, so a y of -1 is turned
        // back into 1.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        return WheelEvent{static_cast<float>(event.wheel.x) * flip, static_cast<float>(event.wheel.y) * flip};
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return TranslateFinger(event);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return KeyEvent{SDL_GetKeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN,
                        event.key.repeat != 0, (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0,
                        (event.key.keysym.mod & KMOD_SHIFT) != 0};
    case SDL_TEXTINPUT:
        return TextInputEvent{event.text.text};
    case SDL_DROPFILE: {
        if (event.drop.file == nullptr) return std::nullopt;
        FileDropEvent drop{event.drop.file};
        // SDL leaves freeing the path to the receiver. The copy in drop has to be made first, and
        // the same event must not be translated twice.
        SDL_free(event.drop.file);
        return drop;
    }
    default:
        return std::nullopt;
    }
}

std::optional<InputEvent> EventTranslator::TranslateFinger(const SDL_Event& event) {
    const std::int64_t key = event.tfinger.fingerId;
    auto found = fingerIds_.find(key);
    PointerPhase phase = PointerPhase::Move;
    std::int64_t id = 0;
    if (event.type == SDL_FINGERDOWN) {
        phase = PointerPhase::Down;
        // A repeated Down for a finger still on record keeps its id. New ids count up from 1, so
        // they stay clear of the mouse's 0, and a finger that lifts and returns gets a new one.
        id = found != fingerIds_.end() ? found->second : nextFingerId_++;
        fingerIds_[key] = id;
    } else {
        // A move or lift of a finger whose touch began before we listened has no pointer to continue.
        if (found == fingerIds_.end()) return std::nullopt;
        id = found->second;
        if (event.type == SDL_FINGERUP) {
            phase = PointerPhase::Up;
            fingerIds_.erase(found);
        }
    }
    // SDL gives finger positions as fractions of the window: x = 0.5 in a window 540 wide becomes
    // 270.
    return PointerEvent{phase, id, event.tfinger.x * static_cast<float>(width_),
                        event.tfinger.y * static_cast<float>(height_)};
}

void EventTranslator::Poll(const std::function<void(const InputEvent&)>& sink) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (auto translated = Translate(event)) sink(*translated);
    }
}

}  // namespace vexlo
