/*
 * Drives the level catalogue through fakes for the view, the scene flow, the saved settings and
 * the progress, and checks what it tells each of them. Open starts the catalogue on one list; the
 * lists, cache and settings must be prepared before it, because opening already picks the page and
 * decodes the levels shown there. Tiles are filled later, by RefreshLevelPreviewPanel. Some tests
 * therefore call ShownTitles and drop its result, just to have the tiles filled before they press,
 * delete or share. The fakes outlive a catalogue, so recorded calls add up over several Open calls
 * unless a test clears them.
 */
#include "core/browse/levels_selection_manager.hpp"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/browse/scenes.hpp"
#include "core/platform/logs.hpp"
#include "tests/core/browse/catalogue_fixture.hpp"

namespace vexlo::testing {
namespace {

using ::testing::ElementsAre;
using Sound = std::pair<UiSound, double>;

TEST_F(CatalogueTest, EmptyCreatedListShowsOnePageWithoutTilesOrSounds) {
    Open(Page::CreatedLevels);
    // The pair holds the current page and the page count as displayed, both counted from 1.
    EXPECT_EQ(view.pageTexts, std::make_pair(1, 1));
    EXPECT_EQ(view.VisibleTiles(), 0);
    EXPECT_TRUE(view.sounds.empty());
}

TEST_F(CatalogueTest, SevenCreatedLevelsMakeTwoPagesTheSecondWithOneTile) {
    progress.created = Names("mine ", 7);
    LevelsSelectionManager& catalogue = Open(Page::CreatedLevels);
    EXPECT_EQ(view.pageTexts, std::make_pair(1, 2));
    EXPECT_EQ(view.VisibleTiles(), 6);

    catalogue.ShowNextLevels();
    EXPECT_EQ(view.pageTexts, std::make_pair(2, 2));
    EXPECT_EQ(ShownTitles(), std::vector<std::string>{"mine 7"});
    // The saved page counts from 0, so the second page is stored as 1.
    EXPECT_EQ(store.GetInt("CREATED_LEVELS_PAGE"), 1);
}

TEST_F(CatalogueTest, RemembersAndClampsThePageOfEachList) {
    // Far beyond the end: 60 campaign levels fill pages 0 to 9, so 99 becomes 9, and the corrected
    // value is written back to the store.
    store.SetInt("SELECTED_LEVELS_GROUP", 99);
    LevelsSelectionManager& catalogue = Open(Page::StandardLevels);
    EXPECT_EQ(catalogue.currentPageNumber(), 9);
    EXPECT_EQ(view.pageTexts, std::make_pair(10, 10));
    EXPECT_EQ(store.GetInt("SELECTED_LEVELS_GROUP"), 9);
    const std::vector<std::string> all = Names("Level ", 60);
    // Page 9 starts at index 9 * 6 = 54, which is "Level 55".
    EXPECT_EQ(ShownTitles(), std::vector<std::string>(all.begin() + 54, all.end()));
}

TEST_F(CatalogueTest, PageTurnsWrapAroundBothEnds) {
    LevelsSelectionManager& catalogue = Open(Page::StandardLevels);
    catalogue.ShowPreviousLevels();
    EXPECT_EQ(catalogue.currentPageNumber(), 9);
    // The sign of the angle follows the button pressed, not the page numbers: going back from page
    // 0 to 9 flips by -90, and going on from 9 to 0 flips by 90.
    EXPECT_EQ(view.pageTextFlips.back(), std::make_pair(-90.0f, 10));
    EXPECT_FALSE(catalogue.turnRight());
    catalogue.ShowNextLevels();
    EXPECT_EQ(catalogue.currentPageNumber(), 0);
    EXPECT_EQ(view.pageTextFlips.back(), std::make_pair(90.0f, 1));
    EXPECT_TRUE(catalogue.turnRight());
}

TEST_F(CatalogueTest, TilesAppearInAWaveThenFlipInAQuickerOne) {
    LevelsSelectionManager& catalogue = Open(Page::StandardLevels);
    const PageRefresh& first = view.refreshes.back();
    EXPECT_TRUE(first.firstTime);
    EXPECT_DOUBLE_EQ(first.tiles[0].delay, 0.25);
    // Tile 5 follows tile 0 by 0.25 s, an average of 0.05 s a tile.
    EXPECT_DOUBLE_EQ(first.tiles[5].delay, 0.5);

    catalogue.ShowNextLevels();
    const PageRefresh& turn = view.refreshes.back();
    EXPECT_FALSE(turn.firstTime);
    EXPECT_DOUBLE_EQ(turn.tiles[0].delay, 0.0);
    // A page turn starts at once and averages 0.035 s a tile: 4 * 0.035 = 0.14.
    EXPECT_DOUBLE_EQ(turn.tiles[4].delay, 0.14);
    EXPECT_FLOAT_EQ(turn.tiles[0].edgeOnAngle, 86.5f);
    EXPECT_FLOAT_EQ(turn.tiles[1].edgeOnAngle, 93.5f);
}

TEST_F(CatalogueTest, FirstLevelOfEveryListIsUnlockedWithoutASave) {
    progress.scanned = Names("scan ", 8);
    const std::pair<Page, std::string> cases[] = {{Page::StandardLevels, "Level 1"},
                                                  {Page::ScannedLevels, "scan 1"}};
    for (const auto& [page, first] : cases) {
        Open(page);
        EXPECT_TRUE(progress.IsLevelUnlocked(LevelHashCode(first))) << first;
    }
    // One unlock for each of the two lists opened.
    EXPECT_EQ(progress.unlocked.size(), 2u);
    // Opening a list must not cause a save by itself.
    EXPECT_FALSE(progress.saveRequested);

    // Only slot 0 of page 0 is unlocked: later pages unlock nothing.
    manager->ShowNextLevels();
    // manager is still the scanned list, opened last. Slot 0 of its second page holds index 6,
    // "scan 7".
    EXPECT_FALSE(progress.IsLevelUnlocked(LevelHashCode("scan 7")));
}

TEST_F(CatalogueTest, DescriptionsComeFromTheCacheAndNewOnesAreAddedToIt) {
    auto cached = std::make_shared<LevelDescription>();
    cached->t = "from the cache";
    gameManager.levelsLoaded[LevelHashCode("Level 1")] = cached;
    Open(Page::StandardLevels);
    // Six tiles are shown and one was cached, so five strings are decoded. Reopening the list
    // finds all six in the cache and decodes nothing more.
    EXPECT_EQ(decodes, 5);
    EXPECT_EQ(ShownTitles().front(), "from the cache");
    EXPECT_EQ(gameManager.levelsLoaded.size(), 6u);
    Open(Page::StandardLevels);
    EXPECT_EQ(decodes, 5);
}

TEST_F(CatalogueTest, AStringThatDoesNotDecodeIsReportedAndLeavesItsSlotAsItWas) {
    std::vector<std::string> names = Names("Level ", 6);
    // The seventh entry, so it sits alone on the second page, in slot 0.
    names.push_back("bad string");
    campaign = Infos(names);
    ScopedLogCapture logs;
    LevelsSelectionManager& catalogue = Open(Page::StandardLevels);
    ShownTitles();
    catalogue.ShowNextLevels();

    EXPECT_THAT(logs.crashReport.lines,
                ElementsAre("Error deserializing the level description: bad string"));
    // The slot keeps the hash and the drawing of the level it showed on the first page, and
    // refreshing it yields no update.
    EXPECT_EQ(catalogue.levelHashCode(0), LevelHashCode("Level 1"));
    EXPECT_FALSE(catalogue.RefreshLevelPreviewPanel(0, 0).has_value());
    EXPECT_EQ(catalogue.levelPanel(0).levelDescription()->t, "Level 1");
}

TEST_F(CatalogueTest, APlayersLevelThatNoLongerDecodesShowsUnreadableAndCanBeDeleted) {
    for (const Page page : {Page::ScannedLevels, Page::CreatedLevels}) {
        SCOPED_TRACE(static_cast<int>(page));
        // Refilled in each round, because the deletion below removes an entry.
        progress.scanned = {"scan 1", "bad scan", "scan 2"};
        progress.created = {"made 1", "bad made", "made 2"};
        ScopedLogCapture logs;
        LevelsSelectionManager& catalogue = Open(page);
        const std::string bad = page == Page::ScannedLevels ? "bad scan" : "bad made";
        // Unlike in the campaign, the slot takes the hash of the unreadable string, so a deletion
        // hits that entry and not a neighbour.
        EXPECT_EQ(catalogue.levelHashCode(1), LevelHashCode(bad));
        const std::optional<LevelTileUpdate> tile = catalogue.RefreshLevelPreviewPanel(1, 0);
        ASSERT_TRUE(tile);
        EXPECT_TRUE(tile->unreadable);
        EXPECT_TRUE(tile->showDeleteButton);
        EXPECT_FALSE(tile->pressable);
        EXPECT_FALSE(catalogue.LoadLevel(1));
        // The unreadable state is remembered like a normal fill, so a second refresh has nothing
        // to draw.
        EXPECT_FALSE(catalogue.RefreshLevelPreviewPanel(1, 0).has_value());

        catalogue.LevelDeletionConfirmed(1);
        const std::vector<std::string>& left =
            page == Page::ScannedLevels ? progress.scanned : progress.created;
        EXPECT_EQ(left.size(), 2u);
        EXPECT_EQ(std::count(left.begin(), left.end(), bad), 0);
        // The level that moved into the slot is drawn and playable again.
        const std::optional<LevelTileUpdate> next = catalogue.RefreshLevelPreviewPanel(1, 0);
        ASSERT_TRUE(next);
        EXPECT_FALSE(next->unreadable);
        EXPECT_TRUE(next->pressable);
    }
}

TEST_F(CatalogueTest, PageSoundsDependOnTheListAndTheFirstDisplay) {
    featured = Infos(Names("puzzle ", 3));
    Open(Page::StandardLevels);
    // Listed in the order of the calls, not of the sounds: the instruction is requested first but
    // plays half a second after the page turn.
    EXPECT_THAT(view.sounds,
                ElementsAre(Sound{UiSound::Instruction, 0.75}, Sound{UiSound::PageTurn, 0.25}));

    view.sounds.clear();
    manager->ShowNextLevelsNoButtonSound();
    EXPECT_THAT(view.sounds, ElementsAre(Sound{UiSound::PageTurn, 0}));

    view.sounds.clear();
    Open(Page::FeaturedLevels);
    // The featured list opens without the instruction sound.
    EXPECT_THAT(view.sounds, ElementsAre(Sound{UiSound::PageTurn, 0.25}));
}

TEST_F(CatalogueTest, QuickWideSwipesTurnOnePagePerPress) {
    struct Case {
        const char* name;
        float endX;
        double endTime;
        int expectedPage;
    };
    // Screen 800 wide: a swipe must travel more than 200 within 0.5 s.
    const Case cases[] = {
        {"fast to the left shows the next page", 500, 0.2, 1},
        {"fast to the right shows the previous page", 1050, 0.2, 9},
        {"too slow", 500, 0.5, 0},
        {"too short", 600, 0.1, 0},
    };
    for (const Case& c : cases) {
        // The page reached by one case is remembered, so without this the next would not start
        // from page 0.
        store.DeleteKey("SELECTED_LEVELS_GROUP");
        LevelsSelectionManager& catalogue = Open(Page::StandardLevels);
        catalogue.PointerDown(800, 0);
        catalogue.PointerHeld(c.endX, c.endTime, 800);
        EXPECT_EQ(catalogue.currentPageNumber(), c.expectedPage) << c.name;
    }

    store.DeleteKey("SELECTED_LEVELS_GROUP");
    LevelsSelectionManager& catalogue = Open(Page::StandardLevels);
    catalogue.PointerDown(800, 0);
    // One long drag: frame 6 is the first past 200, with 240 after 0.12 s, and the last is at 800
    // after 0.4 s. Each later frame would qualify too, so it is the single turn per press that
    // keeps the page at 1.
    for (int frame = 1; frame <= 20; ++frame)
        catalogue.PointerHeld(800 - 40.0f * frame, frame * 0.02, 800);
    EXPECT_EQ(catalogue.currentPageNumber(), 1);
    // A new press allows another turn.
    catalogue.PointerDown(800, 1);
    catalogue.PointerHeld(100, 1.1, 800);
    EXPECT_EQ(catalogue.currentPageNumber(), 2);
}

TEST_F(CatalogueTest, DeletingTheOnlyLevelOfTheLastPageMovesToTheNewLastPage) {
    progress.created = Names("mine ", 7);
    // Starts on the second page, where slot 0 holds "mine 7".
    store.SetInt("CREATED_LEVELS_PAGE", 1);
    LevelsSelectionManager& catalogue = Open(Page::CreatedLevels);
    ShownTitles();

    catalogue.LevelDeletionConfirmed(0);
    EXPECT_EQ(progress.created.size(), 6u);
    // The decoded level leaves the cache together with the stored string.
    EXPECT_FALSE(gameManager.levelsLoaded.contains(LevelHashCode("mine 7")));
    EXPECT_EQ(catalogue.currentPageNumber(), 0);
    // Six levels fit on one page, so the page count and the page number both flip backwards to 1.
    EXPECT_THAT(view.pagesNumberFlips, ElementsAre(std::make_pair(-90.0f, 1)));
    EXPECT_THAT(view.pageTextFlips, ElementsAre(std::make_pair(-90.0f, 1)));
    EXPECT_FALSE(catalogue.turnRight());
    EXPECT_EQ(ShownTitles(), Names("mine ", 6));
}

TEST_F(CatalogueTest, DeletingWithinAPageKeepsThePageCount) {
    progress.created = Names("mine ", 8);
    LevelsSelectionManager& catalogue = Open(Page::CreatedLevels);
    ShownTitles();
    // Slot 2 holds "mine 3". Seven levels still need two pages, so the count does not flip, and
    // "mine 7" moves up from the second page to fill the gap.
    catalogue.LevelDeletionConfirmed(2);
    EXPECT_TRUE(view.pagesNumberFlips.empty());
    EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"mine 1", "mine 2", "mine 4", "mine 5",
                                                       "mine 6", "mine 7"}));
}

