// Where the appearance choice is kept: the player data's selected elements.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/player_data_save_load.hpp"

namespace vexlo {

class AppearanceStore {
  public:
    virtual ~AppearanceStore() = default;
    virtual const std::vector<std::string>& GetSelectedAppearanceElements() const = 0;
    // Replaces the entry of the same family and requests a save.
    virtual void SaveSelectedAppearanceElement(std::string_view packsCommonWord,
                                               std::string_view packId,
                                               std::int32_t elementNumber) = 0;
};

class PlayerDataAppearanceStore final : public AppearanceStore {
  public:
    explicit PlayerDataAppearanceStore(PlayerDataSaveLoad& playerData) : data_(playerData) {}
    const std::vector<std::string>& GetSelectedAppearanceElements() const override {
        return data_.GetSelectedAppearanceElements();
    }
    void SaveSelectedAppearanceElement(std::string_view packsCommonWord, std::string_view packId,
                                       std::int32_t elementNumber) override {
        data_.SaveSelectedAppearanceElement(packsCommonWord, packId, elementNumber);
    }

  private:
    PlayerDataSaveLoad& data_;
};

}  // namespace vexlo
