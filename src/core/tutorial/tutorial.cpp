/*
 * Starts a level's tutorial and passes each game event to the step at currentStep. Completing a
 * step advances that index and immediately tells the new step so, which lets it start on
 * PreviousStepCompleted.
 */
#include "core/tutorial/tutorial.hpp"

#include "core/data/player_preferences.hpp"

namespace vexlo {

bool Tutorial::TryStartTutorial(std::int32_t currentLevelHashcode,
                                const PlayerPreferences* preferences) {
    if (currentLevelHashcode != levelDescriptionHashcode || tutorialSteps.empty()) return false;
    if (preferences != nullptr && preferences->IsTutorialDone(currentLevelHashcode)) return false;
    currentStep = 0;
    return true;
}

void Tutorial::OnGameEvent(GameEvent gameEvent, std::span<const float> parameters) {
    if (currentStep < 0 || currentStep >= static_cast<std::int32_t>(tutorialSteps.size())) return;
    tutorialSteps[static_cast<std::size_t>(currentStep)]->OnGameEvent(gameEvent, parameters);
}

bool Tutorial::OnStepCompleted() {
    // The signed cast makes an empty list compare against -1 and return true. On the last step the
    // index stays put, so that step still receives events.
    if (currentStep < static_cast<std::int32_t>(tutorialSteps.size()) - 1) {
        ++currentStep;
        OnGameEvent(GameEvent::PreviousStepCompleted, {});
        return false;
    }
    return true;
}

const TutorialStep* Tutorial::CurrentStep() const {
    if (currentStep < 0 || currentStep >= static_cast<std::int32_t>(tutorialSteps.size())) {
        return nullptr;
    }
    return tutorialSteps[static_cast<std::size_t>(currentStep)].get();
}

}  // namespace vexlo
