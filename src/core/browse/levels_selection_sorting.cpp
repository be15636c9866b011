// The sorting and filtering of the featured puzzles, on the catalogue's run-wide featured state.
#include <algorithm>
#include <string>

#include "core/browse/levels_selection_manager.hpp"

namespace vexlo {

namespace {

constexpr float PAGE_TEXT_FLIP = -90;

}  // namespace

void LevelsSelectionManager::FilterButtonClicked() {
    // The popup's toggles are set from the stored filter each time, so choices that were changed
    // but not confirmed earlier do not reappear.
    view_.SetFilterToggles(FilterToggles::FromFilter(run_.currentFilter));
    view_.ShowFilterPopup();
    view_.PlaySound(UiSound::Button, 0);
}

void LevelsSelectionManager::OnValidateFilters(const FilterToggles& toggles) {
    run_.currentFilter = toggles.ApplyTo(run_.currentFilter);
    run_.puzzlesFiltered = run_.currentFilter != ALL_LEVELS_FILTER;
    UpdateFilterAndSortActiveBadges();
    // The old page number belongs to the list before this filter. It must be reset before
    // FilterCurrentLevels, which refreshes and remembers the page.
    currentPageNumber_ = 0;
    view_.FlipPageText(PAGE_TEXT_FLIP, 1);
    FilterCurrentLevels();
    if (services_.cloud.CloudReady()) {
        services_.analytics.LogEvent("level_filter",
                                     {{"filter_value", std::to_string(run_.currentFilter)}});
    }
}

// Asks the cloud for an order and keeps the buttons off until it answers. A result turns them on
// again at the end of FilterCurrentLevels, a failure through the second callback.
void LevelsSelectionManager::SortPuzzles(SortType sortType) {
    if (!databaseSortsEnabled_) return;
    view_.HideSortPopup();
    // Comes before the request, so that a callback that ran immediately would still leave the
    // buttons on.
    ActivateUiButtons(false);
    std::weak_ptr<LevelsSelectionManager*> alive = alive_;
    services_.cloud.GetSortedPuzzles(
        sortType,
        [alive](const std::vector<std::int32_t>& sortedPuzzles, SortType receivedType) {
            if (const auto self = alive.lock())
                (*self)->SortedPuzzlesReceived(sortedPuzzles, receivedType);
        },
        [alive] {
            if (const auto self = alive.lock()) (*self)->ActivateUiButtons(true);
        });
    view_.PlaySound(UiSound::Button, 0);
}

void LevelsSelectionManager::RandomButtonClicked() {
    view_.HideSortPopup();
    ActivateUiButtons(false);
    std::vector<LevelInfo> candidates = featuredLevelsInfo_;
    std::vector<std::int32_t> picked;
    while (picked.size() < static_cast<std::size_t>(LEVELS_PER_PAGE) && !candidates.empty()) {
        // The remainder keeps the index in range whatever the function returns: 5 out of 5
        // candidates becomes 0.
        const std::size_t index = services_.randomIndex(candidates.size()) % candidates.size();
        const LevelInfo& candidate = candidates[index];
        if (FilterMatch(candidate.characteristics, candidate.hashcode, run_.currentFilter,
                        services_.progress)) {
            // The hash must be taken before the erase below, because candidate refers to an
            // element of that vector.
            picked.push_back(candidate.hashcode);
        }
        // Each drawn candidate is removed whether it matched or not, so none is picked twice and
        // the loop ends even when too few match.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Takes the same path as a cloud answer; the reversal there does no harm to a random order.
    // The picks become the unfiltered list, so a wider filter chosen later still works within
    // these few puzzles.
    SortedPuzzlesReceived(picked, SortType::Random);
    view_.PlaySound(UiSound::Button, 0);
}

void LevelsSelectionManager::AllPuzzlesButtonClicked() {
    UpdateSortedTextHighlight(SortType::None);
    view_.HideSortPopup();
    run_.puzzlesSorted = false;
    UpdateFilterAndSortActiveBadges();
    // Without a filter the list is back in its shipped order, the one the stored page number
    // belongs to. With a filter the current number is kept and RefreshPage clamps it to the new
    // list.
    if (!run_.puzzlesFiltered) {
        currentPageNumber_ = services_.preferences.GetCurrentFeaturedLevelsPage();
    }
    view_.FlipPageText(PAGE_TEXT_FLIP, currentPageNumber_ + 1);
    run_.nonFilteredCurrentFeaturedLevels = featured_.featuredLevelsCompressed();
    FilterCurrentLevels();
}

void LevelsSelectionManager::SortedPuzzlesReceived(const std::vector<std::int32_t>& sortedPuzzles,
                                                   SortType sortType) {
    UpdateSortedTextHighlight(sortType);
    run_.puzzlesSorted = true;
    UpdateFilterAndSortActiveBadges();
    currentPageNumber_ = 0;
    view_.FlipPageText(PAGE_TEXT_FLIP, 1);

    // The database answers in ascending order; every sort but the least solved shows the highest
    // values first.
    std::vector<std::int32_t> order = sortedPuzzles;
    // An ascending answer of hashes 7, 3, 9 is shown as 9, 3, 7, and for LessSolved it stays 7, 3,
    // 9.
    if (sortType != SortType::LessSolved) std::reverse(order.begin(), order.end());
    run_.nonFilteredCurrentFeaturedLevels.clear();
    for (const std::int32_t hash : order) {
        // Hashes that the featured index doesn't know are skipped, so the list can be shorter than
        // the answer.
        if (const std::string* levelString = featured_.CompressedOf(hash)) {
            run_.nonFilteredCurrentFeaturedLevels.push_back(*levelString);
        }
    }
    FilterCurrentLevels();
}

// The common last step of sorting, filtering and resetting. It starts from the unfiltered list
// every time, so loosening a filter brings puzzles back in the same order without another request.
void LevelsSelectionManager::FilterCurrentLevels() {
    std::vector<std::string> shown;
    for (const std::string& levelString : run_.nonFilteredCurrentFeaturedLevels) {
        const std::optional<std::uint8_t> characteristics =
            featured_.CharacteristicsOf(levelString);
        const std::optional<std::int32_t> hash = featured_.HashcodeOf(levelString);
        if (characteristics && hash &&
            FilterMatch(*characteristics, *hash, run_.currentFilter, services_.progress)) {
            shown.push_back(levelString);
        }
    }
    // The copy for the run state has to come before the move, which takes the contents of shown.
    run_.currentFeaturedLevels = shown;
    currentLevels_ = std::move(shown);
    pagesNumber_ = PagesNumber(currentLevels_.size());
    view_.FlipPagesNumberText(PAGE_TEXT_FLIP, pagesNumber_);
    turnRight_ = true;
    RefreshPage(false);
    ActivateUiButtons(true);
}

void LevelsSelectionManager::UpdateSortedTextHighlight(SortType sortType) {
    // Kept in the run state so that Start can highlight the same sort when the player returns to
    // the list.
    run_.featuredLevelsSortType = sortType;
    if (services_.cloud.CloudReady()) {
        services_.analytics.LogEvent("level_sort",
                                     {{"sort_type", std::string(SortTypeName(sortType))}});
    }
    view_.HighlightSortText(sortType);
}

void LevelsSelectionManager::UpdateFilterAndSortActiveBadges() {
    view_.SetActiveBadges(run_.puzzlesSorted, run_.puzzlesFiltered);
}

}  // namespace vexlo
