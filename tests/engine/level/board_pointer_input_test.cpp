/*
 * Feeds pointer, wheel and secondary button events into the board's input and checks the state it
 * hands out once per frame. Events gather between calls to NextFrame, which turns them into down,
 * held and up flags, touch positions and summed movement. Each test therefore alternates between
 * sending events and taking a frame, and a second frame without events shows what is reset.
 */
#include "game/ui/level/board_pointer_input.hpp"

#include <gtest/gtest.h>

namespace vexlo::test {
namespace {

// Window height used to flip y: an event at y = 200 is reported at 1000 - 200 = 800.
constexpr float HEIGHT = 1000;

PointerEvent Pointer(PointerPhase phase, float x, float y, std::int64_t id = MOUSE_POINTER_ID) {
    return {phase, id, x, y};
}

TEST(BoardPointerInput, APressMoveAndReleaseAcrossFrames) {
    BoardPointerInput input;
    input.Handle(Pointer(PointerPhase::Down, 100, 200));
    PointerFrame frame = input.NextFrame(0.1, HEIGHT);
    EXPECT_TRUE(frame.down);
    EXPECT_TRUE(frame.held);
    EXPECT_FALSE(frame.up);
    EXPECT_EQ(frame.touchCount, 1);
    // Screen pixels run up from the bottom.
    EXPECT_EQ(frame.position, (Vector3{100, 800, 0}));

    input.Handle(Pointer(PointerPhase::Move, 130, 180));
    frame = input.NextFrame(0.2, HEIGHT);
    EXPECT_FALSE(frame.down);
    EXPECT_TRUE(frame.held);
    // The event's y fell from 200 to 180, which is upward on the screen, so the delta is +20.
    EXPECT_EQ(frame.touchDeltas[0], (Vector3{30, 20, 0}));

    input.Handle(Pointer(PointerPhase::Up, 140, 180));
    frame = input.NextFrame(0.3, HEIGHT);
    EXPECT_TRUE(frame.up);
    EXPECT_FALSE(frame.held);
    EXPECT_EQ(frame.touchCount, 0);
    EXPECT_EQ(frame.position, (Vector3{140, 820, 0}));
    // A frame without new events: the release is reported once and then cleared.
    frame = input.NextFrame(0.4, HEIGHT);
    EXPECT_FALSE(frame.up);
    EXPECT_FALSE(frame.down);
}

// The release is held back for a frame, so code that polls once per frame sees the press before
// its end.
TEST(BoardPointerInput, ATapWithinOneFrameIsSeenOverTwo) {
    BoardPointerInput input;
    input.Handle(Pointer(PointerPhase::Down, 10, 10));
    input.Handle(Pointer(PointerPhase::Up, 10, 10));
    const PointerFrame first = input.NextFrame(0, HEIGHT);
    EXPECT_TRUE(first.down);
    EXPECT_TRUE(first.held);
    EXPECT_FALSE(first.up);
    const PointerFrame second = input.NextFrame(0.016, HEIGHT);
    EXPECT_TRUE(second.up);
    EXPECT_FALSE(second.held);
}

TEST(BoardPointerInput, TwoFingersMakeAPinchAndTheFirstStaysPrimary) {
    BoardPointerInput input;
    input.Handle(Pointer(PointerPhase::Down, 100, 500, 1));
    input.Handle(Pointer(PointerPhase::Down, 300, 500, 2));
    PointerFrame frame = input.NextFrame(0, HEIGHT);
    EXPECT_EQ(frame.touchCount, 2);
    input.Handle(Pointer(PointerPhase::Move, 50, 500, 1));
    input.Handle(Pointer(PointerPhase::Move, 350, 500, 2));
    frame = input.NextFrame(0.016, HEIGHT);
    // y = 500 is the middle of the window, so the flip leaves it unchanged. Index 0 still belongs
    // to the finger that came down first.
    EXPECT_EQ(frame.touchPositions[0], (Vector3{50, 500, 0}));
    EXPECT_EQ(frame.touchDeltas[0], (Vector3{-50, 0, 0}));
    EXPECT_EQ(frame.touchDeltas[1], (Vector3{50, 0, 0}));
    // The second finger leaving is no release of the primary pointer.
    input.Handle(Pointer(PointerPhase::Up, 350, 500, 2));
    frame = input.NextFrame(0.032, HEIGHT);
    EXPECT_FALSE(frame.up);
    EXPECT_EQ(frame.touchCount, 1);
}

TEST(BoardPointerInput, WheelStepsAndRightDragsAreSummedPerFrame) {
    BoardPointerInput input;
    input.Handle(WheelEvent{0, 1});
    input.Handle(WheelEvent{0, 2});
    input.Handle(SecondaryButtonEvent{true, 100, 100});
    input.Handle(Pointer(PointerPhase::Move, 110, 90));
    input.Handle(Pointer(PointerPhase::Move, 130, 80));
    PointerFrame frame = input.NextFrame(0, HEIGHT);
    EXPECT_EQ(frame.wheel, 3);
    EXPECT_TRUE(frame.panHeld);
    EXPECT_FALSE(frame.held);
    // From (100, 100) through (110, 90) to (130, 80): 10 + 20 across and 10 + 10 upward.
    EXPECT_EQ(frame.panDelta, (Vector3{30, 20, 0}));
    input.Handle(SecondaryButtonEvent{false, 130, 80});
    frame = input.NextFrame(0.016, HEIGHT);
    EXPECT_EQ(frame.wheel, 0);
    EXPECT_FALSE(frame.panHeld);
    EXPECT_EQ(frame.panDelta, (Vector3{}));
}

}  // namespace
}  // namespace vexlo::test
