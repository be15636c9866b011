/*
 * Drives a ring of cards frame by frame with made-up pointers and frame times, and reads back
 * movement, state and positions. Time and touch both enter through Update: a held pointer drags, a
 * released one lets the ring coast, snap and come to rest, while CenterOn sends a chosen card to
 * the middle. Positions are measured from the centre, so a card at 0 is centred, and movement is
 * the distance of the last frame, negative to the left.
 */
#include "core/appearance/carousel_motion.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace vexlo {
namespace {

// A 411-pixel screen (adapt ratio 1) with the area spanning it and three cards 300 apart.
CarouselArea Area(float scaleFactor = 1) {
    CarouselArea area;
    area.minX = 0;
    area.maxX = 411;
    area.minY = 0;
    area.maxY = 200;
    area.scaleFactor = scaleFactor;
    area.screenWidth = 411;
    return area;
}

CarouselMotion Three(float scaleFactor = 1) {
    return CarouselMotion(Area(scaleFactor), {0, 300, 600});
}

const CarouselPointer RELEASED{};
CarouselPointer HeldAt(float x) {
    return {true, x, 100};
}

TEST(CarouselMotionTest, GeometryComesFromTheAreaAndTheFirstTwoCards) {
    CarouselArea area = Area();
    area.screenWidth = 822;
    const CarouselMotion motion(area, {-100, 150, 400});
    EXPECT_FLOAT_EQ(motion.spacing(), 250);
    EXPECT_FLOAT_EQ(motion.centerX(), 205.5f);
    EXPECT_FLOAT_EQ(motion.screenAdaptRatio(), 0.5f);
}

TEST(CarouselMotionTest, CardsShrinkAwayFromTheCentre) {
    // Card 1 works out at 1.25 × (1 - 0.207), about 0.99. At 230 units the same formula would give
    // 0, so 0.7 is a floor, and it holds on the left side as well.
    const CarouselMotion motion(Area(), {0, 40, 230, -600});
    EXPECT_FLOAT_EQ(motion.scale(0), 1.25f);
    EXPECT_NEAR(motion.scale(1), 1.25f * (1 - std::pow(40.0f / 230.0f, 0.9f)), 1e-6);
    EXPECT_FLOAT_EQ(motion.scale(2), 0.7f);
    EXPECT_FLOAT_EQ(motion.scale(3), 0.7f);
}

TEST(CarouselMotionTest, DraggingFollowsThePointerInCanvasUnits) {
    CarouselMotion motion = Three(2);
    // The first held frame only sets the starting point, so grabbing the ring does not make it
    // jump.
    motion.Update(0.016f, HeldAt(200));
    EXPECT_FLOAT_EQ(motion.movement(), 0);
    EXPECT_EQ(motion.state(), CarouselMotion::State::Dragging);
    motion.Update(0.016f, HeldAt(201));
    // One pixel at scale factor 2 is half a unit, too little to count as interaction. The next
    // step of -4 pixels gives -2, which does count, and leaves card 0 at 0.5 - 2 = -1.5.
    EXPECT_FLOAT_EQ(motion.movement(), 0.5f);
    EXPECT_FALSE(motion.isPlayerInteractingWith());
    motion.Update(0.016f, HeldAt(197));
    EXPECT_FLOAT_EQ(motion.movement(), -2);
    EXPECT_TRUE(motion.isPlayerInteractingWith());
    EXPECT_FLOAT_EQ(motion.anchoredX(0), -1.5f);

    // A press outside the area is no drag.
    CarouselMotion other = Three();
    other.Update(0.016f, {true, 200, 500});
    EXPECT_NE(other.state(), CarouselMotion::State::Dragging);
}

TEST(CarouselMotionTest, AFlickCoastsWrapsAroundAndSnapsTheNearestCard) {
    CarouselMotion motion = Three();
    motion.Update(0.016f, HeldAt(300));
    motion.Update(0.016f, HeldAt(220));  // -80 a frame
    float previous = std::fabs(motion.movement());
    std::optional<std::size_t> snapped;
    int frames = 0;
    // The cap keeps a ring that never settles from hanging the test; the assertion after the loop
    // then fails.
    while (!snapped && frames < 1000) {
        const CarouselMotion::Frame frame = motion.Update(0.016f, RELEASED);
        snapped = frame.snappedCard;
        if (motion.state() == CarouselMotion::State::Coasting) {
            EXPECT_LT(std::fabs(motion.movement()), previous);
            previous = std::fabs(motion.movement());
        }
        if (motion.state() == CarouselMotion::State::Snapping) {
            EXPECT_LE(std::fabs(motion.movement()), 25.0f);
        }
        // The ring keeps its spacing in on-screen order.
        const std::vector<std::size_t>& order = motion.order();
        // The order lists card numbers from left to right, so neighbours in it stay 300 apart even
        // after a card has wrapped round.
        for (std::size_t i = 1; i < order.size(); ++i) {
            EXPECT_NEAR(motion.anchoredX(order[i]) - motion.anchoredX(order[i - 1]), 300, 1e-3);
        }
        ++frames;
    }
    ASSERT_TRUE(snapped.has_value());
    EXPECT_NEAR(motion.anchoredX(*snapped), 0, 0.1);
    EXPECT_EQ(motion.state(), CarouselMotion::State::Idle);
    EXPECT_FALSE(motion.isPlayerInteractingWith());
    // Travelling left, the leftmost card went round to the right end at least once.
    EXPECT_NE(motion.order().front(), 0u);
}

TEST(CarouselMotionTest, ALongFrameStopsTheCoastInsteadOfReversingIt) {
    CarouselMotion motion = Three();
    motion.Update(0.016f, HeldAt(100));
    motion.Update(0.016f, HeldAt(150));
    // The release comes at +50, and a whole second of slowing down is applied at once. It must end
    // at zero or above, since a negative value would mean the ring had turned back.
    motion.Update(1.0f, RELEASED);
    EXPECT_GE(motion.movement(), 0);
}

TEST(CarouselMotionTest, CentringMovesFasterFromFarAndReportsOnce) {
    CarouselMotion motion(Area(), {-600, -300, 0});
    motion.CenterOn(0);
    motion.Update(0.016f, RELEASED);
    // 600 reference pixels away: 25 × 2 × 6 a frame.
    EXPECT_FLOAT_EQ(motion.movement(), 300);
    int centred = 0;
    // Twenty more frames are enough to arrive and then stand still, so a report repeated at rest
    // would push the count past 1.
    for (int i = 0; i < 20; ++i) centred += motion.Update(0.016f, RELEASED).centred ? 1 : 0;
    EXPECT_EQ(centred, 1);
    EXPECT_NEAR(motion.anchoredX(0), 0, 0.1);
}

}  // namespace
}  // namespace vexlo
