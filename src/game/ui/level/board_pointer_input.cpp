/*
 * Collects input events between frames and turns them into one PointerFrame per NextFrame call.
 * Handle keeps a list of touches in press order and adds up wheel and drag movement; NextFrame
 * copies that state out, then clears the one-frame flags and sums. The front touch is the primary
 * pointer, so the order of the list decides whose press, release and position are reported.
 */
#include "game/ui/level/board_pointer_input.hpp"

#include <algorithm>

namespace vexlo {

// The result points into the vector, so it holds only until the next push_back or erase.
BoardPointerInput::Touch* BoardPointerInput::Find(std::int64_t id) {
    const auto it = std::find_if(touches_.begin(), touches_.end(),
                                 [id](const Touch& t) { return t.id == id; });
    return it != touches_.end() ? &*it : nullptr;
}

void BoardPointerInput::Handle(const InputEvent& event) {
    if (const auto* wheel = std::get_if<WheelEvent>(&event)) {
        wheel_ += wheel->y;
        return;
    }
    if (const auto* secondary = std::get_if<SecondaryButtonEvent>(&event)) {
        panHeld_ = secondary->down;
        // Drags are measured from the press point: pressed at (100, 50) and moved to (110, 45),
        // the sum is (10, -5), which the frame reports as (10, 5).
        mouse_ = {secondary->x, secondary->y};
        return;
    }
    const auto* pointer = std::get_if<PointerEvent>(&event);
    if (pointer == nullptr) return;
    const glm::vec2 at{pointer->x, pointer->y};
    if (pointer->id == MOUSE_POINTER_ID) {
        if (panHeld_) panDelta_ += at - mouse_;
        mouse_ = at;
    }
    Touch* touch = Find(pointer->id);
    switch (pointer->phase) {
        case PointerPhase::Down:
            // A repeated Down is dropped, so an id is listed at most once.
            if (touch != nullptr) return;
            if (touches_.empty()) primaryDown_ = true;
            touches_.push_back({pointer->id, at, at, true, false});
            break;
        case PointerPhase::Move:
            if (touch != nullptr) touch->position = at;
            break;
        case PointerPhase::Up:
            if (touch == nullptr) return;
            touch->position = at;
            // Erasing here would make `held` false in the frame that reports the press, so
            // NextFrame removes the touch after passing it on.
            if (touch->downThisFrame) {
                touch->releasePending = true;
            } else {
                if (touch == &touches_.front()) {
                    primaryUp_ = true;
                    lastPrimary_ = at;
                }
                touches_.erase(touches_.begin() + (touch - touches_.data()));
            }
            break;
    }
}

PointerFrame BoardPointerInput::NextFrame(double time, float windowHeight) {
    auto screen = [windowHeight](glm::vec2 p) { return Vector3{p.x, windowHeight - p.y, 0}; };
    PointerFrame frame;
    frame.time = time;
    frame.down = primaryDown_;
    frame.up = primaryUp_;
    frame.held = !touches_.empty();
    // With no touch left, the stored position still tells the release frame where the pointer was.
    if (!touches_.empty()) lastPrimary_ = touches_.front().position;
    frame.position = screen(lastPrimary_);
    frame.touchCount = static_cast<int>(touches_.size());
    for (std::size_t k = 0; k < 2 && k < touches_.size(); ++k) {
        frame.touchPositions[k] = screen(touches_[k].position);
        frame.touchDeltas[k] = screen(touches_[k].position) - screen(touches_[k].previous);
    }
    frame.wheel = wheel_;
    frame.panHeld = panHeld_;
    frame.panDelta = {panDelta_.x, -panDelta_.y, 0};

    // Ready for the next frame: releases held back from this one come now.
    primaryDown_ = false;
    primaryUp_ = false;
    wheel_ = 0;
    panDelta_ = glm::vec2(0.0f);
    for (std::size_t k = 0; k < touches_.size();) {
        Touch& touch = touches_[k];
        touch.previous = touch.position;
        touch.downThisFrame = false;
        if (touch.releasePending) {
            if (k == 0) {
                primaryUp_ = true;
                lastPrimary_ = touch.position;
            }
            // The next touch moves into slot k, so k must not advance.
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        ++k;
    }
    return frame;
}

std::optional<glm::vec2> BoardPointerInput::PrimaryWindowPoint() const {
    if (touches_.empty()) return std::nullopt;
    return touches_.front().position;
}

void BoardPointerInput::Reset() {
    touches_.clear();
    primaryDown_ = false;
    primaryUp_ = false;
    wheel_ = 0;
    panHeld_ = false;
    panDelta_ = glm::vec2(0.0f);
}

}  // namespace vexlo
