/*
 * Advances a carousel frame by frame: Update sets movement_ according to the state, Move shifts
 * all cards by it, and UpdateScales resizes them. A centring request outranks the pointer, and a
 * held pointer inside the area outranks coasting and snapping. Card indexes into x_ and scale_
 * stay fixed, while order_ rotates to record who stands where from left to right.
 */
#include "core/appearance/carousel_motion.hpp"

#include <algorithm>
#include <cmath>

namespace vexlo {

namespace {

constexpr float SCREEN_REFERENCE_WIDTH = 411;
constexpr float AT_CENTRE = 0.1f;    // reference pixels
constexpr float DRAG_THRESHOLD = 1;  // canvas units a frame
constexpr float CENTRING_SPEED_SCALE = 100;

}  // namespace

CarouselMotion::CarouselMotion(CarouselArea area, std::vector<float> cardAnchoredX,
                               CarouselTuning tuning)
    : area_(area), tuning_(tuning), x_(std::move(cardAnchoredX)), scale_(x_.size(), 1) {
    for (std::size_t i = 0; i < x_.size(); ++i) order_.push_back(i);
    // With fewer than two cards the spacing stays 0, which turns wrap-around off in Move.
    if (x_.size() >= 2) spacing_ = x_[1] - x_[0];
    centerX_ = (area_.minX + area_.maxX) / 2;
    // Update divides pointer travel by this factor, so it must not be zero.
    if (area_.scaleFactor <= 0) area_.scaleFactor = 1;
    // On a screen 822 pixels wide the ratio is 0.5, so 200 screen pixels count as 100 reference
    // pixels.
    screenAdaptRatio_ = area_.screenWidth > 0 ? SCREEN_REFERENCE_WIDTH / area_.screenWidth : 1;
    UpdateScales();
}

void CarouselMotion::CenterOn(std::size_t card) {
    if (card >= x_.size()) return;
    centerOnCard_ = card;
    state_ = State::Centring;
}

void CarouselMotion::SetVerticalBounds(float minY, float maxY) {
    area_.minY = minY;
    area_.maxY = maxY;
}

bool CarouselMotion::Inside(const CarouselPointer& pointer) const {
    return pointer.x >= area_.minX && pointer.x <= area_.maxX && pointer.y >= area_.minY &&
           pointer.y <= area_.maxY;
}

float CarouselMotion::AdaptedDistance(std::size_t card) const {
    return std::fabs(x_[card]) * area_.scaleFactor * screenAdaptRatio_;
}

float CarouselMotion::StepToCentre(std::size_t card, float maxStep) const {
    // With a limit of 25, a card at 40 steps by -25 to 15, then by -15 to exactly 0.
    const float step = std::min(std::fabs(x_[card]), maxStep);
    return x_[card] > 0 ? -step : step;
}

CarouselMotion::Frame CarouselMotion::Update(float dt, const CarouselPointer& pointer) {
    Frame frame;
    if (centerOnCard_) {
        isPlayerInteractingWith_ = false;
        const std::size_t card = *centerOnCard_;
        const float e = AdaptedDistance(card);
        if (e <= AT_CENTRE) {
            centerOnCard_.reset();
            // The idle state leaves movement_ alone, so without this reset the cards would go on
            // sliding every frame.
            movement_ = 0;
            state_ = State::Idle;
            frame.centred = true;
        } else {
            // Steps are per frame, not scaled by dt. With the default tuning a card up to 100
            // reference pixels away moves at most 50 canvas units, and one 300 away at most 150.
            movement_ = StepToCentre(
                card, tuning_.snapSpeed * 2 * std::max(1.0f, e / CENTRING_SPEED_SCALE));
        }
    } else if (pointer.held && Inside(pointer)) {
        if (state_ != State::Dragging) {
            state_ = State::Dragging;
            // The first held frame only records the pointer; measuring from the previous press's
            // position would make the cards jump.
            movement_ = 0;
            isPlayerInteractingWith_ = false;
        } else {
            movement_ = (pointer.x - mouseLastXposition_) / area_.scaleFactor;
            // Once set, the flag survives a pause in the drag; a press that barely moves leaves it
            // false and can still count as a tap.
            if (std::fabs(movement_) > DRAG_THRESHOLD) isPlayerInteractingWith_ = true;
        }
        mouseLastXposition_ = pointer.x;
    } else {
        // Also reached when a held pointer leaves the area. The last frame's movement decides: by
        // default 8 units coasts, while 2 units, or holding still before release, snaps.
        if (state_ == State::Dragging) {
            state_ =
                std::fabs(movement_) > tuning_.snapThreshold ? State::Coasting : State::Snapping;
        }
        if (state_ == State::Coasting) {
            if (std::fabs(movement_) > tuning_.snapThreshold) {
                // Clamped so that a long frame stops the card instead of throwing it back.
                movement_ *=
                    std::max(0.0f, 1 - dt * tuning_.decelerationSpeed / tuning_.snapThreshold);
            } else {
                state_ = State::Snapping;
            }
        }
        // Not an else branch, so coasting that has just ended takes its first snap step in the
        // same frame. The nearest card is looked up anew each frame, and a tie goes to the one
        // further left.
        if (state_ == State::Snapping) {
            std::size_t nearest = order_.front();
            for (const std::size_t card : order_) {
                if (AdaptedDistance(card) < AdaptedDistance(nearest)) nearest = card;
            }
            if (AdaptedDistance(nearest) > AT_CENTRE) {
                movement_ = StepToCentre(nearest, tuning_.snapSpeed);
            } else {
                movement_ = 0;
                state_ = State::Idle;
                isPlayerInteractingWith_ = false;
                frame.snappedCard = nearest;
            }
        }
    }
    if (movement_ != 0) Move();
    UpdateScales();
    return frame;
}

void CarouselMotion::Move() {
    for (float& x : x_) x += movement_;
    if (spacing_ <= 0) return;
    const auto screenX = [&](std::size_t card) { return centerX_ + x_[card] * area_.scaleFactor; };
    // Each pass moves one card across the ring; one pass per card is always enough.
    for (std::size_t pass = 0; pass < order_.size(); ++pass) {
        // Only the edge the cards are moving towards is tested, so a card that has just wrapped is
        // not sent straight back. With cards at -200, 0 and 200, the last one wraps to -400 and
        // the order 0, 1, 2 becomes 2, 0, 1.
        if (movement_ > 0 && screenX(order_.back()) >= area_.maxX) {
            x_[order_.back()] = x_[order_.front()] - spacing_;
            std::rotate(order_.rbegin(), order_.rbegin() + 1, order_.rend());
        } else if (movement_ < 0 && screenX(order_.front()) <= area_.minX) {
            x_[order_.front()] = x_[order_.back()] + spacing_;
            std::rotate(order_.begin(), order_.begin() + 1, order_.end());
        } else {
            break;
        }
    }
}

void CarouselMotion::UpdateScales() {
    for (std::size_t card = 0; card < x_.size(); ++card) {
        // With the default tuning a centred card has falloff 0 and scale 1.25; at 230 reference
        // pixels falloff is 1, and the clamp holds the scale at 0.7.
        const float falloff =
            std::pow(AdaptedDistance(card) / tuning_.scaleDamping, tuning_.scalePower);
        scale_[card] =
            std::clamp(tuning_.maxScale * (1 - falloff), tuning_.minScale, tuning_.maxScale);
    }
}

}  // namespace vexlo
