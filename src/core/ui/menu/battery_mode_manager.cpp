/*
 * Switches the frame rate target and the registered looks between battery saving and normal.
 * Register adds a pointer to a shared list and hands back a Registration, whose Reset takes it out
 * again. The Registration locks the list before use, so it can outlive the manager.
 */
#include "core/ui/menu/battery_mode_manager.hpp"

#include <algorithm>

namespace vexlo {

BatteryModeManager* BatteryModeManager::instance_ = nullptr;

BatteryModeManager::Registration& BatteryModeManager::Registration::operator=(
    Registration&& other) noexcept {
    if (this != &other) {
        // Drops the entry held so far, which nothing could remove once list_ and looks_ are
        // overwritten.
        Reset();
        list_ = std::move(other.list_);
        looks_ = other.looks_;
    }
    return *this;
}

void BatteryModeManager::Registration::Reset() {
    if (const auto list = list_.lock()) std::erase(*list, looks_);
    list_.reset();
}

BatteryModeManager::BatteryModeManager(const PlayerPreferences& preferences,
                                       FrameRateTarget& frameRate)
    : preferences_(preferences), frameRate_(frameRate) {
    // The first manager made holds the instance; a later one leaves it alone.
    if (instance_ == nullptr) instance_ = this;
}

BatteryModeManager::~BatteryModeManager() {
    if (instance_ == this) instance_ = nullptr;
}

void BatteryModeManager::SetBatterySavingMode(bool on) {
    frameRate_.SetTargetFrameRate(on ? BATTERY_SAVING_FRAME_RATE_TARGET : NORMAL_FRAME_RATE_TARGET);
    // Loops over a copy, so a call that registers or unregisters looks cannot invalidate the
    // iteration.
    for (BatterySavingLooks* looks : std::vector(*looks_)) looks->SetCubesBatterySavingMode(on);
    SetEnvironmentBatterySavingMode(on);
}

void BatteryModeManager::SetEnvironmentBatterySavingMode(bool on) {
    for (BatterySavingLooks* looks : std::vector(*looks_)) {
        looks->SetEnvironmentBatterySavingMode(on);
    }
}

void BatteryModeManager::ApplyFrameRateTarget() {
    frameRate_.SetTargetFrameRate(IsBatterySavingModeOn() ? BATTERY_SAVING_FRAME_RATE_TARGET
                                                          : NORMAL_FRAME_RATE_TARGET);
}

BatteryModeManager::Registration BatteryModeManager::Register(BatterySavingLooks& looks) {
    looks_->push_back(&looks);
    const bool on = IsBatterySavingModeOn();
    // New looks take on the current mode at once instead of waiting for the next switch.
    looks.SetCubesBatterySavingMode(on);
    looks.SetEnvironmentBatterySavingMode(on);
    return Registration(looks_, &looks);
}

}  // namespace vexlo
