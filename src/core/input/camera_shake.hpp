// A shake of the camera's position: a zigzag through random points around where the shake began,
// each point turned back roughly against the last one, fading to nothing by the end. The points
// come from a seeded generator, so a shake is the same on every machine.
#pragma once

#include <cstdint>
#include <vector>

#include "core/util/vector3.hpp"

namespace vexlo {

class CameraShake final {
  public:
    // `vibrato` points per second; each turns from the reverse of the last by up to `randomness`
    // degrees; with `fadeOut` they shrink linearly to nothing.
    void Start(double duration, float strength, int vibrato, float randomness, bool fadeOut,
               std::uint32_t seed);
    // The offset from the shake's origin `t` seconds in; zero before and after.
    Vector3 OffsetAt(double t) const;
    double Duration() const { return duration_; }

  private:
    double duration_ = 0;
    std::vector<Vector3> points_;  // from the origin (zero) back to it
};

}  // namespace vexlo
