// The level a scene plays by itself (the main menu's scenery); its level manager registers it
// with the game manager while the scene lives.
#pragma once

namespace vexlo {

class BackgroundLevel {
  public:
    virtual ~BackgroundLevel() = default;
    // Starts the run of the level.
    virtual void StartLevel() = 0;
};

}  // namespace vexlo
