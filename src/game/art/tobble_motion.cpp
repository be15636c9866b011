/*
 * Computes poses and effect states as closed formulas of elapsed time, so nothing is carried from
 * one call to the next and frames may be skipped or repeated. Variation comes from hashing the
 * seed, blink slot or drop number, which gives the same answer on each call. Most motions are
 * built from easing curves or damped waves chosen to meet the neighbouring pose where one hands
 * over to another. Outside their time range the timed effects return default values, and landings
 * settle into the idle pose.
 */
#include "game/art/tobble_motion.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "game/art/noise.hpp"

namespace vexlo::art {

namespace {

constexpr float PI = glm::pi<float>();
constexpr float TAU = glm::two_pi<float>();

constexpr float BLINK_SLOT = 3.1f;  // one blink (sometimes two) in each slot, at a varying moment
// The three phases last 0.18 s together, which must stay below the 0.26 s gap used for a double
// blink or the eye wouldn't reopen in between.
constexpr float BLINK_CLOSE = 0.06f;
constexpr float BLINK_HOLD = 0.04f;
constexpr float BLINK_OPEN = 0.08f;
constexpr float ON_BACK_REST_LIFT = 0.05f;

float EaseOutQuad(float u) {
    return u * (2.0f - u);
}
float EaseInQuad(float u) {
    return u * u;
}
float EaseInSine(float u) {
    return 1.0f - std::cos(u * PI * 0.5f);
}
float EaseOutBack(float u) {
    // Starts at 0, overshoots and comes back to 1: u = 0.6 gives about 1.10.
    const float c = 1.7f;
    const float v = u - 1.0f;
    return 1.0f + (c + 1.0f) * v * v * v + c * v * v;
}

// How shut the eye is `t` seconds into one blink: 0 before and after.
float BlinkClosure(float t) {
    if (t < 0.0f) return 0.0f;
    if (t < BLINK_CLOSE) return t / BLINK_CLOSE;
    if (t < BLINK_CLOSE + BLINK_HOLD) return 1.0f;
    if (t < BLINK_CLOSE + BLINK_HOLD + BLINK_OPEN)
        return 1.0f - (t - BLINK_CLOSE - BLINK_HOLD) / BLINK_OPEN;
    return 0.0f;
}

float SeedPhase(int seed) {
    return Hash(seed, 17, 5) * TAU;
}

// The rise and fall of a 0.5 s jump in place: up to 1 in the first half, down to `land` after.
float JumpLift(float t, float land) {
    // The rise ends and the fall begins at zero speed, so the top is smooth; t = 0.125 and, with
    // land 0, t = 0.375 both give 0.75. The 0.25 s halves are written out here and have to match
    // SALTO_SECONDS.
    if (t <= 0.0f) return 0.0f;
    if (t < 0.25f) return EaseOutQuad(t / 0.25f);
    if (t < 0.5f) return glm::mix(1.0f, land, EaseInQuad((t - 0.25f) / 0.25f));
    return land;
}

}  // namespace

float EyeOpenness(float time, int seed) {
    // The seed shifts the clock as well as feeding the hashes, so slots begin at different times
    // for different seeds.
    const float shifted = time + Hash(seed, 3, 11) * BLINK_SLOT;
    const int slot = static_cast<int>(std::floor(shifted / BLINK_SLOT));
    float closure = 0.0f;
    // A blink may spill over from the slot before.
    for (int k = slot - 1; k <= slot; ++k) {
        // In slot 2 a hash of 0.5 starts the blink at 6.2 + 0.3 + 1.2 = 7.7 s. A hash near 1
        // followed by a double blink ends 3.14 s into a 3.1 s slot, which is why the previous slot
        // is checked too.
        const float start = static_cast<float>(k) * BLINK_SLOT + 0.3f + 2.4f * Hash(k, seed, 71);
        closure = std::max(closure, BlinkClosure(shifted - start));
        if (Hash(k, seed, 72) > 0.78f)
            closure = std::max(closure, BlinkClosure(shifted - start - 0.26f));
    }
    return 1.0f - closure;
}

TobblePose IdlePose(float time, int seed) {
    TobblePose pose;
    const float phase = SeedPhase(seed);
    // Breath and ears have different periods, so their combination takes long to repeat.
    pose.squash = 1.0f + 0.025f * std::sin(TAU * time / 2.6f + phase);
    pose.earFlopDegrees = 4.0f * std::sin(TAU * time / 3.3f + phase * 0.7f);
    pose.eyeOpen = EyeOpenness(time, seed);
    return pose;
}

TobblePose HopPose(float progress, float peak, float time, int seed) {
    TobblePose pose;
    const float p = glm::clamp(progress, 0.0f, 1.0f);
    pose.lift = 4.0f * peak * p * (1.0f - p);
    const float velocity = 1.0f - 2.0f * p;  // +1 leaving the ground, -1 meeting it
    // 1 at take-off and landing, fading to 0 within the first and last 15 percent of the hop; p =
    // 0.05 gives about 0.44. It replaces the stretch with a squash, so the height is 0.86 on the
    // ground and, for a peak of 1, about 1.11 at p = 0.15.
    const float contact = std::pow(std::max(0.0f, 1.0f - std::min(p, 1.0f - p) / 0.15f), 2.0f);
    const float reach = 0.1f + 0.06f * std::min(peak, 1.0f);
    pose.squash = 1.0f + reach * std::abs(velocity) * (1.0f - contact) - 0.14f * contact;
    pose.earFlopDegrees = 30.0f * velocity;
    pose.pitchDegrees = -5.0f * velocity;
    pose.eyeOpen = EyeOpenness(time, seed);
    return pose;
}

TobblePose LandingPose(float sinceLanding, float strength, float time, int seed) {
    TobblePose pose = IdlePose(time, seed);
    if (sinceLanding < 0.0f) return pose;
    const float t = sinceLanding;
    // Added to the idle pose, so as the wave decays the tobble is left breathing with no switch
    // between poses. At t = 0 with strength 1 it takes 0.16 off the height.
    pose.squash += -0.16f * strength * std::exp(-t * 9.0f) * std::cos(t * 22.0f);
    pose.earFlopDegrees += 25.0f * strength * std::exp(-t * 6.0f) * std::cos(t * 14.0f);
    return pose;
}

TobblePose TeleportPose(float sinceStart) {
    TobblePose pose;
    const float t = sinceStart;
    // From here on the default pose matches the end of the growing half: full size, open eyes and
    // a completed turn.
    if (t < 0.0f || t >= 2.0f * TELEPORT_HALF_SECONDS) return pose;
    if (t < TELEPORT_HALF_SECONDS) {
        const float u = t / TELEPORT_HALF_SECONDS;
        pose.scale = 1.0f - EaseInQuad(u);
        pose.squash = 1.0f + 0.35f * u;  // drawn up as it goes
        pose.turnDegrees = 360.0f * EaseInQuad(u);
        pose.eyeOpen = 1.0f - u;
    } else {
        // Scale is 0 at the changeover, which hides the step in squash from 1.35 to 1.2. The turn
        // restarts from 0, the same heading as 360, and at the same speed, so the spin carries on.
        const float u = (t - TELEPORT_HALF_SECONDS) / TELEPORT_HALF_SECONDS;
        // The curve starts at 0, where rounding could leave it slightly negative.
        pose.scale = std::max(0.0f, EaseOutBack(u));
        pose.squash = 1.0f + 0.2f * (1.0f - u);
        pose.turnDegrees = 360.0f * EaseOutQuad(u);
        pose.eyeOpen = u;
    }
    return pose;
}

TobblePose FallPose(float sinceFall) {
    TobblePose pose;
    if (sinceFall <= 0.0f) return pose;
    // Time stops at 1 s, holding the last angles; the squash wave has faded to nothing by then.
    const float t = std::min(sinceFall, 1.0f);
    pose.pitchDegrees = 150.0f * t + 260.0f * t * t;
    pose.rollDegrees = 25.0f * std::sin(t * 7.0f);
    pose.squash = 1.0f + 0.08f * std::sin(t * 18.0f) * (1.0f - t);
    pose.earFlopDegrees = -30.0f;
    pose.eyeOpen = 0.0f;
    return pose;
}

TobblePose SaltoPose(float sinceStart) {
    TobblePose pose;
    if (sinceStart <= 0.0f || sinceStart >= SALTO_SECONDS) return pose;
    const float t = sinceStart;
    pose.lift = JumpLift(t, 0.0f);
    // Ends on a whole turn, so returning to the default pose leaves the body upright without a
    // jump.
    pose.pitchDegrees = -360.0f * t / SALTO_SECONDS;
    const float velocity = 1.0f - 2.0f * t / SALTO_SECONDS;
    pose.earFlopDegrees = 30.0f * velocity;
    pose.squash = 1.0f + 0.1f * std::abs(velocity);
    return pose;
}

TobblePose OnYourBackPose(float sinceStart) {
    TobblePose pose;
    if (sinceStart <= 0.0f) return pose;
    const float t = sinceStart;
    // Held at 1 after the hop, so the tobble stays on its back for as long as this is called.
    const float s = std::min(t / SALTO_SECONDS, 1.0f);
    pose.lift = JumpLift(t, ON_BACK_REST_LIFT);
    pose.pitchDegrees = -35.0f * s;
    pose.rollDegrees = 180.0f * s;
    // Dazed once down: eyes shut, ears spread on the ground.
    const bool down = t >= SALTO_SECONDS;
    pose.eyeOpen = down ? 0.0f : 1.0f;
    pose.earFlopDegrees = down ? 40.0f : 30.0f * (1.0f - 2.0f * s);
    // The impact squash starts at 0.88 and recovers to about 0.95 a tenth of a second later.
    if (down) pose.squash = 1.0f - 0.12f * std::exp(-(t - SALTO_SECONDS) * 9.0f);
    return pose;
}

TobblePose ArrivalPose(float sinceStart, float time, int seed) {
    const float dropStart = ARRIVAL_DELAY;
    const float dropEnd = ARRIVAL_DELAY + ARRIVAL_DROP_SECONDS;
    // Strength 1.6 makes this a heavier landing than a normal hop, with 0.256 off the height at
    // first.
    if (sinceStart >= dropEnd) return LandingPose(sinceStart - dropEnd, 1.6f, time, seed);
    TobblePose pose;
    pose.eyeOpen = EyeOpenness(time, seed);
    if (sinceStart < dropStart) {
        pose.lift = ARRIVAL_HEIGHT;
        return pose;
    }
    const float t = sinceStart - dropStart;
    // The drop takes a whole number of turns (1.5 s at 0.5 s each), so the pitch is back at 0 when
    // LandingPose takes over. Another duration would need the turn rate adjusted to keep that.
    const float u = t / ARRIVAL_DROP_SECONDS;
    pose.lift = ARRIVAL_HEIGHT * (1.0f - EaseInSine(u));
    // Three turns, half a second each.
    pose.pitchDegrees = -std::fmod(360.0f * t / 0.5f, 360.0f);
    pose.squash = 1.0f + 0.12f * u;
    pose.earFlopDegrees = -25.0f * u;
    return pose;
}

PlatformBob PlatformBobAt(float sinceLanding) {
    PlatformBob bob;
    if (sinceLanding <= 0.0f) return bob;
    const float t = sinceLanding;
    // A sine starts at 0, so the platform doesn't jump on contact. It dips first, about 0.035
    // after 0.09 s, then swings back with less each time.
    bob.modelOffsetY = -0.06f * std::exp(-t * 5.0f) * std::sin(t * 13.0f);
    bob.foamScale = 1.0f + 0.14f * std::exp(-t * 4.0f) * std::sin(t * 8.0f);
    return bob;
}

SplashState SplashAt(float sinceSplash) {
    SplashState state;
    if (sinceSplash < 0.0f || sinceSplash >= SPLASH_SECONDS) return state;
    const float t = sinceSplash;
    const float u = t / SPLASH_SECONDS;
    state.ringScale = 0.5f + 1.3f * EaseOutQuad(u);
    state.ringAlpha = std::pow(1.0f - u, 1.5f);
    constexpr int DROPS = 16;
    constexpr float GRAVITY = 6.5f;
    for (int i = 0; i < DROPS; ++i) {
        // Drops are spaced 22.5 degrees apart before the jitter. Angle, speed, rise and size use
        // different second arguments to Hash so they vary independently.
        const float angle = TAU * static_cast<float>(i) / DROPS + 0.5f * (Hash(i, 1, 33) - 0.5f);
        const float speed = 0.45f + 0.35f * Hash(i, 2, 33);
        const float rise = 1.3f + 0.8f * Hash(i, 3, 33);
        const glm::vec3 offset(std::cos(angle) * speed * t, rise * t - 0.5f * GRAVITY * t * t,
                               std::sin(angle) * speed * t);
        // Drops that have fallen under the surface are left out, so the list shrinks over time.
        // One with a rise of 1.7 is back at the water line after 1.7 / 3.25, about 0.52 s.
        if (offset.y < -0.05f) continue;
        state.drops.push_back(
            {offset, (0.7f + 0.5f * Hash(i, 4, 33)) * (1.0f - 0.4f * u), 1.0f - u * u});
    }
    return state;
}

RippleState RippleAt(float sinceStart) {
    RippleState ripple;
    if (sinceStart < 0.0f || sinceStart >= RIPPLE_SECONDS) return ripple;
    const float u = sinceStart / RIPPLE_SECONDS;
    // Grows from 0.62 to 1.37, quickly at first, while the alpha falls from 0.6 to 0, so the ring
    // is invisible by the time the default state takes over.
    ripple.scale = 0.62f + 0.75f * EaseOutQuad(u);
    ripple.alpha = 0.6f * std::pow(1.0f - u, 1.3f);
    return ripple;
}

}  // namespace vexlo::art
