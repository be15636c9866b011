/*
 * Drives tween sequences with a test clock and checks what they write and which callbacks run, and
 * in what order. The fixture builds tweens that read and write the fields of a small Part through
 * lambdas, and the tests chain them into sequences on one engine. Time moves when a test advances
 * the clock, either to a given moment or by one frame of chosen length, so results can be checked
 * at exact points. The cases cover looping, killing, and callbacks that change or destroy what the
 * sequence is working on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween_engine.hpp"
#include "tests/engine/tween/tween_clock.hpp"

namespace vexlo {
namespace {

using testing::TweenClock;

// Stands in for an object on screen. The target ties tweens to the object's lifetime, so
// destroying a Part also ends the tweens made for it.
struct Part {
    float scale = 1;
    glm::vec2 position{0.0f};
    glm::vec3 angles{0.0f};
    TweenTarget target;
};

class SequenceTest : public ::testing::Test {
  protected:
    // The lambdas hold a reference to the part, so it must stay where it is while the tween can
    // still run. No start value is passed: it is read through the getter, which lets a chained
    // tween carry on from where the one before it stopped.
    TweenHandle ScaleTo(Part& part, float end, float duration, Ease ease) {
        return tweens
            .To<float>(
                part.target, [&part] { return part.scale; }, [&part](float v) { part.scale = v; },
                end, duration)
            .SetEase(ease);
    }
    TweenHandle MoveTo(Part& part, glm::vec2 end, float duration, Ease ease) {
        return tweens
            .To<glm::vec2>(
                part.target, [&part] { return part.position; },
                [&part](glm::vec2 p) { part.position = p; }, end, duration)
            .SetEase(ease);
    }
    // Goes through Rotate rather than To, since angles are turned the short way round and not
    // simply run from number to number.
    TweenHandle TurnTo(Part& part, glm::vec3 end, float duration) {
        return tweens.Rotate(
            part.target, [&part] { return part.angles; }, [&part](glm::vec3 a) { part.angles = a; },
            end, duration);
    }
    // Pops a button in: at once to 0, after `delay` up to 1.25 × `base`, then settles at `base`.
    SequenceHandle AppearPop(Part& part, float base, float delay, float duration) {
        // The scale is set here and not by a tween, so the button is already hidden during the
        // delay.
        part.scale = 0;
        return tweens.Sequence(&part.target)
            .AppendInterval(delay)
            .Append(ScaleTo(part, 1.25f * base, duration, Ease::OutSine))
            .Append(ScaleTo(part, base, 0.2f * duration, Ease::InSine));
    }

    TweenEngine tweens;
    // The clock is built from the engine and has to be declared after it.
    TweenClock clock{tweens};
    std::string log;
};

TEST_F(SequenceTest, PopupFromBelowArrivesAndItsButtonsPopInTurn) {
    Part panel, close, accept;
    panel.position = {0, -1300};
    MoveTo(panel, {0, 40}, 0.3f, Ease::OutSine);
    // The close button waits 0.3 s, until the panel has arrived, peaks at 0.55 and settles at 0.6
    // after another 0.2 x 0.25 = 0.05 s. The accept button starts at that 0.55, peaks at 0.8 with
    // a scale of 1.25 x 0.8 = 1, and settles at 0.85.
    AppearPop(close, 1, 0.3f, 0.25f);
    AppearPop(accept, 0.8f, 0.55f, 0.25f).OnComplete([&] { log += "accept settled"; });

    clock.RunUntil(0.15);
    EXPECT_GT(panel.position.y, -1300);
    EXPECT_LT(panel.position.y, 40);
    clock.RunUntil(0.3);
    EXPECT_EQ(panel.position, glm::vec2(0, 40));
    EXPECT_EQ(close.scale, 0);
    clock.Frame(0.01);
    EXPECT_GT(close.scale, 0);
    clock.RunUntil(0.55);
    EXPECT_FLOAT_EQ(close.scale, 1.25f);
    EXPECT_EQ(accept.scale, 0);
    clock.Frame(0.01);
    EXPECT_GT(accept.scale, 0);
    clock.RunUntil(0.6);
    EXPECT_EQ(close.scale, 1);
    clock.RunUntil(0.8);
    EXPECT_FLOAT_EQ(accept.scale, 1.0f);
    // The peak is not the end: OnComplete waits for the settling tween too.
    EXPECT_EQ(log, "");
    clock.RunUntil(0.85);
    EXPECT_FLOAT_EQ(accept.scale, 0.8f);
    EXPECT_EQ(log, "accept settled");
}

TEST_F(SequenceTest, ActionAtTheMiddleSeesTheMiddleState) {
    // A shrink-and-back pulse: through 0 at 0.125 s, where the action runs, back at 0.25 s.
    Part sign;
    std::vector<float> seen;
    tweens.Sequence(&sign.target)
        .Append(ScaleTo(sign, 0, 0.125f, Ease::OutSine))
        .AppendCallback([&] { seen.push_back(sign.scale); })
        .Append(ScaleTo(sign, 1, 0.125f, Ease::OutSine))
        .OnComplete([&] { seen.push_back(sign.scale); });
    clock.RunUntil(0.1);
    EXPECT_TRUE(seen.empty());
    clock.RunUntil(0.125);
    // The comparison with 0 is exact. The shrinking tween must have written its end value before
    // the callback runs, and the growing tween must not have written anything yet.
    EXPECT_EQ(seen, std::vector<float>{0});
    clock.RunUntil(0.25);
    EXPECT_EQ(seen, (std::vector<float>{0, 1}));
}

TEST_F(SequenceTest, FlipTurnsEdgeOnJumpsToTheOtherSideAndTurnsBack) {
    Part card;
    std::vector<float> atMiddle;
    tweens.Sequence(&card.target)
        .Append(TurnTo(card, {0, 90, 0}, 0.25f))
        .AppendCallback([&] {
            atMiddle.push_back(card.angles.y);
            // At 90 degrees the card is seen edge-on, so the jump to -90 is not visible. The
            // second tween has to take its start from this new value when its turn comes. Had it
            // been read while the sequence was being built, the card would not turn back from -90.
            card.angles.y = 90 - 180;
        })
        .Append(TurnTo(card, {0, 0, 0}, 0.25f));
    clock.RunUntil(0.25);
    EXPECT_EQ(atMiddle, std::vector<float>{90});
    EXPECT_EQ(card.angles.y, -90);
    clock.RunUntil(0.375);
    EXPECT_LT(card.angles.y, 0);  // turns back from -90 the short way, not through 180
    EXPECT_GT(card.angles.y, -90);
    clock.RunUntil(0.5);
    EXPECT_EQ(card.angles.y, 0);
}

TEST_F(SequenceTest, ItemsRunInTimeOrderEvenInOneLongFrame) {
    Part a, b, c;
    SequenceHandle sequence = tweens.Sequence();
    // Tween a runs from 0 to 1 s and b joins it at 0 for half a second. The callback sits at 1.5,
    // c runs from 2 to 3, and the appended callback goes to the end of the whole sequence, at 3.
    sequence.Append(ScaleTo(a, 2, 1, Ease::Linear).OnComplete([&] { log += "a "; }))
        .Join(ScaleTo(b, 3, 0.5f, Ease::Linear).OnComplete([&] { log += "b "; }))
        .InsertCallback(1.5f, [&] { log += "at-1.5 "; })
        .Insert(2, ScaleTo(c, 4, 1, Ease::Linear).OnComplete([&] { log += "c "; }))
        .AppendCallback([&] { log += "last "; })
        .OnComplete([&] { log += "done"; });
    clock.Frame(0.25);
    // After a quarter of a second, a has gone 0.25 of the way from 1 to 2, and b, at twice the
    // pace, half of the way from 1 to 3.
    EXPECT_FLOAT_EQ(a.scale, 1.25f);
    EXPECT_FLOAT_EQ(b.scale, 2.0f);
    // This one frame jumps past the end of everything. The callbacks must still come in order of
    // time, so b, done at 0.5, is logged before a, done at 1, although a was added first.
    clock.Frame(10);
    EXPECT_EQ(log, "b a at-1.5 c last done");
    EXPECT_EQ(a.scale, 2);
    EXPECT_EQ(c.scale, 4);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, EndlessSequenceRestartsFromItsFirstState) {
    // A finger demonstrating a path: to the first point, then along two cells, again and again.
    Part finger;
    int starts = 0;
    finger.position = {5, 5};
    SequenceHandle demo = tweens.Sequence(&finger.target);
    // One round takes 0.01 + 0.5 + 0.5 = 1.01 s. The short first move brings the finger back from
    // the last cell almost at once, so the path looks the same in each round.
    demo.AppendCallback([&] { ++starts; })
        .Append(MoveTo(finger, {0, 0}, 0.01f, Ease::Linear))
        .Append(MoveTo(finger, {0, 1}, 0.5f, Ease::Linear))
        .Append(MoveTo(finger, {1, 1}, 0.5f, Ease::Linear))
        .SetLoops(-1);
    clock.RunUntil(0.26);
    EXPECT_NEAR(finger.position.y, 0.5f, 1e-4);
    clock.RunUntil(1.01);
    // At exactly the end of a round the finger is still on the last cell, and the callback of the
    // next round has not run.
    EXPECT_EQ(finger.position, glm::vec2(1, 1));
    EXPECT_EQ(starts, 1);
    clock.RunUntil(1.01 + 0.26);
    EXPECT_NEAR(finger.position.x, 0.0f, 1e-4);
    EXPECT_NEAR(finger.position.y, 0.5f, 1e-4);
    EXPECT_EQ(starts, 2);
    clock.RunUntil(100);
    // 99 rounds take 99.99 s, so at 100 s the hundredth has just begun.
    EXPECT_EQ(starts, 100);
    demo.Kill();
    // An endless sequence does not finish by itself, so its target counts as tweening until the
    // kill.
    EXPECT_FALSE(tweens.IsTweening(finger.target));
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestInOrder) {
    Part part;
    SequenceHandle sequence = tweens.Sequence(&part.target);
    sequence.Append(ScaleTo(part, 2, 1, Ease::Linear))
        .AppendCallback([&] { log += "middle "; })
        .Append(ScaleTo(part, 0.5f, 1, Ease::Linear))
        .OnComplete([&] { log += "done"; });
    clock.RunUntil(0.5);
    // The sequence counts as one, whatever it contains. Completing it at 0.5 s runs the callback
    // in the middle, writes the end of the second tween and then calls OnComplete, as if the time
    // had passed.
    EXPECT_EQ(tweens.Kill(part.target, true), 1);
    EXPECT_EQ(log, "middle done");
    EXPECT_EQ(part.scale, 0.5f);

    log.clear();
    SequenceHandle stopped = tweens.Sequence(&part.target);
    // The clock already stands at 0.5, so the callback is due at 1.0. The plain kill comes at 0.75
    // and drops it without running it.
    stopped.AppendInterval(0.5f).AppendCallback([&] { log += "never"; });
    clock.RunUntil(0.75);
    stopped.Kill();
    clock.RunUntil(2);
    EXPECT_EQ(log, "");
}

TEST_F(SequenceTest, CallbackThatKillsItsSequenceStopsIt) {
    Part part;
    SequenceHandle sequence = tweens.Sequence(&part.target);
    // The first three callbacks share the same moment, so the kill has to stop the walk through
    // the items at once and not at the next frame. "after" and "done" must stay out of the log.
    sequence.AppendCallback([&] { log += "first "; })
        .AppendCallback([&] { sequence.Kill(); })
        .AppendCallback([&] { log += "after "; })
        .Append(ScaleTo(part, 3, 1, Ease::Linear))
        .OnComplete([&] { log += "done"; });
    clock.RunUntil(2);
    EXPECT_EQ(log, "first ");
    EXPECT_EQ(part.scale, 1);
}

TEST_F(SequenceTest, CallbackThatDestroysALaterTweensTargetEndsTheSequence) {
    // The callback destroys the Part that the next tween would read and write. The lambdas hold a
    // raw pointer, so a single call after that would touch freed memory. The count of writes lives
    // outside the Part and can still be read afterwards.
    auto doomed = std::make_unique<Part>();
    Part* raw = doomed.get();
    int writes = 0;
    SequenceHandle sequence = tweens.Sequence();
    sequence.AppendInterval(0.5f)
        .AppendCallback([&] { doomed.reset(); })
        .Append(tweens.To<float>(
            raw->target, [raw] { return raw->scale; },
            [raw, &writes](float v) {
                ++writes;
                raw->scale = v;
            },
            2, 1))
        .OnComplete([&] { log += "done"; });
    // The whole 1.5 s pass in one frame, so the target disappears and its tween falls due within
    // the same update. The sequence then ends without calling OnComplete.
    clock.Frame(5);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(log, "");
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, RepeatedShakeAfterAPause) {
    // Wait 2 s, shake up and down twice, again and again; the rest position never drifts.
    Part tile;
    tile.position = {10, 20};
    std::vector<float> heights;
    const ShakeSettings shake{0.25f, {0, 20, 0}, 10, 90, true};
    // Makes a new tween on each call, because the sequence needs a separate one for each of the
    // two shakes.
    auto shakeOnce = [&] {
        return tweens.Shake(
            tile.target, [&] { return tile.position; }, [&](glm::vec2 p) { tile.position = p; },
            shake);
    };
    tweens.Sequence(&tile.target)
        .AppendInterval(2)
        .Append(shakeOnce())
        .Append(shakeOnce())
        .SetLoops(-1);
    clock.RunUntil(2);
    EXPECT_EQ(tile.position, glm::vec2(10, 20));
    float highest = 0;
    // A round lasts 2 + 0.25 + 0.25 = 2.5 s, so 7.5 is the end of the third one and the tile must
    // be back at rest exactly. A shake that took a displaced height as its starting point would
    // show up there as drift.
    while (clock.now() < 7.5) {
        clock.Frame(testing::TEST_FRAME);
        EXPECT_EQ(tile.position.x, 10);
        highest = std::max(highest, std::abs(tile.position.y - 20));
        EXPECT_LE(std::abs(tile.position.y - 20), 20.0f);
    }
    // The bounds inside the loop would also hold for a tile that never moved, so this checks that
    // it really shook.
    EXPECT_GT(highest, 5.0f);
    clock.RunUntil(7.5);
    EXPECT_EQ(tile.position, glm::vec2(10, 20));
}

}  // namespace
}  // namespace vexlo
