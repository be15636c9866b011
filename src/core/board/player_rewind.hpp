// The rewind as the player sees it: while the tobble steps back, the image of the platform it
// comes back to is hidden, and shown again shortly after the tobble hops on. The path and the
// rewind's rules live in the run's state and rules.
#pragma once

namespace vexlo {

class Cube;

class PlayerRewind final {
  public:
    bool currentlyRewinding = false;

    // Hides the landing platform's image when it holds an instruction or is a teleporter.
    void Begin(Cube* landing);
    // Shows it again; the rewind is over.
    void End();
    // A fall at the end of the rewind leaves the image hidden until the board is reset.
    void Stop();
    void Reset() { Stop(); }

  private:
    Cube* hidden_ = nullptr;
};

}  // namespace vexlo
