// How the tobble moves, as poses computed from the state of the run and the time: squash and
// stretch over a hop, bouncing ears, blinks, breathing, the teleport shrink, the tumble into the
// water with its splash, the salto, falling on its back and the drop onto the board. Every
// function is deterministic, so a view can call them every frame with whatever clock it keeps.
#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace vexlo::art {

// The parts of a pose that motion changes; the view copies them onto its TobbleView. Angles in
// degrees, `lift` in cells above the ground position.
struct TobblePose {
    float lift = 0.0f;
    float squash = 1.0f;  // height stretch: below 1 squashed, above stretched
    float scale = 1.0f;
    float pitchDegrees = 0.0f;  // about the side axis through the body's middle
    float rollDegrees = 0.0f;
    float turnDegrees = 0.0f;  // added to the heading
    float earFlopDegrees = 0.0f;
    float eyeOpen = 1.0f;
};

// The peak lift of a hop over one cell (short) or two (long), as the run's height curve gives it.
inline constexpr float SHORT_HOP_PEAK = 0.25f;
inline constexpr float LONG_HOP_PEAK = 1.0f;

// Standing still: a slow breath, blinks every few seconds, ears swaying a little. `seed` keeps
// two tobbles from blinking together.
TobblePose IdlePose(float time, int seed = 0);
// A blink every few seconds at irregular intervals: 1 open, 0 shut.
float EyeOpenness(float time, int seed = 0);

// During a hop: `progress` runs 0 at take-off to 1 at landing, `peak` is the hop's top lift.
// Stretched while rising and falling fast, round at the top, squashed at both contacts; the ears
// trail the vertical motion. The lift follows the run's parabola.
TobblePose HopPose(float progress, float peak, float time, int seed = 0);
// The settle after landing from a hop or a drop: a short damped squash and an ear bounce.
// `sinceLanding` in seconds; `strength` 1 for a normal hop.
TobblePose LandingPose(float sinceLanding, float strength, float time, int seed = 0);

// The teleport: shrinking and spinning away on the source for the first 1/6 s, growing back on
// the partner in the next 1/6 s. The view moves the tobble to the partner at 1/6 s.
inline constexpr float TELEPORT_HALF_SECONDS = 1.0f / 6.0f;
TobblePose TeleportPose(float sinceStart);

// The tumble into the water from the moment of the fall (the run sinks the tobble 3 cells a
// second; this adds the turning and the squeeze).
TobblePose FallPose(float sinceFall);
// When the tumbling tobble crosses the water line after a fall from a platform top.
inline constexpr float FALL_SPLASH_DELAY = 0.1f;

// The cleared salto: up to a lift of 1 in 0.25 s (easing out) and down in 0.25 s (easing in)
// while turning a full backward turn about the side axis.
inline constexpr float SALTO_SECONDS = 0.5f;
TobblePose SaltoPose(float sinceStart);
// The failed end: the same hop, landing on its back, tilted.
TobblePose OnYourBackPose(float sinceStart);

// The entrance: 15 cells up, after 0.1 s dropping to the board in 1.5 s (easing in) while
// turning three times about its side axis; then the landing settle.
inline constexpr float ARRIVAL_HEIGHT = 15.0f;
inline constexpr float ARRIVAL_DELAY = 0.1f;
inline constexpr float ARRIVAL_DROP_SECONDS = 1.5f;
TobblePose ArrivalPose(float sinceStart, float time, int seed = 0);

// A platform's answer to a landing or to its appearance: the model bobs down and back, the foam
// swells and settles. Durations are short; after about a second both are at rest (0 and 1).
struct PlatformBob {
    float modelOffsetY = 0.0f;
    float foamScale = 1.0f;
};
PlatformBob PlatformBobAt(float sinceLanding);

// The splash of a fall as a short particle effect at the water line, the same on every run:
// one ring spreading and fading, drops thrown up and out that fall back under the surface.
struct SplashParticle {
    glm::vec3 offset{0.0f};  // from the splash point at the water line
    float size = 1.0f;
    float alpha = 1.0f;
};
struct SplashState {
    float ringScale = 0.0f;
    float ringAlpha = 0.0f;
    std::vector<SplashParticle> drops;
};
inline constexpr float SPLASH_SECONDS = 0.9f;
// Nothing before 0 or after SPLASH_SECONDS.
SplashState SplashAt(float sinceSplash);

// Rings spreading on the water from a platform when the tobble lands on it, or when it sinks.
struct RippleState {
    float scale = 0.0f;
    float alpha = 0.0f;
};
inline constexpr float RIPPLE_SECONDS = 1.1f;
RippleState RippleAt(float sinceStart);

}  // namespace vexlo::art
