/*
 * Tests the tween engine by running tweens on the parts of a plain Sprite and comparing values at
 * chosen times. Getters and setters link a tween to the sprite's fields, a TweenTarget groups the
 * tweens that belong to it, and a TweenClock feeds the engine frames that land exactly on the
 * asked time. A shared log string records which callbacks ran and in what order. Linear easing is
 * used where a halfway value must be easy to work out by hand.
 */
#include "engine/tween/tween_engine.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/tween/tween_clock.hpp"

namespace vexlo {
namespace {

using testing::TweenClock;

// Something with animated parts, as a widget would have.
struct Sprite {
    float scale = 1;
    glm::vec2 position{0.0f};
    glm::vec3 angles{0.0f};
    glm::vec4 colour{1.0f};
    TweenTarget target;

    // The returned functions hold a pointer to this sprite, so it must stay at the same address
    // and outlive any call to them.
    std::function<float()> GetScale() {
        return [this] { return scale; };
    }
    std::function<void(float)> SetScale() {
        return [this](float v) { scale = v; };
    }
};

// The clock keeps a reference to the engine and is therefore declared after it.
class TweenEngineTest : public ::testing::Test {
  protected:
    TweenHandle ScaleTo(float end, float duration) {
        return tweens.To<float>(sprite.target, sprite.GetScale(), sprite.SetScale(), end, duration);
    }

    TweenEngine tweens;
    TweenClock clock{tweens};
    Sprite sprite;
    std::string log;
};

TEST_F(TweenEngineTest, MovesFromTheValueAtTheEndOfTheDelayAndCompletesOnce) {
    // The delay takes 0.5 s and the move 1 s, so the tween ends at 1.5 s. With the start read as 2
    // when the delay is over, the value at 1.0 s is halfway from 2 to 3.
    ScaleTo(3, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { log += "done"; });
    clock.RunUntil(0.25);
    EXPECT_EQ(sprite.scale, 1);
    sprite.scale = 2;  // changed during the delay: the tween starts from here
    EXPECT_TRUE(tweens.IsTweening(sprite.target));
    clock.RunUntil(1.0);
    EXPECT_FLOAT_EQ(sprite.scale, 2.5f);
    clock.RunUntil(1.5);
    EXPECT_EQ(sprite.scale, 3);
    EXPECT_EQ(log, "done");
    // Running on well past the end shows that the callback does not fire a second time.
    clock.RunUntil(3);
    EXPECT_EQ(log, "done");
    EXPECT_FALSE(tweens.IsTweening(sprite.target));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenEngineTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<std::pair<double, float>> samples;  // time, scale
        bool completes;
    };
    // Each pass lasts 1 s between 1 and 3. At 1.25 s a restarted pass is a quarter of the way up,
    // 1 + 0.5 = 1.5, while a yoyo is a quarter of the way down, 3 - 0.5 = 2.5. An even number of
    // yoyo passes ends back at 1. On a boundary the finished pass counts: at 1.0 s Restart still
    // shows 3.
    const Case cases[] = {
        {LoopType::Restart, 2, {{0.5, 2}, {1.0, 3}, {1.25, 1.5f}, {2.0, 3}}, true},
        {LoopType::Yoyo, 2, {{0.5, 2}, {1.0, 3}, {1.25, 2.5f}, {2.0, 1}}, true},
        {LoopType::Yoyo, -1, {{0.5, 2}, {1.5, 2}, {2.0, 1}, {2.5, 2}, {7.0, 3}}, false},
    };
    for (const Case& c : cases) {
        TweenEngine engine;
        TweenClock time{engine};
        Sprite s;
        bool done = false;
        engine.To<float>(s.target, s.GetScale(), s.SetScale(), 3, 1)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { done = true; });
        for (const auto& [t, expected] : c.samples) {
            time.RunUntil(t);
            EXPECT_NEAR(s.scale, expected, 1e-4) << "loops " << c.loops << " at " << t;
        }
        EXPECT_EQ(done, c.completes);
        // A finished tween must have left the engine, while the endless one must still be held by
        // it.
        EXPECT_EQ(engine.IsTweening(s.target), !c.completes);
    }
}

