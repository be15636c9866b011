// Scene 3: the levels selection screen of the game manager's current page over open water.
#pragma once

#include <memory>
#include <random>

#include "core/browse/player_data_level_progress.hpp"
#include "engine/system/desktop_file_store.hpp"
#include "game/scenes/base_scene.hpp"
#include "game/share/desktop_activities.hpp"
#include "game/ui/browse/catalogue_exchange.hpp"
#include "game/ui/browse/levels_selection_screen.hpp"
#include "game/ui/share/send_to_dev_image.hpp"

namespace vexlo {

class LevelsSelectionScene final : public BaseScene {
  public:
    explicit LevelsSelectionScene(GameContext& context);
    ~LevelsSelectionScene() override;

    void ObservePointer(const PointerEvent& event) override { screen_->ObservePointer(event); }

  protected:
    void OnStart() override;
    void OnUpdate(float dt) override;
    bool OnInput(const InputEvent& event) override;

  private:
    // Members are destroyed in reverse order, so progress_ and random_ stay above screen_, whose
    // services hold the one and draw random indices from the other.
    PlayerDataLevelProgress progress_;
    std::mt19937 random_;
    std::unique_ptr<LevelsSelectionScreen> screen_;
    // This and the next two members are handed to the exchange by reference, so they must stay
    // declared above it.
    DesktopFileStore files_;
    LocalizedTexts exchangeTexts_;
    std::unique_ptr<DesktopActivities> activities_;
    std::unique_ptr<CatalogueExchange> exchange_;
    // Null when the context has no cloud, so test it before use. It borrows the exchange's prompt
    // and therefore comes after exchange_.
    std::unique_ptr<SendToDevImage> sendToDev_;
};

}  // namespace vexlo
