// One step of a tutorial: the event that starts it (with a delay in game time), the action it
// performs then, and the event that completes it. The kinds of steps are in tutorial_step_kinds.
#pragma once

#include <span>
#include <vector>

#include "core/tutorial/game_event.hpp"

namespace vexlo {

class TutorialManager;

class ITutorialStep {
  public:
    virtual ~ITutorialStep() = default;
    virtual void OnGameEvent(GameEvent gameEvent, std::span<const float> parameters) = 0;
    virtual void StartStep() = 0;
};

class TutorialStep : public ITutorialStep {
  public:
    GameEvent startEvent = GameEvent::LevelOpened;
    std::vector<float> startParams;
    float startDelay = 0;
    bool endsImmediately = false;
    GameEvent endEvent = GameEvent::LevelOpened;
    std::vector<float> endParams;

    // The manager whose active tutorial this step completes and whose clock runs its delays.
    void Bind(TutorialManager* manager) { manager_ = manager; }

    void OnGameEvent(GameEvent gameEvent, std::span<const float> parameters) override;
    // The base action, which every kind calls after its own: completes the step at once when it
    // ends immediately.
    void StartStep() override;

    // True when `gameEvent` is `myGameEvent` and `parameters` begins with `myParams` (exact
    // values; extra parameters are ignored).
    static bool CompareEvents(GameEvent gameEvent, std::span<const float> parameters,
                              GameEvent myGameEvent, std::span<const float> myParams);
    void StartStepWithDelay();

  protected:
    TutorialManager* manager() const { return manager_; }

  private:
    TutorialManager* manager_ = nullptr;
    bool started_ = false;
};

}  // namespace vexlo