TEST_F(TweenEngineTest, EndlessPulseKeepsGoingUntilKilled) {
    // A button grows to 1.5 times its scale in 0.25 s and back, endlessly.
    TweenHandle pulse = ScaleTo(1.5f, 0.25f).SetEase(Ease::OutSine).SetLoops(-1, LoopType::Yoyo);
    clock.RunUntil(0.25);
    EXPECT_FLOAT_EQ(sprite.scale, 1.5f);
    clock.RunUntil(0.5);
    EXPECT_FLOAT_EQ(sprite.scale, 1.0f);
    // 60.125 s is 240 passes of 0.25 s and half of the next. After an even number of passes the
    // scale is on its way up again, so the expected value is the start plus half a unit times the
    // eased progress at 0.5. Timing that drifted over many loops would show here.
    clock.RunUntil(60.125);
    EXPECT_NEAR(sprite.scale, 1.0f + 0.5f * EaseValue(Ease::OutSine, 0.5f), 1e-4);
    pulse.Kill(true);  // an endless tween has no end to jump to: it just stops
    const float stoppedAt = sprite.scale;
    clock.RunUntil(61);
    EXPECT_EQ(sprite.scale, stoppedAt);
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenEngineTest, RelativeMovesAddToTheStartValue) {
    sprite.position = {5, 1};
    tweens
        .To<glm::vec2>(
            sprite.target, [&] { return sprite.position; },
            [&](glm::vec2 p) { sprite.position = p; }, glm::vec2(0, 250), 0.5f)
        .SetRelative()
        .SetDelay(0.25f);
    // Set after the tween was made but within its delay. The offset (0, 250) is added to this
    // value, giving (7, 252), and not to the (5, 1) it had at creation.
    sprite.position = {7, 2};
    clock.RunUntil(1);
    EXPECT_EQ(sprite.position, glm::vec2(7, 252));
}

TEST_F(TweenEngineTest, RotationsTakeTheShortWayUnlessToldOtherwise) {
    struct Case {
        glm::vec3 start;
        glm::vec3 end;
        RotateMode mode;
        bool relative;
        glm::vec3 halfway;
        glm::vec3 last;
    };
    // The shortest way from 350 to 10 is +20, so the angle runs on to 370 instead of wrapping
    // round. Beyond360 keeps a full turn that the shortest way would reduce to nothing. A relative
    // rotation adds its end as given even in Shortest mode: 270 stays 270 and passes 135 halfway,
    // where the short way would have gone to -90.
    const Case cases[] = {
        {{0, 350, 0}, {0, 10, 0}, RotateMode::Shortest, false, {0, 360, 0}, {0, 370, 0}},
        {{0, -90, 0}, {0, 0, 0}, RotateMode::Shortest, false, {0, -45, 0}, {0, 0, 0}},
        {{0, 0, 0}, {0, 360, 0}, RotateMode::Beyond360, false, {0, 180, 0}, {0, 360, 0}},
        {{90, 0, 0}, {0, 270, 0}, RotateMode::Shortest, true, {90, 135, 0}, {90, 270, 0}},
        {{0, 0, 0}, {-35, 0, 180}, RotateMode::Shortest, true, {-17.5f, 0, 90}, {-35, 0, 180}},
    };
    for (const Case& c : cases) {
        TweenEngine engine;
        TweenClock time{engine};
        Sprite s;
        s.angles = c.start;
        engine
            .Rotate(
                s.target, [&] { return s.angles; }, [&](glm::vec3 a) { s.angles = a; }, c.end, 1,
                c.mode)
            .SetEase(Ease::Linear)
            .SetRelative(c.relative);
        time.RunUntil(0.5);
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(s.angles[axis], c.halfway[axis], 1e-3);
        time.RunUntil(1);
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(s.angles[axis], c.last[axis], 1e-3);
    }
}

TEST_F(TweenEngineTest, ColoursMoveAllChannelsAndFadesOnlyTheAlpha) {
    sprite.colour = {1, 0.5f, 0, 1};
    auto get = [&] { return sprite.colour; };
    auto set = [&](glm::vec4 c) { sprite.colour = c; };
    tweens.Fade(sprite.target, get, set, 0.5f, 0.3f).SetEase(Ease::OutSine);
    clock.RunUntil(0.3);
    // Exact equality holds for the other channels because a fade must leave them untouched.
    EXPECT_EQ(sprite.colour, glm::vec4(1, 0.5f, 0, 0.5f));
    // Starts at 0.3 s from the faded colour, so 0.8 s is halfway: red 1 to 0 gives 0.5, green 0.5
    // to 1 gives 0.75, and alpha also runs from 0.5 to 1.
    tweens.To<glm::vec4>(sprite.target, get, set, glm::vec4(0, 1, 1, 1), 1).SetEase(Ease::Linear);
    clock.RunUntil(0.8);
    EXPECT_NEAR(sprite.colour.r, 0.5f, 1e-5);
    EXPECT_NEAR(sprite.colour.g, 0.75f, 1e-5);
    EXPECT_NEAR(sprite.colour.a, 0.75f, 1e-5);
}

