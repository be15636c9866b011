// What the board and the run report to the level screen: failures, the cleared state, the count
// of placed instructions and the pressable state of the screen's buttons. All default to nothing.
#pragma once

#include <string_view>

namespace vexlo {

class LevelScreenHooks {
  public:
    virtual ~LevelScreenHooks() = default;

    virtual void OutOfLevel() {}
    virtual void RewindError() {}
    virtual void SomeCubesMissed() {}
    // The run was found to go round for ever.
    virtual void EndlessLoop() {}
    virtual void LevelCleared() {}
    virtual void EnableButtons(bool /*enable*/) {}
    // EnableButtons after `delay` seconds.
    virtual void EnableButtonsCo(bool /*enable*/, float /*delay*/) {}
    // +1 when an instruction is placed, -1 when one is removed.
    virtual void UpdateInstructionsNumber(int /*newInstructions*/, bool /*fromSolution*/) {}
    virtual void UpdateLevelTitleAndAuthor(std::string_view /*title*/,
                                           std::string_view /*author*/) {}
};

}  // namespace vexlo
