// The game scene until the level screen arrives: the current level's board (level 1 when there is
// none) drawn as it will stand, and a back button to the level catalogue.
#pragma once

#include "core/ui/menu/battery_mode_manager.hpp"
#include "game/scenes/base_scene.hpp"
#include "game/scenes/placeholder_board.hpp"

namespace vexlo {

class GamePlaceholderScene final : public BaseScene,
                                   private BoardProbe,
                                   private BatterySavingLooks {
  public:
    explicit GamePlaceholderScene(GameContext& context);

    const BoardProbe* boardProbe() const override { return this; }

  protected:
    void DrawWorld() const override;

  private:
    // BoardProbe
    std::optional<glm::vec2> CellScreenPoint(int x, int z) const override;
    std::vector<CellState> Cells() const override;
    std::optional<RunSummary> Run() const override { return std::nullopt; }
    // BatterySavingLooks
    void SetCubesBatterySavingMode(bool on) override;
    void SetEnvironmentBatterySavingMode(bool on) override;

    PixelSize WindowSize() const;

    PlaceholderBoard board_;
    BatteryModeManager::Registration batterySaving_;
};

}  // namespace vexlo
