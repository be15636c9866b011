// The first scene: keeps the screen awake, starts the game manager and sends the player either
// into the first level (first start) or to the main menu.
#pragma once

#include "game/scenes/base_scene.hpp"

namespace vexlo {

class BootScene final : public BaseScene {
  public:
    explicit BootScene(GameContext& context);

  protected:
    void OnStart() override;
};

}  // namespace vexlo
