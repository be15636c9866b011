/*
 * Selects the tutorial for an opened level and routes game events to it until it finishes.
 * OnLevelStart makes one entry of tutorials_ active, OnGameEvent forwards to that entry, and its
 * steps report back through CompleteStep. activeTutorial_ points into tutorials_, so the list must
 * not be resized while a tutorial runs.
 */
#include "core/tutorial/tutorial_manager.hpp"

#include "core/data/player_preferences.hpp"
#include "core/tutorial/tutorial_screen.hpp"

namespace vexlo {

TutorialManager::TutorialManager(Scheduler* scheduler, PlayerPreferences* preferences)
    : scheduler_(scheduler), preferences_(preferences) {}

TutorialManager::~TutorialManager() {
    if (scheduler_ != nullptr) scheduler_->CancelOwner(this);
}

void TutorialManager::AttachClock(Scheduler* scheduler) {
    // Delayed calls waiting on the old clock are dropped, not moved to the new one.
    if (scheduler_ != nullptr) scheduler_->CancelOwner(this);
    scheduler_ = scheduler;
}

void TutorialManager::SetTutorials(std::vector<Tutorial> tutorials) {
    // Cleared first, because it points into the list about to be replaced.
    activeTutorial_ = nullptr;
    tutorials_ = std::move(tutorials);
    for (Tutorial& tutorial : tutorials_) {
        for (auto& step : tutorial.tutorialSteps) step->Bind(this);
    }
}

void TutorialManager::OnLevelStart(std::int32_t currentLevelHashCode) {
    for (Tutorial& tutorial : tutorials_) {
        if (tutorial.TryStartTutorial(currentLevelHashCode, preferences_)) {
            // Set before LevelOpened is sent: a step that ends immediately calls CompleteStep
            // within that event, which would ignore it without an active tutorial.
            activeTutorial_ = &tutorial;
            tutorial.OnGameEvent(GameEvent::LevelOpened, {});
            return;
        }
    }
    if (activeTutorial_ == nullptr) DestroyTutorialCanvas();
}

void TutorialManager::OnGameEvent(GameEvent gameEvent, std::span<const float> parameters) {
    if (activeTutorial_ != nullptr) activeTutorial_->OnGameEvent(gameEvent, parameters);
}

void TutorialManager::CompleteStep(const TutorialStep* step) {
    if (activeTutorial_ == nullptr || activeTutorial_->CurrentStep() != step) return;
    Tutorial* tutorial = activeTutorial_;
    if (tutorial->OnStepCompleted()) {
        // The local pointer still gives the hash code after the member is cleared.
        activeTutorial_ = nullptr;
        if (preferences_ != nullptr) {
            preferences_->SetTutorialDone(tutorial->levelDescriptionHashcode);
        }
    }
}

void TutorialManager::After(double delay, std::function<void()> call) {
    if (scheduler_ != nullptr) {
        // Passing this as owner lets CancelOwner find the call later.
        scheduler_->After(delay, std::move(call), this);
    } else {
        call();
    }
}

void TutorialManager::DestroyTutorialCanvas() {
    if (screen_ != nullptr) screen_->DestroyTutorialCanvas();
}

}  // namespace vexlo
