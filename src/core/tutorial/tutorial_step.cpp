#include "core/tutorial/tutorial_step.hpp"

#include "core/tutorial/tutorial_manager.hpp"

namespace vexlo {

bool TutorialStep::CompareEvents(GameEvent gameEvent, std::span<const float> parameters,
                                 GameEvent myGameEvent, std::span<const float> myParams) {
    if (gameEvent != myGameEvent || parameters.size() < myParams.size()) return false;
    for (std::size_t k = 0; k < myParams.size(); ++k) {
        if (parameters[k] != myParams[k]) return false;
    }
    return true;
}

void TutorialStep::OnGameEvent(GameEvent gameEvent, std::span<const float> parameters) {
    const bool ends = CompareEvents(gameEvent, parameters, endEvent, endParams);
    // Once started, an event that also matches the end completes the step, so a step whose
    // start and end are the same event does not restart for ever.
    if (CompareEvents(gameEvent, parameters, startEvent, startParams) && !(started_ && ends)) {
        started_ = true;
        if (startDelay == 0) {
            StartStep();
        } else {
            StartStepWithDelay();
        }
    } else if (ends) {
        if (manager_ != nullptr) manager_->CompleteStep(this);
    }
}

void TutorialStep::StartStep() {
    if (endsImmediately && manager_ != nullptr) manager_->CompleteStep(this);
}

void TutorialStep::StartStepWithDelay() {
    if (manager_ == nullptr) {
        StartStep();
        return;
    }
    manager_->After(startDelay, [this] { StartStep(); });
}

}  // namespace vexlo
