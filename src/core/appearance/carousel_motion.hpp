// The motion of one appearance carousel as per-frame math: dragging, coasting to a stop, snapping
// the nearest card to the centre, centring on a chosen card, endless wrap-around and the cards'
// scale by distance from the centre. Card positions are anchored x in canvas units from the
// carousel's centre; the area is measured in screen pixels.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

namespace vexlo {

struct CarouselTuning {
    float minScale = 0.7f;
    float maxScale = 1.25f;
    float scalePower = 0.9f;
    float scaleDamping = 230;
    float decelerationSpeed = 10;
    float snapThreshold = 3;
    float snapSpeed = 25;
};

struct CarouselArea {
    float minX = 0;
    float maxX = 0;
    // Unknown until the carousel has scaled in, so that no press counts as inside before then.
    float minY = std::numeric_limits<float>::max();
    float maxY = -std::numeric_limits<float>::max();
    float scaleFactor = 1;  // screen pixels per canvas unit
    float screenWidth = 411;
};

struct CarouselPointer {
    bool held = false;
    float x = 0;  // screen pixels
    float y = 0;
};

class CarouselMotion final {
  public:
    enum class State { Idle, Dragging, Coasting, Snapping, Centring };

    struct Frame {
        bool centred = false;                    // a CenterOn finished this frame
        std::optional<std::size_t> snappedCard;  // a snap finished on this card this frame
    };

    // `cardAnchoredX`: the cards left to right; their spacing is that of the first two.
    CarouselMotion(CarouselArea area, std::vector<float> cardAnchoredX, CarouselTuning tuning = {});

    Frame Update(float dt, const CarouselPointer& pointer);
    void CenterOn(std::size_t card);
    void SetVerticalBounds(float minY, float maxY);

    float anchoredX(std::size_t card) const { return x_[card]; }
    float scale(std::size_t card) const { return scale_[card]; }
    // Card indexes in on-screen order, left to right.
    const std::vector<std::size_t>& order() const { return order_; }
    std::size_t cardCount() const { return x_.size(); }
    State state() const { return state_; }
    float movement() const { return movement_; }
    bool isPlayerInteractingWith() const { return isPlayerInteractingWith_; }
    float spacing() const { return spacing_; }
    float centerX() const { return centerX_; }
    float screenAdaptRatio() const { return screenAdaptRatio_; }

  private:
    bool Inside(const CarouselPointer& pointer) const;
    // Distance of a card from the centre in reference pixels (screen pixels × screenAdaptRatio).
    float AdaptedDistance(std::size_t card) const;
    // A step toward the centre for `card`: at most `maxStep` canvas units, never past it.
    float StepToCentre(std::size_t card, float maxStep) const;
    void Move();
    void UpdateScales();

    CarouselArea area_;
    CarouselTuning tuning_;
    std::vector<float> x_;
    std::vector<float> scale_;
    std::vector<std::size_t> order_;
    float spacing_ = 0;
    float centerX_ = 0;
    float screenAdaptRatio_ = 1;

    State state_ = State::Idle;
    float movement_ = 0;
    float mouseLastXposition_ = 0;
    std::optional<std::size_t> centerOnCard_;
    bool isPlayerInteractingWith_ = false;
};

}  // namespace vexlo
