// The one object that lives for the whole run of the game: the page, the current level and the
// cache of decoded levels (in GameManagerState), the moves between scenes through the transition
// cover, the next campaign level, the saving of levels made in the editor and the delayed start of
// the level a scene plays by itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/browse/background_level.hpp"
#include "core/browse/created_level_store.hpp"
#include "core/browse/game_flow.hpp"
#include "core/browse/game_manager_state.hpp"
#include "core/browse/level_cache.hpp"
#include "core/browse/level_info.hpp"
#include "core/browse/scene_loader.hpp"
#include "core/browse/scenes.hpp"
#include "core/level/live_level.hpp"
#include "core/platform/analytics.hpp"
#include "core/platform/cloud_connection.hpp"
#include "core/time/scheduler.hpp"
#include "core/ui/menu/sound_manager.hpp"

namespace vexlo {

class GameManager final : public GameFlow {
  public:
    static constexpr int BOOT_SCENE = scenes::BOOT_SCENE;
    static constexpr int MAIN_MENU_SCENE = scenes::MAIN_MENU_SCENE;
    static constexpr int GAME_SCENE = scenes::GAME_SCENE;
    static constexpr int LEVELS_SELECTION_SCENE = scenes::LEVELS_SELECTION_SCENE;
    static constexpr int SHOP_SCENE = scenes::SHOP_SCENE;
    static constexpr int TRANSITION_SCENE = scenes::TRANSITION_SCENE;

    static constexpr double BACKGROUND_LEVEL_DELAY = 2.5;
    // The analytics service's own level-start event and its level-name parameter.
    static constexpr std::string_view LEVEL_START_EVENT = "level_start";
    static constexpr std::string_view LEVEL_NAME_PARAMETER = "level_name";

    struct Services {
        GameManagerState& state;
        Scheduler& scheduler;
        SceneLoader& scenes;
        SoundManager& sounds;
        Analytics& analytics;
        const CloudConnection& cloud;
        // The built-in campaign in order.
        const std::vector<LevelInfo>& campaign;
        LevelDecoder decode = LevelStringDecoder();
    };

    // The first game manager made becomes `Instance()` until it is destroyed.
    explicit GameManager(Services services);
    ~GameManager() override;
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    static GameManager* Instance() { return instance_; }

    // The first scene holding the game manager has started: the waves and the theme play, and a
    // level in that scene starts after BACKGROUND_LEVEL_DELAY.
    void Start();
    // A later scene holding a game manager object started: the one instance stays and restarts
    // the scene's background level after BACKGROUND_LEVEL_DELAY.
    void OnAnotherGameManagerCreated();

    // Makes the level current and opens the game scene. A level string that does not decode is
    // reported to the crash-report log and leaves the current level and scene as they are.
    void LoadLevel(std::int32_t levelHashCode,
                   std::string_view levelDescriptionCompressed) override;
    void TransitionToScene(int scene) override;

    // The campaign level after the current one: its hash code, with the page it is on and its
    // level string; 0, page 0 and "" for the last level or a level outside the campaign.
    std::int32_t GetNextLevelHashCode(int& nextPageNumber,
                                      std::string& nextLevelDescriptionCompressed) const;

    // Stores the created level open in the game scene: a new capture of the board when it was
    // edited, else only its new title or author.
    void SaveCreatedLevel(LiveLevel& level, CreatedLevelMarks& marks, CreatedLevelStore& store);

    // After `delay` seconds: the tobble sound and the start of the scene's background level.
    void StartBackgroundLevel(double delay);
    // The level manager of the active scene registers its level here while it lives.
    void SetBackgroundLevel(BackgroundLevel* level) { backgroundLevel_ = level; }

    GameManagerState& state() { return services_.state; }
    const GameManagerState& state() const { return services_.state; }

    int previousScene = BOOT_SCENE;
    int nextScene = BOOT_SCENE;
    // Set when a transition is requested; the transition cover clears it.
    bool transitionStart = false;
    std::optional<LevelDescription> modifiedLevelDescription;
    std::optional<Scheduler::Handle> startBackgroundLevel;

  private:
    void CancelBackgroundLevelStart();
    void SendLevelStartEvent(const LevelDescription& level);

    Services services_;
    BackgroundLevel* backgroundLevel_ = nullptr;

    static GameManager* instance_;
};

// The number in a campaign title ("Level 12" gives 12): the second word read as an integer.
std::optional<int> LevelNumberInTitle(std::string_view title);

}  // namespace vexlo
