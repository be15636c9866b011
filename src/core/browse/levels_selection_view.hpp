// What the level catalogue asks of its screen. The screen draws, animates and forwards input; it
// decides nothing.
#pragma once

#include <array>
#include <optional>

#include "core/browse/level_filter.hpp"
#include "core/browse/level_pages.hpp"
#include "core/community/sort_type.hpp"
#include "core/ui/menu/ui_sound.hpp"

namespace vexlo {

inline constexpr double LEVELS_FLIP_DURATION = 0.5;

// How each tile of a page changes. On a first display the tile gets its level at once (the view
// calls RefreshLevelPreviewPanel) and turns from `edgeOnAngle` to facing the player after `delay`.
// Otherwise it turns to `edgeOnAngle` and back after `delay`, getting its level at mid-flip.
struct PageRefresh {
    struct Tile {
        bool invisible = true;  // past the end of the list: hidden
        double delay = 0;
        float edgeOnAngle = 0;
    };
    bool firstTime = false;
    double flipDuration = LEVELS_FLIP_DURATION;
    std::array<Tile, LEVELS_PER_PAGE> tiles;
};

class LevelsSelectionView {
  public:
    virtual ~LevelsSelectionView() = default;

    // The page number (1-based) and page count, set without animation at scene start.
    virtual void ShowPageTexts(int pageNumberText, int pagesNumberText) = 0;
    // Flips a text by `angle` degrees and shows `value` at mid-flip.
    virtual void FlipPageText(float angle, int value) = 0;
    virtual void FlipPagesNumberText(float angle, int value) = 0;
    virtual void RefreshTiles(const PageRefresh& refresh) = 0;
    virtual void PlaySound(UiSound sound, double delay) = 0;

    // Enables or disables the six tiles and the back, previous, next, bottom and filter buttons.
    virtual void ActivateUiButtons(bool activate) = 0;
    // The leaving animations; `keptSlot` is the tile that was pressed, if any.
    virtual void PlayOutro(std::optional<int> keptSlot) = 0;
    virtual void OpenQrPicker() = 0;

    virtual void SetActiveBadges(bool sortActive, bool filterActive) = 0;
    virtual void HighlightSortText(SortType sortType) = 0;
    virtual void SetDatabaseSortsEnabled(bool enabled) = 0;
    // Sets the five toggles (and their pictures) of the filter popup.
    virtual void SetFilterToggles(const FilterToggles& toggles) = 0;
    virtual void ShowFilterPopup() = 0;
    virtual void ShowSortPopup() = 0;
    virtual void HideSortPopup() = 0;
};

}  // namespace vexlo
