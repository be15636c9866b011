// What the tobble shows: the hooks through which the run reaches the tobble's model, animations
// and effects. Every hook defaults to nothing. Sounds go through the board's view.
#pragma once

#include "core/board/run_rules.hpp"

namespace vexlo {

class RunView : public RunEventListener {
  public:
    // Model and tobble at rest, no rotation, idle, animation speed 1, splash hidden.
    virtual void OnReset() {}
    // A hop begins: animation speed 1.5 and the trigger "ShortJump" or "LongJump".
    virtual void OnJump(bool /*shortJump*/) {}
    // The end platform is reached: animation speed back to 1.
    virtual void OnArrivedAtEnd() {}
    // Into the water: trigger "ShortJump" at animation speed 1.5, splash at simulation speed 1.5;
    // the model sinks by the run's fall depth.
    virtual void OnFall() {}
    virtual void OnStopFall() {}
    // Trigger "Shrink".
    virtual void OnTeleportStart() {}
    // The somersault: animation stopped, up to height 1 in 0.25 s (quadratic out) and back in
    // 0.25 s (quadratic in) while turning -360 degrees about the side axis in 0.5 s.
    virtual void OnSalto() {}
    virtual void OnSaltoEnd() {}
    // The same rise and fall, down to height 0.2, turning by (-35, 0, 180) degrees in 0.5 s.
    virtual void OnYourBack() {}
    virtual void OnYourBackEnd() {}
};

}  // namespace vexlo