TEST_F(TweenEngineTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    TweenHandle stopped = ScaleTo(3, 1).SetEase(Ease::Linear).OnComplete([&] { log += "a"; });
    Sprite other;
    TweenHandle completed = tweens.To<float>(other.target, other.GetScale(), other.SetScale(), 5, 1)
                                .SetDelay(2)
                                .OnComplete([&] { log += "b"; });
    clock.RunUntil(0.5);
    stopped.Kill();
    // Killed at 0.5 s, while still in its 2 s delay. Completing must set the end value and run the
    // callback even though the tween never began to move.
    completed.Kill(true);
    EXPECT_EQ(log, "b");
    EXPECT_FLOAT_EQ(sprite.scale, 2);
    EXPECT_EQ(other.scale, 5);
    clock.RunUntil(3);
    EXPECT_EQ(log, "b");
    EXPECT_FLOAT_EQ(sprite.scale, 2);
    EXPECT_FALSE(stopped.IsActive());
    completed.Kill(true);  // a finished tween ignores further kills
    EXPECT_EQ(log, "b");
}

TEST_F(TweenEngineTest, KillByTargetTouchesOnlyThatTarget) {
    Sprite other;
    ScaleTo(3, 1).OnComplete([&] { log += "mine "; });
    tweens.DelayedCall(
        0.5f, [&] { log += "mine-call "; }, &sprite.target);
    tweens.To<float>(other.target, other.GetScale(), other.SetScale(), 4, 1).OnComplete([&] {
        log += "other ";
    });
    tweens.DelayedCall(0.5f, [&] { log += "free "; });
    // The count covers the scale tween and the delayed call that was given this target. Both
    // complete at once, in the order they were made, without waiting for the clock.
    EXPECT_EQ(tweens.Kill(sprite.target, true), 2);
    EXPECT_EQ(log, "mine mine-call ");
    EXPECT_EQ(sprite.scale, 3);
    EXPECT_FALSE(tweens.IsTweening(sprite.target));
    EXPECT_TRUE(tweens.IsTweening(other.target));
    clock.RunUntil(1);
    EXPECT_EQ(log, "mine mine-call free other ");
}

TEST_F(TweenEngineTest, CallbacksRunInCreationOrderAndLaterTweensWaitForTheNextFrame) {
    // Captured by reference and filled in further down, because the killer must be created before
    // its victim to run ahead of it.
    TweenHandle victim;
    tweens.DelayedCall(0.1f, [&] {
        log += "killer ";
        victim.Kill();
    });
    tweens.DelayedCall(0.1f, [&] {
        log += "first ";
        tweens.DelayedCall(0, [&] { log += "made-in-callback "; });
    });
    victim = tweens.DelayedCall(0.1f, [&] { log += "killed "; });
    tweens.DelayedCall(0.1f, [&] { log += "second "; });
    // One frame of 0.2 s makes all four calls due together. The victim is killed by a callback
    // earlier in the same frame and must not run, and the call made inside a callback waits for
    // the next frame despite its zero delay.
    clock.Frame(0.2);
    EXPECT_EQ(log, "killer first second ");
    clock.Frame(0.01);
    EXPECT_EQ(log, "killer first second made-in-callback ");
}

TEST_F(TweenEngineTest, TweensOfADestroyedTargetAreDroppedUnrun) {
    int calls = 0;
    auto doomed = std::make_unique<Sprite>();
    Sprite* raw = doomed.get();
    tweens
        .To<float>(
            raw->target, raw->GetScale(),
            [&calls, raw](float v) {
                ++calls;
                raw->scale = v;
            },
            2, 1)
        .OnComplete([&] { ++calls; });
    tweens.DelayedCall(
        0.5f, [&] { ++calls; }, &raw->target);
    // The sequence is still in its opening interval when the sprite goes away. It must be dropped
    // as a whole, without running its own completion callback.
    SequenceHandle sequence = tweens.Sequence();
    sequence.AppendInterval(0.5f).Append(
        tweens.To<float>(raw->target, raw->GetScale(), raw->SetScale(), 0, 1));
    sequence.OnComplete([&] { ++calls; });
    clock.RunUntil(0.25);
    const int before = calls;
    // From here raw dangles, so a getter or setter that still ran would touch freed memory. The
    // count must stay at what the first quarter second produced.
    doomed.reset();
    clock.RunUntil(3);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenEngineTest, ScopedTweenKillsWhatItHoldsWhenReplacedOrDropped) {
    {
        ScopedTween pulse = ScaleTo(2, 1).SetLoops(-1, LoopType::Yoyo);
        clock.RunUntil(0.5);
        pulse = ScaleTo(5, 1).SetEase(Ease::Linear);
        clock.RunUntil(1);
        // A single active tween shows that assigning the new handle killed the endless one, which
        // would otherwise never leave the engine.
        EXPECT_EQ(tweens.ActiveCount(), 1u);
        EXPECT_TRUE(pulse.IsActive());
    }
    // Read after the scope has closed. The second tween would have reached 5 at 1.5 s, so an
    // unchanged scale at 2 s shows it was killed.
    const float dropped = sprite.scale;
    clock.RunUntil(2);
    EXPECT_EQ(sprite.scale, dropped);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace vexlo
