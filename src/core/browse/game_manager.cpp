/*
 * Keeps the current level in a shared state and moves the game between scenes by recording the
 * target and loading a transition scene on top. Opening a level first resolves its description,
 * then updates the state, drops pending timed work, changes scene and reports the start. A delayed
 * job plays the scene's own level; at most one is tracked at a time, and every scene change
 * cancels it. Saving and finding the next campaign level both work from the current level in that
 * state.
 */
#include "core/browse/game_manager.hpp"

#include <charconv>
#include <string>

#include "core/level/level_serializer.hpp"

namespace vexlo {

GameManager* GameManager::instance_ = nullptr;

GameManager::GameManager(Services services) : services_(std::move(services)) {
    // Later instances leave the pointer alone, and the destructor clears it only for the instance
    // it points to.
    if (instance_ == nullptr) instance_ = this;
}

GameManager::~GameManager() {
    // The delayed job captures `this`, so it must be gone before the object is.
    services_.scheduler.CancelOwner(this);
    if (instance_ == this) instance_ = nullptr;
}

void GameManager::Start() {
    services_.sounds.PlayWaveSound();
    services_.sounds.PlayMainMenuTheme();
    if (backgroundLevel_ != nullptr) StartBackgroundLevel(BACKGROUND_LEVEL_DELAY);
}

void GameManager::OnAnotherGameManagerCreated() {
    StartBackgroundLevel(BACKGROUND_LEVEL_DELAY);
}

void GameManager::LoadLevel(std::int32_t levelHashCode,
                            std::string_view levelDescriptionCompressed) {
    GameManagerState& state = services_.state;
    if (levelHashCode != 0) {
        // Decoding comes before any change to the state, so a failure leaves the old level, scene,
        // music and timers untouched.
        std::shared_ptr<LevelDescription> level =
            GetOrDecodeLevel(state, services_.decode, levelHashCode, levelDescriptionCompressed);
        if (!level) return;
        state.currentLevelDescription = std::move(level);
        state.currentLevelHashCode = levelHashCode;
    } else {
        state.currentLevelDescription = nullptr;
        state.currentLevelHashCode = 0;
    }
    services_.scheduler.CancelOwner(this);
    // The owner-wide cancel has already dropped the job; clearing the handle keeps
    // TransitionToScene from cancelling it a second time.
    startBackgroundLevel.reset();
    TransitionToScene(GAME_SCENE);
    services_.sounds.StopMainMenuTheme();
    services_.sounds.PlayButtonSound();
    if (levelHashCode != 0 && services_.cloud.IsReady() &&
        state.currentPage == Page::StandardLevels) {
        SendLevelStartEvent(*state.currentLevelDescription);
    }
}

void GameManager::SendLevelStartEvent(const LevelDescription& level) {
    const std::optional<int> number = LevelNumberInTitle(level.t);
    if (!number) return;
    services_.analytics.LogEvent(LEVEL_START_EVENT,
                                 {{std::string(LEVEL_NAME_PARAMETER), std::to_string(*number)}});
}

void GameManager::TransitionToScene(int scene) {
    CancelBackgroundLevelStart();
    // Both scene numbers and the flag are set before the load, so they are ready when the
    // transition scene begins to read them.
    previousScene = services_.scenes.ActiveSceneIndex();
    nextScene = scene;
    transitionStart = true;
    services_.scenes.LoadSceneAdditive(TRANSITION_SCENE);
}

std::int32_t GameManager::GetNextLevelHashCode(int& nextPageNumber,
                                               std::string& nextLevelDescriptionCompressed) const {
    const std::vector<LevelInfo>& campaign = services_.campaign;
    const std::int32_t current = services_.state.currentLevelHashCode;
    // Writing `i + 1 < size` leaves out the last level, which has no successor, and copes with an
    // empty campaign, where `size - 1` would wrap around.
    for (std::size_t i = 0; i + 1 < campaign.size(); ++i) {
        if (campaign[i].hashcode != current) continue;
        // The page is that of the next level, counted from 0 with six a page: from index 5 the
        // next index is 6, giving page 1, while from index 4 it is 5, still page 0.
        nextPageNumber = static_cast<int>((i + 1) / 6);
        nextLevelDescriptionCompressed = campaign[i + 1].descriptionCompressed;
        return campaign[i + 1].hashcode;
    }
    nextPageNumber = 0;
    nextLevelDescriptionCompressed.clear();
    return 0;
}

void GameManager::SaveCreatedLevel(LiveLevel& level, CreatedLevelMarks& marks,
                                   CreatedLevelStore& store) {
    GameManagerState& state = services_.state;
    // A changed board takes precedence: its capture replaces the open level, or is added when
    // there is no current description. The basic-info mark is left as it is on this path.
    if (marks.levelCreatedByPlayerWasModified) {
        modifiedLevelDescription = LevelSerializer::GetCurrentLevelDescription(
            level, marks.levelCreatedByPlayerHasASolution);
        if (state.currentLevelDescription) {
            store.ReplaceCurrentCreatedLevel(*modifiedLevelDescription, false, false);
        } else {
            store.AddNewCreatedLevel(*modifiedLevelDescription);
        }
        marks.levelCreatedByPlayerWasModified = false;
    } else if (state.currentLevelDescription && marks.levelCreatedByPlayerBasicInfoWasModified) {
        LevelSerializer::UpdateLevelDescriptionBasicInfo(level, *state.currentLevelDescription);
        const LevelDescription current = *state.currentLevelDescription;
        store.ReplaceCurrentCreatedLevel(current, true, true);
        marks.levelCreatedByPlayerBasicInfoWasModified = false;
    }
}

void GameManager::StartBackgroundLevel(double delay) {
    CancelBackgroundLevelStart();
    startBackgroundLevel = services_.scheduler.After(
        delay,
        [this] {
            // The job is already running, so its handle is dropped first; a later cancel then has
            // nothing stale to act on.
            startBackgroundLevel.reset();
            // The scene's level may have been unregistered during the delay.
            if (backgroundLevel_ == nullptr) return;
            services_.sounds.PlayTobbleSound();
            backgroundLevel_->StartLevel();
        },
        this);
}

void GameManager::CancelBackgroundLevelStart() {
    if (startBackgroundLevel) services_.scheduler.Cancel(*startBackgroundLevel);
    startBackgroundLevel.reset();
}

std::optional<int> LevelNumberInTitle(std::string_view title) {
    const std::size_t firstSpace = title.find(' ');
    if (firstSpace == std::string_view::npos) return std::nullopt;
    std::string_view second = title.substr(firstSpace + 1);
    // Without a second space `find` gives npos and the rest of the title is kept, so "Level 12"
    // and "Level 12 B" both give "12".
    second = second.substr(0, second.find(' '));
    int number = 0;
    const auto [end, error] = std::from_chars(second.data(), second.data() + second.size(), number);
    // The whole word must be a number: "12a" stops early and is refused, and two spaces in a row
    // leave an empty word, refused too.
    if (error != std::errc{} || end != second.data() + second.size() || second.empty()) {
        return std::nullopt;
    }
    return number;
}

}  // namespace vexlo