TEST_F(CatalogueTest, AScanThatAddsAPageGoesToIt) {
    progress.scanned = Names("scan ", 6);
    LevelsSelectionManager& catalogue = Open(Page::ScannedLevels);
    // OnLevelScanned takes no level: it looks at the list again, so the string has to be added
    // first.
    progress.scanned.push_back("scan 7");
    catalogue.OnLevelScanned();
    EXPECT_EQ(catalogue.currentPageNumber(), 1);
    EXPECT_THAT(view.pageTextFlips, ElementsAre(std::make_pair(90.0f, 2)));
    EXPECT_THAT(view.pagesNumberFlips, ElementsAre(std::make_pair(90.0f, 2)));
    EXPECT_EQ(ShownTitles(), std::vector<std::string>{"scan 7"});

    // A scan that fits on the shown pages does not move.
    progress.scanned.push_back("scan 8");
    // Eight levels still make two pages, so neither the page nor the number of recorded flips
    // changes.
    catalogue.OnLevelScanned();
    EXPECT_EQ(catalogue.currentPageNumber(), 1);
    EXPECT_EQ(view.pageTextFlips.size(), 1u);
}

TEST_F(CatalogueTest, BottomButtonActsByPage) {
    progress.created = Names("mine ", 1);
    Open(Page::CreatedLevels).BottomButtonClicked();
    EXPECT_THAT(flow.loads, ElementsAre(std::make_pair(0, std::string())));
    EXPECT_EQ(view.outros.size(), 1u);

    Open(Page::ScannedLevels).BottomButtonClicked();
    EXPECT_EQ(view.qrPickerOpened, 1);

    Open(Page::FeaturedLevels).BottomButtonClicked();
    EXPECT_EQ(view.sortPopupShown, 1);
    // One button sound for each of the three pages opened above.
    EXPECT_EQ(std::count(view.sounds.begin(), view.sounds.end(), Sound{UiSound::Button, 0}), 3);
}

