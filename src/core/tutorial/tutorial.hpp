// A tutorial: the steps shown on one level, in order, and the step that hears the game's events.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/tutorial/tutorial_step.hpp"

namespace vexlo {

class PlayerPreferences;

class Tutorial final {
  public:
    std::string info;                           // the author's note, never read by the game
    std::int32_t levelDescriptionHashcode = 0;  // 0: a new level in the editor
    std::vector<std::unique_ptr<TutorialStep>> tutorialSteps;
    std::int32_t currentStep = 0;

    // Starts at step 0 when this is the tutorial of `currentLevelHashcode`, has steps and is not
    // marked done.
    bool TryStartTutorial(std::int32_t currentLevelHashcode, const PlayerPreferences* preferences);
    void OnGameEvent(GameEvent gameEvent, std::span<const float> parameters);
    // Moves on to the next step; true when the last step was completed.
    bool OnStepCompleted();
    const TutorialStep* CurrentStep() const;
};

}  // namespace vexlo
