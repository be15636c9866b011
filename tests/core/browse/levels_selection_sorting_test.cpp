/*
 * Checks how the catalogue filters, sorts and looks up featured puzzles, from the plain
 * FilterMatch function up to the whole LevelsSelectionManager. The manager tests set up the
 * shipped puzzles, progress and user first, then open a page, call the handler of a button and
 * read the result from the fake view, cloud, store and analytics. Cloud requests stay pending
 * until a test answers them by hand, so late, failed and orphaned answers can be placed exactly.
 * The filter and sort order in `run` outlast a manager, which is why opening the page again can
 * restore them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/browse/featured_levels_index.hpp"
#include "core/browse/level_filter.hpp"
#include "tests/core/browse/catalogue_fixture.hpp"

namespace vexlo::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
constexpr std::uint8_t J = LevelCharacteristic::Jump;
constexpr std::uint8_t T = LevelCharacteristic::Teleport;
constexpr std::uint8_t F = LevelCharacteristic::FallingWood;
constexpr std::uint8_t R = LevelCharacteristic::Rewind;

TEST(LevelFilterTest, FilterMatchHidesDisallowedFeaturesAndOptionallyClearedPuzzles) {
    FakeProgress progress;
    progress.cleared.insert(7);
    struct Case {
        std::uint8_t characteristics;
        std::int32_t hash;
        std::uint8_t filter;
        // True when no feature of the level is missing from the filter and, if bit 16 is off, the
        // level is not cleared. The row {R, 7, 31 - R - 16} fails on both counts: its feature is
        // hidden and puzzle 7 is cleared.
        bool expected;
    };
    const Case cases[] = {
        {J | T | F | R, 7, 31, true},
        {0, 7, 31 - 16, false},     // cleared and cleared puzzles hidden
        {0, 8, 31 - 16, true},      // not cleared
        {0, 0, 31 - 16, true},      // hash code 0 always passes the cleared test
        {J | F, 8, 31 - J, false},  // uses a hidden feature, whatever the others
        {T, 8, 31 - J, true},
        {R, 7, 31 - R - 16, false},
        {0, 8, 0, true},  // a level without features survives every feature bit
    };
    for (const Case& c : cases) {
        // The bytes are cast to int in the message because a uint8_t streams as a character.
        EXPECT_EQ(FilterMatch(c.characteristics, c.hash, c.filter, progress), c.expected)
            << int(c.characteristics) << " " << c.hash << " " << int(c.filter);
    }
}

TEST(LevelFilterTest, TogglesMirrorTheFilterBits) {
    // The fourth toggle is Rewind, with bit 8: switching it off turns 31 into 31 - 8 = 23.
    const FilterToggles noRewind{true, true, true, false, true};
    EXPECT_EQ(noRewind.ApplyTo(31), 23);
    EXPECT_EQ(FilterToggles::FromFilter(23), noRewind);
    EXPECT_EQ(FilterToggles::FromFilter(31), FilterToggles{});
    // ApplyTo sets bits as well as clearing them, so default toggles, which are all on, lift an
    // empty filter to 31.
    EXPECT_EQ(FilterToggles{}.ApplyTo(0), 31);
}

class FeaturedTest : public CatalogueTest {
  protected:
    void SetUp() override {
        // p1 jumps, p2 teleports, p3 rewinds, p4..p8 use nothing.
        featured = Infos(Names("p", 8), {J, T, R, 0, 0, 0, 0, 0});
    }
    static std::int32_t H(const std::string& name) { return LevelHashCode(name); }
    // The whole list over all pages, not just the tiles in view. It reads through `manager`, so it
    // must not be called after manager.reset().
    std::vector<std::string> AllShown() { return manager->currentLevels(); }
};

TEST(FeaturedLevelsIndexTest, LooksUpShippedPuzzlesBothWays) {
    // Two records share the string "five" under different hash codes, and one hash code is
    // negative.
    const std::vector<LevelInfo> infos = {{5, J, "five"}, {-9, R, "minus nine"}, {6, T, "five"}};
    const FeaturedLevelsIndex index(infos);
    EXPECT_TRUE(IsFeaturedLevelHashcode(-9, infos));
    EXPECT_FALSE(IsFeaturedLevelHashcode(7, infos));
    EXPECT_EQ(index.HashcodeOf("five"), 5);  // the first record of a string wins
    EXPECT_EQ(index.CharacteristicsOf("five"), J);
    EXPECT_EQ(*index.CompressedOf(-9), "minus nine");
    EXPECT_EQ(index.CompressedOf(7), nullptr);
    EXPECT_FALSE(index.HashcodeOf("seven").has_value());
    // The repeated string still counts in the list: only the lookup by string settles on the first
    // record.
    EXPECT_EQ(index.featuredLevelsCompressed().size(), 3u);
}

TEST_F(FeaturedTest, TilesAskTheirCloudValuesOnceAndDropStaleAnswers) {
    LevelsSelectionManager& catalogue = Open(Page::FeaturedLevels);
    // Refreshing at 1.0 starts each tile's wait. The cloud is asked half a second later, so the
    // update at 1.4 sends nothing and the one at 1.5 does.
    for (int slot = 0; slot < LEVELS_PER_PAGE; ++slot)
        catalogue.RefreshLevelPreviewPanel(slot, 1.0);
    std::vector<std::string> shown;
    const auto record = [&](int slot, const CloudValue& value) {
        shown.push_back(std::to_string(slot) + ":" + value.text);
    };
    catalogue.UpdateCloudValues(1.4, record, record);
    EXPECT_THAT(cloud.valueRequests, IsEmpty());
    catalogue.UpdateCloudValues(1.5, record, record);
    catalogue.UpdateCloudValues(2.0, record, record);
    // Six tiles with two values each. The update at 2.0 added nothing, so a tile asks once per
    // refresh. Requests 0 and 1 both belong to p1 in slot 0.
    ASSERT_EQ(cloud.valueRequests.size(), 12u);
    EXPECT_EQ(cloud.valueRequests[0].what, "rating");
    EXPECT_EQ(cloud.valueRequests[1].hash, H("p1"));

    cloud.valueRequests[0].show({4, "4"});
    // The page turns before the next answers arrive: they name puzzles no longer shown.
    catalogue.ShowNextLevels();
    for (int slot = 0; slot < LEVELS_PER_PAGE; ++slot)
        catalogue.RefreshLevelPreviewPanel(slot, 3.0);
    cloud.valueRequests[2].show({2, "2"});
    // An answer can arrive after its manager is destroyed. The callback must notice this and
    // neither touch the manager nor call `record`.
    manager.reset();
    cloud.valueRequests[3].show({1, "1"});
    EXPECT_THAT(shown, ElementsAre("0:4"));
}

TEST_F(FeaturedTest, EverythingIsShownWithNoBadgeUntilAFilterIsValidated) {
    LevelsSelectionManager& catalogue = Open(Page::FeaturedLevels);
    EXPECT_EQ(AllShown(), Names("p", 8));
    // The first flag of the pair is the sort badge, the second the filter badge.
    EXPECT_EQ(view.badges, std::make_pair(false, false));

    // Validating with every toggle on gives 31, which hides nothing and so does not count as a
    // filter.
    catalogue.OnValidateFilters(FilterToggles{});
    EXPECT_EQ(AllShown(), Names("p", 8));
    EXPECT_EQ(view.badges, std::make_pair(false, false));
}

TEST_F(FeaturedTest, FeatureAndClearedTogglesHideTheirPuzzles) {
    progress.ClearLevel("p5");
    LevelsSelectionManager& catalogue = Open(Page::FeaturedLevels);
    catalogue.OnValidateFilters({false, true, true, true, false});
    // p1 goes because it jumps, p5 because it is cleared.
    EXPECT_EQ(AllShown(), (std::vector<std::string>{"p2", "p3", "p4", "p6", "p7", "p8"}));
    EXPECT_EQ(run.currentFilter, 31 - J - 16);
    EXPECT_EQ(view.badges, std::make_pair(false, true));
    EXPECT_EQ(catalogue.currentPageNumber(), 0);
    // The page shown to the player counts from 1, while currentPageNumber() counts from 0.
    EXPECT_EQ(view.pageTextFlips.back(), std::make_pair(-90.0f, 1));
    EXPECT_TRUE(view.buttonsActive);
}

TEST_F(FeaturedTest, AFilterThatHidesEverythingShowsOneEmptyPage) {
    progress.ClearLevel("p4");
    featured = Infos({"p1", "p4"}, {J, 0});
    LevelsSelectionManager& catalogue = Open(Page::FeaturedLevels);
    catalogue.OnValidateFilters({false, true, true, true, false});
    EXPECT_THAT(AllShown(), IsEmpty());
    // An empty list still has one page, so the page display reads 1 and not 0.
    EXPECT_EQ(catalogue.pagesNumber(), 1);
    EXPECT_EQ(view.pagesNumberFlips.back(), std::make_pair(-90.0f, 1));
    EXPECT_EQ(view.VisibleTiles(), 0);
}

TEST_F(FeaturedTest, FilterAnalyticsAreSentOnlyWhenTheCloudIsReady) {
    Open(Page::FeaturedLevels).OnValidateFilters({true, true, true, false, true});
    EXPECT_THAT(analytics.events, IsEmpty());
    // The filter validated before this point is not sent later: only the second validation leaves
    // an event.
    cloud.ready = true;
    manager->OnValidateFilters({true, true, true, false, true});
    EXPECT_THAT(analytics.events, ElementsAre("level_filter filter_value=23"));
}

TEST_F(FeaturedTest, ReopeningTheFilterPopupShowsTheFilterInForce) {
    LevelsSelectionManager& catalogue = Open(Page::FeaturedLevels);
    catalogue.OnValidateFilters({true, false, true, true, true});
    catalogue.FilterButtonClicked();
    // The player flips toggles in the popup and cancels: nothing reaches the catalogue.
    catalogue.FilterButtonClicked();
    EXPECT_EQ(view.toggles, (FilterToggles{true, false, true, true, true}));
    EXPECT_EQ(view.filterPopupShown, 2);
}

TEST_F(FeaturedTest, DatabaseSortsNeedAUserSignedInAtSceneStart) {
    LevelsSelectionManager& offline = Open(Page::FeaturedLevels);
    EXPECT_EQ(view.databaseSortsEnabled, false);
    offline.TopRatedButtonClicked();
    EXPECT_THAT(cloud.requests, IsEmpty());

    // The user has to be set before the page is opened again, since the database sorts are enabled
    // or disabled at scene start.
    cloud.user = CloudUser{"u1", "Player"};
    Open(Page::FeaturedLevels).MostSolvedButtonClicked();
    EXPECT_EQ(view.databaseSortsEnabled, true);
    EXPECT_THAT(cloud.requests, ElementsAre(SortType::MostSolved));
    // The buttons stay off while the request is pending; the answer, good or failed, turns them on
    // again.
    EXPECT_FALSE(view.buttonsActive);
    EXPECT_EQ(view.sortPopupHidden, 1);
}

TEST_F(FeaturedTest, SortResultsShowHighestFirstExceptLeastSolvedAndSkipUnknownPuzzles) {
    cloud.user = CloudUser{"u1", "Player"};
    cloud.ready = true;
    LevelsSelectionManager& catalogue = Open(Page::FeaturedLevels);
    catalogue.TopRatedButtonClicked();
    // Answers come in ascending order and 12345 matches no featured puzzle. Dropping it leaves p3,
    // p1, p7, which TopRated shows reversed as p7, p1, p3.
    cloud.Answer(std::vector<std::int32_t>{H("p3"), 12345, H("p1"), H("p7")});
    EXPECT_EQ(AllShown(), (std::vector<std::string>{"p7", "p1", "p3"}));
    EXPECT_EQ(view.highlighted, SortType::TopRated);
    EXPECT_EQ(view.badges, std::make_pair(true, false));
    EXPECT_TRUE(view.buttonsActive);

    catalogue.LessSolvedButtonClicked();
    cloud.Answer(std::vector<std::int32_t>{H("p3"), H("p1"), H("p7")});
    // LessSolved keeps the ascending order of the answer, so the least solved puzzle comes first.
    EXPECT_EQ(AllShown(), (std::vector<std::string>{"p3", "p1", "p7"}));
    EXPECT_THAT(analytics.events,
                ElementsAre("level_sort sort_type=TopRated", "level_sort sort_type=LessSolved"));
}

TEST_F(FeaturedTest, AFailedSortReenablesTheScreenAndKeepsTheList) {
    cloud.user = CloudUser{"u1", "Player"};
    LevelsSelectionManager& catalogue = Open(Page::FeaturedLevels);
    catalogue.TopRatedButtonClicked();
    EXPECT_FALSE(view.buttonsActive);
    // No list at all stands for a failed request, unlike an empty list, which would be an answer.
    cloud.Answer(std::nullopt);
    EXPECT_TRUE(view.buttonsActive);
    EXPECT_EQ(AllShown(), Names("p", 8));
    EXPECT_FALSE(run.puzzlesSorted);
}

TEST_F(FeaturedTest, AnAnswerAfterTheSceneIsGoneIsDropped) {
    cloud.user = CloudUser{"u1", "Player"};
    Open(Page::FeaturedLevels).TopRatedButtonClicked();
    manager.reset();
    cloud.Answer(std::vector<std::int32_t>{H("p1")});
    EXPECT_FALSE(run.puzzlesSorted);
}

TEST_F(FeaturedTest, RandomPicksUpToSixMatchingPuzzles) {
    LevelsSelectionManager& catalogue = Open(Page::FeaturedLevels);
    catalogue.OnValidateFilters({false, false, true, true, true});  // hides p1 and p2
    // Each pick is an index into the candidates still left, so a row of zeros takes them from the
    // front: p1 and p2 cost a draw each, then p3 to p8 fill the six places.
    randomPicks = {0, 0, 0, 0, 0, 0, 0, 0};
    catalogue.RandomButtonClicked();
    // Candidates p1 and p2 are drawn and dropped; p3..p8 are picked, then shown reversed.
    EXPECT_EQ(AllShown(), (std::vector<std::string>{"p8", "p7", "p6", "p5", "p4", "p3"}));
    EXPECT_EQ(view.highlighted, SortType::Random);
    EXPECT_THAT(cloud.requests, IsEmpty());

    // Only p4 to p8 match now, so the pick ends with five puzzles, below the limit of six.
    catalogue.OnValidateFilters({false, false, true, false, true});  // hides p3 as well
    catalogue.RandomButtonClicked();
    EXPECT_EQ(AllShown().size(), 5u);
}

TEST_F(FeaturedTest, RandomWithNothingMatchingShowsAnEmptySortedList) {
    featured = Infos({"p1"}, {J});
    LevelsSelectionManager& catalogue = Open(Page::FeaturedLevels);
    catalogue.OnValidateFilters({false, true, true, true, true});
    catalogue.RandomButtonClicked();
    EXPECT_THAT(AllShown(), IsEmpty());
    // An empty result still counts as sorted, so the sort badge shows beside the filter badge.
    EXPECT_TRUE(run.puzzlesSorted);
    EXPECT_EQ(view.badges, std::make_pair(true, true));
}

TEST_F(FeaturedTest, AllPuzzlesRestoresTheShippedOrderAndTheRememberedPage) {
    featured = Infos(Names("p", 14));
    // Stored pages count from 0. Fourteen puzzles at six a page make pages 0, 1 and 2, the last
    // with two puzzles. The value must be in the store before the page opens.
    store.SetInt("FEATURED_LEVELS_PAGE", 2);
    LevelsSelectionManager& catalogue = Open(Page::FeaturedLevels);
    EXPECT_EQ(catalogue.currentPageNumber(), 2);

    // The indexes fall by one as the candidates shrink, so each draw takes the last one left: p14
    // down to p9.
    randomPicks = {13, 12, 11, 10, 9, 8};
    catalogue.RandomButtonClicked();
    EXPECT_EQ(catalogue.currentPageNumber(), 0);
    // The stored page belongs to the shipped order and is not overwritten while sorted.
    EXPECT_EQ(store.GetInt("FEATURED_LEVELS_PAGE"), 2);

    catalogue.AllPuzzlesButtonClicked();
    EXPECT_EQ(AllShown(), Names("p", 14));
    EXPECT_EQ(catalogue.currentPageNumber(), 2);
    EXPECT_EQ(view.pageTextFlips.back(), std::make_pair(-90.0f, 3));
    EXPECT_EQ(view.highlighted, SortType::None);
    EXPECT_EQ(view.badges, std::make_pair(false, false));

    // With a filter in force the page stays where it is.
    catalogue.OnValidateFilters({true, true, true, true, false});
    catalogue.AllPuzzlesButtonClicked();
    EXPECT_EQ(catalogue.currentPageNumber(), 0);
}

TEST_F(FeaturedTest, ComingBackShowsTheSameOrderFilterAndPage) {
    featured = Infos(Names("p", 14));
    cloud.user = CloudUser{"u1", "Player"};
    cloud.ready = true;
    Open(Page::FeaturedLevels).OnValidateFilters({true, true, true, true, false});
    manager->MostSolvedButtonClicked();
    std::vector<std::int32_t> ascending;
    for (int i = 1; i <= 14; ++i) ascending.push_back(H("p" + std::to_string(i)));
    cloud.Answer(ascending);
    // The answer is shown reversed, p14 to p1, so the second page holds p8 to p3.
    manager->ShowNextLevels();
    const std::vector<std::string> shown = AllShown();

    // Clears the events sent so far, so that the one expected below can only come from reopening
    // the page, which reports the restored sort again.
    analytics.events.clear();
    Open(Page::FeaturedLevels);
    // The cloud gets no second answer here: the order comes back from what `run` kept.
    EXPECT_EQ(AllShown(), shown);
    EXPECT_EQ(manager->currentPageNumber(), 1);
    EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"p8", "p7", "p6", "p5", "p4", "p3"}));
    EXPECT_EQ(view.highlighted, SortType::MostSolved);
    EXPECT_EQ(view.toggles, (FilterToggles{true, true, true, true, false}));
    EXPECT_EQ(view.badges, std::make_pair(true, true));
    EXPECT_THAT(analytics.events, ElementsAre("level_sort sort_type=MostSolved"));
}

}  // namespace
}  // namespace vexlo::testing