TEST_F(CatalogueTest, BackToMainMenuClearsTheCurrentLevel) {
    gameManager.currentLevelDescription = std::make_shared<LevelDescription>();
    Open(Page::StandardLevels).BackToMainMenu();
    // Leaving the catalogue must not keep a level selected for the scene that follows.
    EXPECT_EQ(gameManager.currentLevelDescription, nullptr);
    EXPECT_EQ(gameManager.currentPage, Page::MainMenu);
    EXPECT_THAT(flow.scenes, ElementsAre(scenes::MAIN_MENU_SCENE));
}

TEST_F(CatalogueTest, PressingATileLoadsItsCachedLevelOnlyWhenPlayable) {
    LevelsSelectionManager& catalogue = Open(Page::StandardLevels);
    ShownTitles();
    // Opening the list unlocked just its first level, so this press is refused before any load
    // starts.
    EXPECT_FALSE(catalogue.LoadLevel(1));  // "Level 2" is still locked
    EXPECT_TRUE(flow.loads.empty());

    EXPECT_TRUE(catalogue.LoadLevel(0));
    EXPECT_THAT(flow.loads, ElementsAre(std::make_pair(LevelHashCode("Level 1"), std::string())));
    // The outro is told which tile was pressed.
    EXPECT_THAT(view.outros, ElementsAre(std::optional<int>(0)));
    EXPECT_TRUE(gameManager.levelsLoaded.contains(LevelHashCode("Level 1")));
    // A campaign level is not marked as seen; loading a featured one, below, is.
    EXPECT_TRUE(progress.seen.empty());

    featured = Infos(Names("puzzle ", 2));
    Open(Page::FeaturedLevels);
    ShownTitles();
    EXPECT_TRUE(manager->LoadLevel(1));
    EXPECT_EQ(progress.seen, std::set<std::int32_t>{LevelHashCode("puzzle 2")});
}

TEST_F(CatalogueTest, ATileWithoutALevelDoesNothingWhenPressed) {
    Open(Page::CreatedLevels);
    // The slots of an empty list refuse both actions, and no outro starts.
    EXPECT_FALSE(manager->LoadLevel(0));
    EXPECT_FALSE(manager->ShareLevel(0, 0).has_value());
    EXPECT_TRUE(view.outros.empty());
}

TEST_F(CatalogueTest, SharingFillsThePreviewWithTheStoredString) {
    progress.created = Names("mine ", 2);
    LevelsSelectionManager& catalogue = Open(Page::CreatedLevels);
    ShownTitles();
    const std::optional<ShareRequest> share = catalogue.ShareLevel(1, 0);
    ASSERT_TRUE(share.has_value());
    // The string is passed on as stored, since its hash identifies the level.
    EXPECT_EQ(share->levelString, "mine 2");
    ASSERT_TRUE(share->preview.has_value());
    // The preview is filled as a share panel: it names the author, which a tile on the created
    // page does not, and it cannot be pressed.
    EXPECT_TRUE(share->preview->showAuthor);
    EXPECT_FALSE(share->preview->pressable);
}

}  // namespace
}  // namespace vexlo::testing
