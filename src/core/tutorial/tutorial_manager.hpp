// The tutorials of one level screen: which one runs, the events handed to its current step, the
// delayed starts on the screen's clock and the done marks in the preferences.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/time/scheduler.hpp"
#include "core/tutorial/game_event.hpp"
#include "core/tutorial/tutorial.hpp"

namespace vexlo {

class PlayerPreferences;
class TutorialScreen;

class TutorialManager final : public GameEventSink {
  public:
    // `scheduler` runs the delayed starts (none: they run at once); `preferences` keeps the done
    // marks (none: every tutorial counts as not done and nothing is marked).
    TutorialManager(Scheduler* scheduler, PlayerPreferences* preferences);
    ~TutorialManager() override;
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // The authored tutorials; every step is bound to this manager.
    void SetTutorials(std::vector<Tutorial> tutorials);
    std::vector<Tutorial>& tutorials() { return tutorials_; }
    // What the steps act on; none: steps change nothing but the tutorial's progress.
    void AttachScreen(TutorialScreen* screen) { screen_ = screen; }
    // The level screen's clock, made after the manager it reports to.
    void AttachClock(Scheduler* scheduler);
    TutorialScreen* Screen() const { return screen_; }

    void OnLevelStart(std::int32_t currentLevelHashCode) override;
    void OnGameEvent(GameEvent gameEvent, std::span<const float> parameters) override;
    // No tutorial runs any more; no done mark is written.
    void TutorialFinished() { activeTutorial_ = nullptr; }

    // Called by a step when it is complete. A step that is no longer the running tutorial's
    // current one (a delayed start firing late) completes nothing.
    void CompleteStep(const TutorialStep* step);
    void After(double delay, std::function<void()> call);

    const Tutorial* activeTutorial() const { return activeTutorial_; }

  private:
    void DestroyTutorialCanvas();

    Scheduler* scheduler_;
    PlayerPreferences* preferences_;
    TutorialScreen* screen_ = nullptr;
    std::vector<Tutorial> tutorials_;
    Tutorial* activeTutorial_ = nullptr;
};

}  // namespace vexlo
