/*
 * Runs the paged tile catalogue for whichever list the game manager's current page names. Start
 * must come first: it picks the list and the page number, then RefreshPage computes a hash and a
 * description for each slot and sends the view a plan for flipping the tiles. The view later calls
 * RefreshLevelPreviewPanel, which hands a slot's data to its tile panel. Loading, deleting and
 * sharing read the panel and not the slot arrays, so in the middle of a flip they act on the level
 * the tile still holds. Changes to a list recount the pages before they refresh.
 */
#include "core/browse/levels_selection_manager.hpp"

#include <algorithm>
#include <cassert>

#include "core/browse/level_pages.hpp"
#include "core/browse/scenes.hpp"
#include "core/level/level_hash.hpp"

namespace vexlo {

namespace {

constexpr float TURN_RIGHT_TEXT_FLIP = 90;
constexpr float TURN_LEFT_TEXT_FLIP = -90;
constexpr double FIRST_TILE_DELAY = 0.25;
constexpr double FIRST_TILE_STEP = 0.05;
constexpr double TILE_FLIP_STEP = 0.035;
constexpr double FIRST_INSTRUCTION_SOUND_DELAY = 0.75;
constexpr double FIRST_PAGE_TURN_SOUND_DELAY = 0.25;

}  // namespace

// The index is built from the member featuredLevelsInfo_, since the parameter has been moved from
// by then; that member must stay declared before featured_. The standard infos, the run state and
// the view are held by reference and must outlive the manager.
LevelsSelectionManager::LevelsSelectionManager(LevelsSelectionServices services,
                                               LevelsSelectionRunState& runState,
                                               const std::vector<LevelInfo>& standardLevelsInfos,
                                               std::vector<LevelInfo> featuredLevelsInfo,
                                               LevelsSelectionView& view,
                                               LevelTileColors tileColors)
    : services_(std::move(services)),
      run_(runState),
      standardLevelsInfos_(standardLevelsInfos),
      featuredLevelsInfo_(std::move(featuredLevelsInfo)),
      featured_(featuredLevelsInfo_),
      view_(view),
      tileColors_(tileColors),
      alive_(std::make_shared<LevelsSelectionManager*>(this)) {}

// As the last declared member, alive_ is destroyed first, so the weak pointers in pending cloud
// callbacks expire before the state they would use is gone.
LevelsSelectionManager::~LevelsSelectionManager() = default;

// A slot out of range stops at the assert; where asserts are compiled out it is clamped instead,
// so with six tiles -1 becomes 0 and 9 becomes 5 and the arrays are not overrun.
std::size_t LevelsSelectionManager::Slot(int slot) {
    assert(slot >= 0 && slot < LEVELS_PER_PAGE);
    return static_cast<std::size_t>(std::clamp(slot, 0, LEVELS_PER_PAGE - 1));
}

LevelPanelUI::Context LevelsSelectionManager::TileContext(double now) const {
    return {page_, &services_.progress, tileColors_, now};
}

void LevelsSelectionManager::Start() {
    page_ = services_.gameManager.currentPage;
    PlayerPreferences& preferences = services_.preferences;
    // Both badges start off because only the featured case below sets them from the run state.
    view_.SetActiveBadges(false, false);
    switch (page_) {
        case Page::StandardLevels:
            currentPageNumber_ = preferences.GetCurrentCampaignPage();
            // The strings are collected once per run and copied from the run state on later
            // visits.
            if (!run_.standardLevels) {
                std::vector<std::string> strings;
                strings.reserve(standardLevelsInfos_.size());
                for (const LevelInfo& info : standardLevelsInfos_) {
                    strings.push_back(info.descriptionCompressed);
                }
                run_.standardLevels = std::move(strings);
            }
            currentLevels_ = *run_.standardLevels;
            break;
        case Page::CreatedLevels:
            currentPageNumber_ = preferences.GetCurrentCreatedLevelsPage();
            ReadPlayerList();
            break;
        case Page::ScannedLevels:
            currentPageNumber_ = preferences.GetCurrentScannedLevelsPage();
            ReadPlayerList();
            break;
        case Page::FeaturedLevels:
            // On the first visit in a run the list has its shipped order and the page comes from
            // the preferences. Later visits take list, page and sort type from the run state, so a
            // sorted or filtered list comes back as it was left.
            if (run_.featuredLevelsCurrentPage == -1) {
                currentPageNumber_ = preferences.GetCurrentFeaturedLevelsPage();
                currentLevels_ = featured_.featuredLevelsCompressed();
                run_.currentFeaturedLevels = currentLevels_;
                run_.nonFilteredCurrentFeaturedLevels = currentLevels_;
                view_.HighlightSortText(run_.featuredLevelsSortType);
            } else {
                currentPageNumber_ = run_.featuredLevelsCurrentPage;
                currentLevels_ = run_.currentFeaturedLevels;
                UpdateSortedTextHighlight(run_.featuredLevelsSortType);
            }
            databaseSortsEnabled_ = services_.cloud.CurrentUser().has_value();
            view_.SetDatabaseSortsEnabled(databaseSortsEnabled_);
            view_.SetFilterToggles(FilterToggles::FromFilter(run_.currentFilter));
            UpdateFilterAndSortActiveBadges();
            break;
        case Page::MainMenu:
        case Page::ShopPanel:
            currentLevels_.clear();
            break;
    }
    pagesNumber_ = PagesNumber(currentLevels_.size());
    // The remembered number may come from a time when the list was longer. It counts from 0, so
    // the view is given one more: page 0 is shown as 1.
    currentPageNumber_ = ClampPage(currentPageNumber_, pagesNumber_);
    view_.ShowPageTexts(currentPageNumber_ + 1, pagesNumber_);
    RefreshPage(true);
}

// Copies the player's list, so later changes to the stored one show up here only after another
// call. On other pages the current list is left alone.
void LevelsSelectionManager::ReadPlayerList() {
    if (page_ == Page::CreatedLevels) currentLevels_ = services_.progress.GetLevelsCreated();
    if (page_ == Page::ScannedLevels) currentLevels_ = services_.progress.GetLevelsScanned();
}

void LevelsSelectionManager::RememberPage() {
    PlayerPreferences& preferences = services_.preferences;
    switch (page_) {
        case Page::StandardLevels:
            preferences.SetCurrentCampaignPage(currentPageNumber_);
            break;
        case Page::CreatedLevels:
            preferences.SetCurrentCreatedLevelsPage(currentPageNumber_);
            break;
        case Page::ScannedLevels:
            preferences.SetCurrentScannedLevelsPage(currentPageNumber_);
            break;
        case Page::FeaturedLevels:
            // Written for sorted and filtered lists too, unlike the preference below. Once it is
            // no longer -1, Start restores the list from the run state.
            run_.featuredLevelsCurrentPage = currentPageNumber_;
            // The stored page belongs to the shipped order; a sorted or filtered page is not it.
            if (!run_.puzzlesSorted && !run_.puzzlesFiltered) {
                preferences.SetCurrentFeaturedLevelsPage(currentPageNumber_);
            }
            break;
        case Page::MainMenu:
        case Page::ShopPanel:
            break;
    }
}

void LevelsSelectionManager::ShowNextLevels() {
    view_.PlaySound(UiSound::Button, 0);
    ShowNextLevelsNoButtonSound();
}

void LevelsSelectionManager::ShowPreviousLevels() {
    view_.PlaySound(UiSound::Button, 0);
    ShowPreviousLevelsNoButtonSound();
}

void LevelsSelectionManager::ShowNextLevelsNoButtonSound() {
    // The direction has to be set before RefreshPage, which derives each tile's flip angle from
    // it.
    turnRight_ = true;
    currentPageNumber_ = NextPage(currentPageNumber_, pagesNumber_);
    view_.FlipPageText(TURN_RIGHT_TEXT_FLIP, currentPageNumber_ + 1);
    RefreshPage(false);
}

void LevelsSelectionManager::ShowPreviousLevelsNoButtonSound() {
    turnRight_ = false;
    currentPageNumber_ = PreviousPage(currentPageNumber_, pagesNumber_);
    view_.FlipPageText(TURN_LEFT_TEXT_FLIP, currentPageNumber_ + 1);
    RefreshPage(false);
}

// Prepares the slots for the current page without touching the tile panels, which follow when the
// view asks for each one. Callers may leave the page number past the end after the list has
// shrunk; the clamp comes before RememberPage so that such a number is not stored.
void LevelsSelectionManager::RefreshPage(bool firstTime) {
    currentPageNumber_ = ClampPage(currentPageNumber_, pagesNumber_);
    RememberPage();

    PageRefresh refresh;
    refresh.firstTime = firstTime;
    for (int i = 0; i < LEVELS_PER_PAGE; ++i) {
        const std::size_t slot = Slot(i);
        // With six tiles a page, slot 3 of page 2 is index 2 × 6 + 3 = 15. In a list of 14 levels
        // that is past the end, so the tile is hidden.
        const std::size_t index =
            static_cast<std::size_t>(currentPageNumber_) * LEVELS_PER_PAGE + slot;
        invisible_[slot] = index >= currentLevels_.size();
        unreadable_[slot] = false;
        PageRefresh::Tile& tile = refresh.tiles[slot];
        tile.invisible = invisible_[slot];
        tile.edgeOnAngle = FlipAngle(i, turnRight_);
        // The tiles start one after another: slot 5 waits 0.25 + 0.05 × 5 = 0.5 on the first
        // display and 0.035 × 5 = 0.175 on a page turn.
        tile.delay = firstTime ? FIRST_TILE_DELAY + FIRST_TILE_STEP * i : TILE_FLIP_STEP * i;
        if (invisible_[slot]) continue;

        const std::string& levelString = currentLevels_[index];
        std::optional<std::int32_t> hash;
        if (page_ == Page::FeaturedLevels) {
            hash = featured_.HashcodeOf(levelString);
        } else {
            hash = LevelHashCode(levelString);
        }
        // The featured index may not know a string. Such a slot stays visible and keeps its
        // previous hash and description.
        if (!hash) continue;
        // The first level of every list is always playable.
        if (currentPageNumber_ == 0 && i == 0) services_.progress.SetLevelUnlocked(*hash, false);
        // A string that does not decode leaves the slot showing what it showed, so the tile's
        // picture and its press action keep naming the same level; the player's own lists show it
        // as unreadable instead, or it could never be deleted.
        if (auto description =
                GetOrDecodeLevel(services_.gameManager, services_.decode, *hash, levelString)) {
            levelsHashCodes_[slot] = *hash;
            levelDescriptions_[slot] = std::move(description);
        } else if (page_ == Page::CreatedLevels || page_ == Page::ScannedLevels) {
            // The hash is kept because the tile needs it to name the level, while the old
            // description is cleared so that the slot doesn't pair it with the new hash.
            unreadable_[slot] = true;
            levelsHashCodes_[slot] = *hash;
            levelDescriptions_[slot] = nullptr;
        }
    }
    view_.RefreshTiles(refresh);

    // The tiles were refreshed even for an empty list, since they have to be hidden; just the
    // sounds are left out.
    if (currentLevels_.empty()) return;
    if (firstTime && page_ != Page::FeaturedLevels) {
        view_.PlaySound(UiSound::Instruction, FIRST_INSTRUCTION_SOUND_DELAY);
    }
    view_.PlaySound(UiSound::PageTurn, firstTime ? FIRST_PAGE_TURN_SOUND_DELAY : 0);
}

// Moves a slot's prepared data into its panel. The hidden check comes first because a hidden slot
// still has the hash and description of an earlier page.
std::optional<LevelTileUpdate> LevelsSelectionManager::RefreshLevelPreviewPanel(int slot,
                                                                                double now) {
    const std::size_t s = Slot(slot);
    if (invisible_[s]) return std::nullopt;
    if (unreadable_[s]) return levelPanelsUI_[s].ShowUnreadableLevel(levelsHashCodes_[s]);
    return levelPanelsUI_[s].UpdateLevelDescription(levelDescriptions_[s], levelsHashCodes_[s],
                                                    false, TileContext(now));
}

void LevelsSelectionManager::UpdateCloudValues(double now, const CloudValueShown& showRating,
                                               const CloudValueShown& showSolvedRatio) {
    if (page_ != Page::FeaturedLevels) return;
    for (int slot = 0; slot < LEVELS_PER_PAGE; ++slot) {
        LevelPanelUI& tile = levelPanelsUI_[Slot(slot)];
        if (!tile.CloudValuesDue(now) || !tile.levelDescription()) continue;
        const std::int32_t hash = tile.levelHashCode();
        std::weak_ptr<LevelsSelectionManager*> alive = alive_;
        // Wraps a display function for one request, remembering the slot and the hash it was asked
        // for. If slot 2 asked about hash 10 and has since been given hash 20, the answer for 10
        // is dropped. The display function is copied into the callback because the caller's
        // reference may be gone when the answer arrives.
        const auto forSlot = [alive, slot, hash](const CloudValueShown& show) {
            return [alive, slot, hash, show](const CloudValue& value) {
                const auto self = alive.lock();
                // The check for self must stay first, as the manager may be read only when the
                // lock succeeded.
                if (self && (*self)->levelPanelsUI_[Slot(slot)].levelHashCode() == hash && show) {
                    show(slot, value);
                }
            };
        };
        services_.cloud.UpdateRating(hash, forSlot(showRating));
        services_.cloud.UpdateSolvedRatio(hash, forSlot(showSolvedRatio));
    }
}

void LevelsSelectionManager::PlayUiOutro(std::optional<int> keptSlot) {
    // Turns swipes off as well, because both pointer methods look at this flag.
    uiButtonsActive_ = false;
    view_.PlayOutro(keptSlot);
    if (!currentLevels_.empty()) view_.PlaySound(UiSound::PageTurn, 0);
}

// One button serves three lists. Only the created list plays the outro, because it leaves the
// catalogue through the game flow; the picker and the sort popup open over it.
void LevelsSelectionManager::BottomButtonClicked() {
    view_.PlaySound(UiSound::Button, 0);
    switch (page_) {
        case Page::CreatedLevels:
            PlayUiOutro(std::nullopt);
            services_.gameFlow.LoadLevel(0, "");
            break;
        case Page::ScannedLevels:
            view_.OpenQrPicker();
            break;
        case Page::FeaturedLevels:
            view_.ShowSortPopup();
            break;
        case Page::MainMenu:
        case Page::StandardLevels:
        case Page::ShopPanel:
            break;
    }
}

void LevelsSelectionManager::OnLevelDeleted() {
    ReadPlayerList();
    const int previousPagesNumber = pagesNumber_;
    pagesNumber_ = PagesNumber(currentLevels_.size());
    if (pagesNumber_ != previousPagesNumber) {
        view_.FlipPagesNumberText(TURN_LEFT_TEXT_FLIP, pagesNumber_);
        // Deleting one of 13 levels leaves 12, so three pages become two. If the last page was
        // showing, its index 2 equals 3 - 1 and the text flips to 2. The index itself is corrected
        // by the clamp in RefreshPage.
        if (currentPageNumber_ == previousPagesNumber - 1) {
            view_.FlipPageText(TURN_LEFT_TEXT_FLIP, pagesNumber_);
        }
    }
    turnRight_ = false;
    RefreshPage(false);
}

// Takes the scanned list whatever the current page is, so call it only while that list is shown;
// otherwise RememberPage would save the position under another list.
void LevelsSelectionManager::OnLevelScanned() {
    currentLevels_ = services_.progress.GetLevelsScanned();
    const int previousPagesNumber = pagesNumber_;
    pagesNumber_ = PagesNumber(currentLevels_.size());
    // Going from 12 to 13 levels adds a third page and jumps to it, index 2. Going from 13 to 14
    // adds none, so the player stays on the current page.
    if (pagesNumber_ > previousPagesNumber) {
        currentPageNumber_ = pagesNumber_ - 1;
        view_.FlipPageText(TURN_RIGHT_TEXT_FLIP, pagesNumber_);
        view_.FlipPagesNumberText(TURN_RIGHT_TEXT_FLIP, pagesNumber_);
    }
    turnRight_ = true;
    RefreshPage(false);
}

void LevelsSelectionManager::BackToMainMenu() {
    view_.PlaySound(UiSound::Button, 0);
    PlayUiOutro(std::nullopt);
    // The shared state is reset before the transition is requested, so whatever the flow starts
    // already finds the main menu as its page.
    services_.gameManager.currentLevelDescription = nullptr;
    services_.gameManager.currentPage = Page::MainMenu;
    services_.gameFlow.TransitionToScene(scenes::MAIN_MENU_SCENE);
}

bool LevelsSelectionManager::LoadLevel(int slot) {
    const LevelPanelUI& tile = levelPanelsUI_[Slot(slot)];
    // Checked before any side effect, so a refused press plays no outro and no sound and does not
    // mark the puzzle as seen.
    if (!tile.levelDescription() || !tile.pressable()) return false;
    const std::int32_t hash = tile.levelHashCode();
    // The game manager loads it from the cache, so make sure it is there.
    services_.gameManager.levelsLoaded.emplace(hash, tile.levelDescription());
    PlayUiOutro(slot);
    view_.PlaySound(UiSound::Tobble, 0);
    if (page_ == Page::FeaturedLevels) services_.progress.SetFeaturedLevelSeen(hash);
    services_.gameFlow.LoadLevel(hash, "");
    return true;
}

void LevelsSelectionManager::LevelDeletionConfirmed(int slot) {
    const std::int32_t hash = levelPanelsUI_[Slot(slot)].levelHashCode();
    if (page_ == Page::CreatedLevels) {
        services_.progress.DeleteCreatedLevel(hash);
    } else if (page_ == Page::ScannedLevels) {
        services_.progress.DeleteScannedLevel(hash);
    } else {
        // Campaign and featured levels can't be deleted, so the cache and the page stay untouched.
        return;
    }
    // Without this the scanner would still find the hash in the cache and report a deleted level
    // as already loaded when it is scanned again.
    services_.gameManager.levelsLoaded.erase(hash);
    OnLevelDeleted();
}

std::optional<ShareRequest> LevelsSelectionManager::ShareLevel(int slot, double now) {
    const LevelPanelUI& tile = levelPanelsUI_[Slot(slot)];
    if (!tile.levelDescription()) return std::nullopt;
    ShareRequest request;
    // A separate panel builds the popup's preview, so the state of the tile in the catalogue does
    // not change.
    request.preview = sharePreviewPanel_.UpdateLevelDescription(
        tile.levelDescription(), tile.levelHashCode(), true, TileContext(now));
    request.levelString = services_.progress.GetCreatedLevelSerialization(tile.levelHashCode());
    return request;
}

void LevelsSelectionManager::PointerDown(float x, double time) {
    if (uiButtonsActive_) {
        swipe_.PointerDown(x, time);
    } else {
        // A press that begins while the buttons are off must not turn into a swipe once they are
        // on again.
        swipe_.Disarm();
    }
}

void LevelsSelectionManager::PointerHeld(float x, double time, float screenWidth) {
    if (!uiButtonsActive_) return;
    const std::optional<SwipeDirection> swipe = swipe_.PointerHeld(x, time, screenWidth);
    // Moving the finger to the left brings in the next page, as if pulling it from the right.
    if (swipe == SwipeDirection::Left) ShowNextLevelsNoButtonSound();
    if (swipe == SwipeDirection::Right) ShowPreviousLevelsNoButtonSound();
}

// Sets the flag that gates swipes together with the view's buttons, so both are enabled or
// disabled at once.
void LevelsSelectionManager::ActivateUiButtons(bool activate) {
    uiButtonsActive_ = activate;
    view_.ActivateUiButtons(activate);
}

}  // namespace vexlo
