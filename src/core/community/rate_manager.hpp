// The once-in-the-game's-life panel that invites the player to rate the game in its store. A
// build without a store address never opens it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/data/player_data_save_load.hpp"
#include "core/data/preference_store.hpp"

namespace vexlo {

class RateManager final {
  public:
    static constexpr std::string_view RATE_PANEL_OPEN_ONCE = PlayerDataSaveLoad::RATE_PANEL_OPEN_ONCE;

    struct Services {
        PreferenceStore& preferences;
        std::string storeUrl;  // empty: no store to send the player to
        std::function<void()> showPanel;
        std::function<void(const std::string& uri)> openUri;
    };

    explicit RateManager(Services services) : services_(std::move(services)) {}

    // The panel may open in this run: a store exists and it was never shown.
    bool Active() const;
    // The player data's trigger (enough levels cleared, panel never shown) calls it.
    void OpenPanel();
    // The panel's accept action.
    void OpenAppStore();

  private:
    Services services_;
};

}  // namespace vexlo
