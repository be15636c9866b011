// The height curve of the tobble's hops: a parabola that peaks halfway and lands exactly when the
// ground movement reaches the landing point.
#pragma once

namespace vexlo {

class PlayerJump final {
  public:
    static constexpr float DEFAULT_JUMP_AMPLITUDE = 4.0f;

    float jumpAmplitude = DEFAULT_JUMP_AMPLITUDE;
    bool jump = false;  // a hop is under way
    double jumpStartTime = 0;
    double jumpMidTime = 0;

    // A hop of one cell (`shortJump`) or two, starting at `now` (seconds of the run's clock).
    void Jump(double now, double speed, bool shortJump);
    void Reset() { jump = false; }

    float HeightAt(double now) const;
    // Ends the hop once it is back on the ground.
    void Update(double now);
};

}  // namespace vexlo
