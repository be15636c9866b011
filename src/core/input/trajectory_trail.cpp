/*
 * Keeps the trail's points in order of laying, each stamped with the time from which Update and
 * Age measure its life.
 */
#include "core/input/trajectory_trail.hpp"

#include <algorithm>

namespace vexlo {

void TrajectoryTrail::MoveHead(const Vector3& position, double now) {
    head_ = position;
    if (!(time > 0)) return;
    if (points_.empty() || (points_.back().position - position).SqrMagnitude() >=
                               MIN_VERTEX_DISTANCE * MIN_VERTEX_DISTANCE) {
        points_.push_back({position, now});
    }
}

void TrajectoryTrail::Update(double now) {
    // Negated so that a time of 0 drops a point even in the frame of its birth.
    std::erase_if(points_, [&](const Point& point) { return !(now - point.birth < time); });
}

float TrajectoryTrail::Age(const Point& point, double now) const {
    // Avoids dividing by zero.
    if (!(time > 0)) return 1;
    return static_cast<float>(std::clamp((now - point.birth) / time, 0.0, 1.0));
}

}  // namespace vexlo
