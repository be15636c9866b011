// The fading ribbon that follows the finger while a path is drawn: points left behind by a moving
// head, each living `time` seconds from its birth. Shortening `time` shortens the life of the
// points already laid, and a time of 0 makes the whole trail vanish.
#pragma once

#include <vector>

#include "core/util/vector3.hpp"

namespace vexlo {

class TrajectoryTrail final {
  public:
    static constexpr float DEFAULT_TIME = 0.6f;
    // The head lays a new point once it is this far from the last one.
    static constexpr float MIN_VERTEX_DISTANCE = 0.05f;

    struct Point {
        Vector3 position;
        double birth = 0;
    };

    float time = DEFAULT_TIME;

    // The head moves; `now` in seconds of game time.
    void MoveHead(const Vector3& position, double now);
    // Jumps the head without laying points.
    void PlaceHead(const Vector3& position) { head_ = position; }
    void Clear() { points_.clear(); }
    // Drops the points whose life is over.
    void Update(double now);

    const Vector3& Head() const { return head_; }
    // The living points, oldest first; the view draws the ribbon through them and the head.
    const std::vector<Point>& Points() const { return points_; }
    // How far along its life a point is at `now`, from 0 (new) to 1 (gone).
    float Age(const Point& point, double now) const;

  private:
    Vector3 head_;
    std::vector<Point> points_;
};

}  // namespace vexlo
