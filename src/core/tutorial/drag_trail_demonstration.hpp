// The drag demonstration: a finger that draws a fading streak along a path of board points, over
// and over, from a cell or from a lily pad. While it runs the input code takes no board taps.
#pragma once

#include <functional>
#include <vector>

#include "core/tutorial/tutorial_gates.hpp"
#include "core/tutorial/tutorial_screen.hpp"
#include "core/util/vector3.hpp"

namespace vexlo {

class DragTrailDemonstration final {
  public:
    static constexpr double FIRST_MOVE = 0.01;
    static constexpr double SECONDS_PER_UNIT = 0.5;
    static constexpr double TRAIL_LIFETIME = 0.5;
    static constexpr double FINGER_GROWTH = 0.5;

    DragTrailDemonstration(TutorialGates& gates, std::function<void(bool)> enableButtons)
        : gates_(gates), enableButtons_(std::move(enableButtons)) {}

    // `largeLily` and `smallLily` are the pads' positions on the board now.
    void Show(const DragTrail& trail, const Vector3& largeLily, const Vector3& smallLily,
              double now);
    // Hides the streak and the finger; the gate and the buttons stay as they are.
    void Hide();

    bool shown() const { return shown_; }
    const std::vector<Vector3>& path() const { return path_; }
    // One round of the demonstration in seconds.
    double Period() const;

    struct Pose {
        Vector3 finger;
        // How long the streak's points last now (0: it is not drawn).
        double trailLifetime = 0;
    };
    Pose PoseAt(double now) const;

  private:
    TutorialGates& gates_;
    std::function<void(bool)> enableButtons_;
    bool shown_ = false;
    std::vector<Vector3> path_;
    double startTime_ = 0;
};

}  // namespace vexlo
