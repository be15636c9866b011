/*
 * Turns a trail into a flat path when shown, then computes the finger's position from the clock
 * alone, so PoseAt keeps no state between frames and can be asked for any time.
 */
#include "core/tutorial/drag_trail_demonstration.hpp"

#include <cmath>

namespace vexlo {

namespace {

Vector3 Flat(const Vector3& point) {
    return {point.x, 0, point.z};
}

}  // namespace

void DragTrailDemonstration::Show(const DragTrail& trail, const Vector3& largeLily,
                                  const Vector3& smallLily, double now) {
    gates_.dragTrailStepActive = true;
    if (enableButtons_) enableButtons_(false);
    path_.clear();
    if (trail.startAtLargeWaterLily || trail.startAtSmallWaterLily) {
        gates_.clickPosition = TutorialGates::NO_TAP;
        // The large pad wins if both flags are set.
        const Vector3 lily = Flat(trail.startAtLargeWaterLily ? largeLily : smallLily);
        path_.push_back(lily);
        // From a pad, only the first position counts, as an offset: a pad at x 2 with offset 1
        // ends at x 3.
        if (!trail.positions.empty()) path_.push_back(lily + Flat(trail.positions.front()));
    } else {
        for (const Vector3& point : trail.positions) path_.push_back(Flat(point));
    }
    startTime_ = now;
    shown_ = true;
}

void DragTrailDemonstration::Hide() {
    gates_.dragTrailStepActive = false;
    shown_ = false;
}

double DragTrailDemonstration::Period() const {
    // Starting from FIRST_MOVE keeps the period above zero even for a single point, so the fmod in
    // PoseAt has a valid divisor.
    double period = FIRST_MOVE;
    for (std::size_t k = 1; k < path_.size(); ++k) {
        period += SECONDS_PER_UNIT * Distance(path_[k - 1], path_[k]);
    }
    return period;
}

DragTrailDemonstration::Pose DragTrailDemonstration::PoseAt(double now) const {
    if (path_.empty()) return {};
    const double period = Period();
    double t = std::fmod(std::max(0.0, now - startTime_), period);
    if (t < FIRST_MOVE) return {path_.front(), 0};
    t -= FIRST_MOVE;
    for (std::size_t k = 1; k < path_.size(); ++k) {
        const double length = SECONDS_PER_UNIT * Distance(path_[k - 1], path_[k]);
        // Two points 3 units apart take 1.5 s; 0.76 s after the start, t is 0.75 and the finger is
        // halfway. A leg of zero length never passes this test, which avoids dividing by zero.
        if (t < length) {
            const float f = static_cast<float>(t / length);
            return {path_[k - 1] + (path_[k] - path_[k - 1]) * f, TRAIL_LIFETIME};
        }
        t -= length;
    }
    // Rounding can carry t past the last leg; the finger then rests at the end.
    return {path_.back(), 0};
}

}  // namespace vexlo
