// The level catalogue and the appearance screen until they arrive: the screen's title over the
// water and a back button to the main menu. The appearance screen already dresses the tobble: its
// hat button puts on the next hat of the first hat pack.
#pragma once

#include <string>

#include "game/scenes/base_scene.hpp"

namespace vexlo {

class MenuPlaceholderScene final : public BaseScene {
  public:
    MenuPlaceholderScene(int buildIndex, GameContext& context);

  protected:
    void DrawWorld() const override;

  private:
    void BackToMainMenu();
    void NextHat();
};

// The title key of the catalogue for a page.
std::string CatalogueTitleKey(Page page);

}  // namespace vexlo
