/*
 * Start draws all the random points of a shake up front, and OffsetAt only interpolates between
 * them, so it can be asked for any time in any order without changing the result. The list begins
 * and ends with a zero offset, which makes the shake leave and rejoin its origin without a jump.
 */
#include "core/input/camera_shake.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace vexlo {

namespace {

class Random final {
  public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    // Uniform in [0, 1), the same on every standard library (the C++ standard fixes the engine's output).
    float Next() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }

    // A uniform height z and a uniform angle around the axis spread directions evenly over the
    // sphere. The two draws are separate statements because their order decides what a seed
    // produces.
    Vector3 UnitVector() {
        const float z = 2.0f * Next() - 1.0f;
        const float angle = 2.0f * std::numbers::pi_v<float> * Next();
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return {r * std::cos(angle), r * std::sin(angle), z};
    }

  private:
    std::mt19937 engine_;
};

// A unit vector at most `maxDegrees` from `axis`, at a random bearing around it.
Vector3 TurnedFrom(const Vector3& axis, float maxDegrees, Random& random) {
    // Removing the part along the axis leaves a sideways vector; a draw nearly parallel to the
    // axis leaves almost nothing and is repeated, up to 8 times.
    Vector3 across;
    for (int attempt = 0; attempt < 8 && across.SqrMagnitude() < 1e-6f; ++attempt) {
        const Vector3 any = random.UnitVector();
        across = any - axis * any.Dot(axis);
    }
    across = across.Normalized();
    const float angle = maxDegrees * random.Next() * std::numbers::pi_v<float> / 180.0f;
    return (axis * std::cos(angle) + across * std::sin(angle)).Normalized();
}

}  // namespace

void CameraShake::Start(double duration, float strength, int vibrato, float randomness,
                        bool fadeOut, std::uint32_t seed) {
    duration_ = duration;
    // With 0.5 seconds and a vibrato of 10 there are 5 segments: zero, four offsets fading by 0.8,
    // 0.6, 0.4 and 0.2, then zero. At least 2 segments guarantee one real offset.
    const int segments = std::max(2, static_cast<int>(vibrato * duration));
    Random random(seed);
    points_.assign(1, Vector3{});
    Vector3 direction = random.UnitVector();
    for (int k = 1; k < segments; ++k) {
        if (k > 1) direction = TurnedFrom(-direction, randomness, random);
        const float fade = fadeOut ? static_cast<float>(segments - k) / segments : 1.0f;
        points_.push_back(direction * (strength * fade));
    }
    points_.push_back(Vector3{});
}

Vector3 CameraShake::OffsetAt(double t) const {
    if (points_.size() < 2 || !(t > 0) || t >= duration_) return {};
    const double segments = static_cast<double>(points_.size() - 1);
    const double along = t / duration_ * segments;
    // At 0.15 of 0.5 seconds with 5 segments, along is 1.5, halfway from point 1 to point 2.
    // Because t is below duration_, k + 1 stays inside the list.
    const std::size_t k = static_cast<std::size_t>(along);
    const float fraction = static_cast<float>(along - static_cast<double>(k));
    return points_[k] + (points_[k + 1] - points_[k]) * fraction;
}

}  // namespace vexlo
