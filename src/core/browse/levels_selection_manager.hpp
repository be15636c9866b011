// The level catalogue: one of the four lists, six tiles a page, remembered pages, page turns by
// button and swipe, unlocking of each list's first level, deletion and scans, and the sorting and
// filtering of the featured puzzles. Built by the selection scene; the run-wide state outlives it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/browse/featured_levels_index.hpp"
#include "core/browse/game_flow.hpp"
#include "core/browse/game_manager_state.hpp"
#include "core/browse/level_cache.hpp"
#include "core/browse/level_info.hpp"
#include "core/browse/level_panel_ui.hpp"
#include "core/browse/level_progress.hpp"
#include "core/browse/levels_selection_run_state.hpp"
#include "core/browse/levels_selection_view.hpp"
#include "core/community/cloud_data.hpp"
#include "core/data/player_preferences.hpp"
#include "core/input/screen_swipe_detector.hpp"
#include "core/platform/analytics.hpp"

namespace vexlo {

struct LevelsSelectionServices {
    GameManagerState& gameManager;
    GameFlow& gameFlow;
    LevelProgress& progress;
    PlayerPreferences& preferences;
    CloudData& cloud;
    Analytics& analytics;
    LevelDecoder decode;
    // A uniform integer in [0, n) for the random pick of featured puzzles.
    std::function<std::size_t(std::size_t n)> randomIndex;
};

// A level to share: the preview of the share popup and the stored level string for its QR code.
struct ShareRequest {
    std::optional<LevelTileUpdate> preview;
    std::string levelString;
};

class LevelsSelectionManager final {
  public:
    LevelsSelectionManager(LevelsSelectionServices services, LevelsSelectionRunState& runState,
                           const std::vector<LevelInfo>& standardLevelsInfos,
                           std::vector<LevelInfo> featuredLevelsInfo, LevelsSelectionView& view,
                           LevelTileColors tileColors = {});
    ~LevelsSelectionManager();
    LevelsSelectionManager(const LevelsSelectionManager&) = delete;
    LevelsSelectionManager& operator=(const LevelsSelectionManager&) = delete;

    // Scene start: builds the list of the game manager's page and shows its remembered page.
    void Start();

    void ShowNextLevels();
    void ShowPreviousLevels();
    void ShowNextLevelsNoButtonSound();
    void ShowPreviousLevelsNoButtonSound();
    void RefreshPage(bool firstTime);
    // Gives tile `slot` the level of its slot, at the moment the view swaps the tile's content.
    // Nothing for a hidden slot or a tile that already shows that level.
    std::optional<LevelTileUpdate> RefreshLevelPreviewPanel(int slot, double now);

    void BottomButtonClicked();
    void OnLevelDeleted();
    void OnLevelScanned();
    void BackToMainMenu();

    // Tile actions. LoadLevel returns false when the tile holds no level.
    bool LoadLevel(int slot);
    void LevelDeletionConfirmed(int slot);
    std::optional<ShareRequest> ShareLevel(int slot, double now);

    // Each frame on the featured page: asks the rating and solved ratio of every tile whose
    // delay after its fill has passed. An answer is shown only while the tile still shows that
    // puzzle and the scene is still there.
    using CloudValueShown = std::function<void(int slot, const CloudValue& value)>;
    void UpdateCloudValues(double now, const CloudValueShown& showRating,
                           const CloudValueShown& showSolvedRatio);

    // Swipes: the pointer went down / is held this frame.
    void PointerDown(float x, double time);
    void PointerHeld(float x, double time, float screenWidth);

    // Sorting and filtering of the featured list.
    void FilterButtonClicked();
    void OnValidateFilters(const FilterToggles& toggles);
    void TopRatedButtonClicked() { SortPuzzles(SortType::TopRated); }
    void MostSolvedButtonClicked() { SortPuzzles(SortType::MostSolved); }
    void LessSolvedButtonClicked() { SortPuzzles(SortType::LessSolved); }
    void SortPuzzles(SortType sortType);
    void RandomButtonClicked();
    void AllPuzzlesButtonClicked();
    void SortedPuzzlesReceived(const std::vector<std::int32_t>& sortedPuzzles, SortType sortType);
    void FilterCurrentLevels();
    void UpdateSortedTextHighlight(SortType sortType);
    void UpdateFilterAndSortActiveBadges();
    void ActivateUiButtons(bool activate);

    Page page() const { return page_; }
    int currentPageNumber() const { return currentPageNumber_; }
    int pagesNumber() const { return pagesNumber_; }
    bool turnRight() const { return turnRight_; }
    const std::vector<std::string>& currentLevels() const { return currentLevels_; }
    std::int32_t levelHashCode(int slot) const { return levelsHashCodes_[Slot(slot)]; }
    const LevelPanelUI& levelPanel(int slot) const { return levelPanelsUI_[Slot(slot)]; }
    // The three database sorts need a user signed in when the scene started.
    bool databaseSortsEnabled() const { return databaseSortsEnabled_; }

  private:
    static std::size_t Slot(int slot);
    LevelPanelUI::Context TileContext(double now) const;
    void RememberPage();
    void ReadPlayerList();
    void PlayUiOutro(std::optional<int> keptSlot);

    LevelsSelectionServices services_;
    LevelsSelectionRunState& run_;
    const std::vector<LevelInfo>& standardLevelsInfos_;
    std::vector<LevelInfo> featuredLevelsInfo_;
    FeaturedLevelsIndex featured_;
    LevelsSelectionView& view_;
    LevelTileColors tileColors_;

    Page page_ = Page::StandardLevels;
    std::vector<std::string> currentLevels_;
    int pagesNumber_ = 1;
    int currentPageNumber_ = 0;
    bool turnRight_ = false;
    std::array<std::int32_t, LEVELS_PER_PAGE> levelsHashCodes_{};
    std::array<std::shared_ptr<LevelDescription>, LEVELS_PER_PAGE> levelDescriptions_;
    std::array<bool, LEVELS_PER_PAGE> invisible_{};
    // Created or scanned levels whose stored string no longer decodes: shown so they can go.
    std::array<bool, LEVELS_PER_PAGE> unreadable_{};
    std::array<LevelPanelUI, LEVELS_PER_PAGE> levelPanelsUI_;
    LevelPanelUI sharePreviewPanel_;
    bool databaseSortsEnabled_ = false;
    bool uiButtonsActive_ = true;
    ScreenSwipeDetector swipe_;
    // Cloud answers that arrive after the scene is gone must not touch it.
    std::shared_ptr<LevelsSelectionManager*> alive_;
};

}  // namespace vexlo
