// Battery saving: 40 instead of 60 frames per second, and the scenery's battery-saving looks (no
// shadows, one flat material on platforms, water and lily pads). One manager lives for the whole
// run; each scene's scenery registers its looks while it lives.
#pragma once

#include <memory>
#include <vector>

#include "core/data/player_preferences.hpp"
#include "core/platform/frame_rate_target.hpp"

namespace vexlo {

// What a scene's views switch when battery saving changes.
class BatterySavingLooks {
  public:
    virtual ~BatterySavingLooks() = default;
    // The platforms: shadows cast only when off, foam rings in the plain material when on.
    virtual void SetCubesBatterySavingMode(bool on) = 0;
    // Water and lily pads: the plain material and no shadows when on.
    virtual void SetEnvironmentBatterySavingMode(bool on) = 0;
};

class BatteryModeManager final {
  public:
    // Keeps a registration of looks; dropping it unregisters them.
    class Registration final {
      public:
        Registration() = default;
        Registration(Registration&& other) noexcept
            : list_(std::move(other.list_)), looks_(other.looks_) {}
        Registration& operator=(Registration&& other) noexcept;
        ~Registration() { Reset(); }
        void Reset();

      private:
        friend class BatteryModeManager;
        Registration(std::weak_ptr<std::vector<BatterySavingLooks*>> list,
                     BatterySavingLooks* looks)
            : list_(std::move(list)), looks_(looks) {}
        std::weak_ptr<std::vector<BatterySavingLooks*>> list_;
        BatterySavingLooks* looks_ = nullptr;
    };

    BatteryModeManager(const PlayerPreferences& preferences, FrameRateTarget& frameRate);
    ~BatteryModeManager();
    BatteryModeManager(const BatteryModeManager&) = delete;
    BatteryModeManager& operator=(const BatteryModeManager&) = delete;

    // The first manager made, until it is destroyed.
    static BatteryModeManager* Instance() { return instance_; }

    // The frame-rate target and every registered scenery's looks.
    void SetBatterySavingMode(bool on);
    void SetEnvironmentBatterySavingMode(bool on);
    // The frame-rate target of the stored setting (a new scene's cover sets it).
    void ApplyFrameRateTarget();

    // Registers a scenery; it gets the stored setting's looks at once.
    [[nodiscard]] Registration Register(BatterySavingLooks& looks);
    bool IsBatterySavingModeOn() const { return preferences_.IsBatterySavingModeOn(); }

  private:
    const PlayerPreferences& preferences_;
    FrameRateTarget& frameRate_;
    std::shared_ptr<std::vector<BatterySavingLooks*>> looks_ =
        std::make_shared<std::vector<BatterySavingLooks*>>();

    static BatteryModeManager* instance_;
};

}  // namespace vexlo
