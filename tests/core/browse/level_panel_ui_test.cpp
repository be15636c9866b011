/*
 * Checks how a level tile turns a description, the page it is on and the player's progress into
 * one drawing update. Fill covers the single-shot cases: it starts a fresh tile, fills it and
 * keeps it in the fixture, so a test can then ask the tile about the state the fill left behind.
 * Tests about what a tile remembers between fills call UpdateLevelDescription on the same tile
 * instead. Progress is looked up by hash, and these tiles share one hash, so progress set for one
 * fill also applies to the next.
 */
#include "core/browse/level_panel_ui.hpp"

#include <gtest/gtest.h>

#include "tests/core/browse/browse_fakes.hpp"

namespace vexlo::testing {
namespace {

std::shared_ptr<LevelDescription> Level(std::uint8_t solved = 0) {
    auto level = std::make_shared<LevelDescription>();
    level->t = "Level 7";
    // The accented letters make the upper-casing test cover more than ASCII.
    level->a = "Éloïse";
    level->i = solved;
    return level;
}

class LevelPanelUITest : public ::testing::Test {
  protected:
    LevelTileUpdate Fill(Page page, std::shared_ptr<LevelDescription> level = Level(),
                         bool sharePanel = false, double now = 0) {
        // Assigning a new tile wipes what the last fill left, so the update is a full first fill.
        // That is also why the returned optional can be dereferenced without a check.
        LevelPanelUI fresh;
        tile = fresh;
        return *tile.UpdateLevelDescription(std::move(level), HASH, sharePanel,
                                            {page, &progress, colors, now});
    }

    static constexpr std::int32_t HASH = 77;
    FakeProgress progress;
    LevelTileColors colors;
    LevelPanelUI tile;
};

TEST_F(LevelPanelUITest, BadgesButtonsAndAccessByPageAndProgress) {
    struct Case {
        const char* name;
        Page page;
        bool cleared, unlocked, solution, solved, sharePanel;
        // expected
        bool author, del, share, clearedBadge, attempted, locked, pressable, playMe;
    };
    using P = Page;
    // Each row gives five inputs and then eight expected flags. A stored solution earns the
    // attempted badge on the featured page, but not on the campaign or created page, and a clear
    // replaces it. The share button needs a created level that is solved, and the share preview
    // drops every button.
    const Case cases[] = {
        {"locked campaign level", P::StandardLevels, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
        {"next campaign level", P::StandardLevels, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
        {"cleared campaign level", P::StandardLevels, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0},
        {"created, unsolved", P::CreatedLevels, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0},
        {"created, solved", P::CreatedLevels, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 1, 0},
        {"scanned, solved by its author", P::ScannedLevels, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 0},
        {"featured, attempted", P::FeaturedLevels, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0},
        {"featured, cleared", P::FeaturedLevels, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0},
        {"featured, untouched", P::FeaturedLevels, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0},
        {"share preview", P::CreatedLevels, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The rows share one hash, so progress left from the previous row would change this one.
        progress = {};
        if (c.cleared) progress.cleared.insert(HASH);
        if (c.unlocked) progress.unlocked.insert(HASH);
        if (c.solution) progress.withSolution.insert(HASH);
        const LevelTileUpdate u = Fill(c.page, Level(c.solved), c.sharePanel);
        EXPECT_EQ(u.showAuthor, c.author) << c.name;
        EXPECT_EQ(u.showDeleteButton, c.del) << c.name;
        EXPECT_EQ(u.showShareButton, c.share) << c.name;
        EXPECT_EQ(u.showClearedBadge, c.clearedBadge) << c.name;
        EXPECT_EQ(u.showAttemptedBadge, c.attempted) << c.name;
        EXPECT_EQ(u.showLockedBadge, c.locked) << c.name;
        EXPECT_EQ(u.pressable, c.pressable) << c.name;
        // The tile keeps its own pressable state, which has to agree with the update it returned.
        EXPECT_EQ(tile.pressable(), c.pressable) << c.name;
        EXPECT_EQ(u.playMe, c.playMe) << c.name;
    }
}

TEST_F(LevelPanelUITest, ALockedTileIsTintedAndShowsItsSilhouette) {
    colors.levelLockedColor = {0.4f, 0.8f, 1.0f, 0.5f};
    const LevelTileUpdate u = Fill(Page::StandardLevels);
    EXPECT_FALSE(u.accessible);
    // The background is the locked colour times 0.75 with full opacity: 0.4, 0.8 and 1.0 become
    // 0.3, 0.6 and 0.75, and the alpha of 0.5 becomes 1.
    EXPECT_EQ(u.roundBackgroundColor, (Color{0.3f, 0.6f, 0.75f, 1}));
    EXPECT_EQ(u.titleColor, colors.levelLockedColor);
    EXPECT_TRUE(u.lockedWaterBackground);
    EXPECT_EQ(u.waterColor, colors.levelLockedWaterColor);
    // The first mark is the start, drawn here as a plain platform so that a locked level does not
    // give it away.
    EXPECT_EQ(u.preview.marks.front().kind, PreviewMarkKind::Platform);

    progress.unlocked.insert(HASH);
    const LevelTileUpdate open = Fill(Page::StandardLevels);
    EXPECT_EQ(open.roundBackgroundColor, Color::White());
    EXPECT_EQ(open.titleColor, colors.levelUnlockedColor);
    EXPECT_EQ(open.preview.marks.front().kind, PreviewMarkKind::Start);
}

TEST_F(LevelPanelUITest, TitleAndAuthorAreUpperCased) {
    const LevelTileUpdate u = Fill(Page::ScannedLevels);
    EXPECT_EQ(u.title, "LEVEL 7");
    EXPECT_EQ(u.author, "ÉLOÏSE");
}

TEST_F(LevelPanelUITest, TheSameDescriptionChangesNothingAndBadgesPopOnlyOnTheFirstFill) {
    const auto level = Level();
    const LevelPanelUI::Context context{Page::StandardLevels, &progress, colors, 0};
    const auto first = tile.UpdateLevelDescription(level, HASH, false, context);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->popIn);
    // The same object again yields no update, so nothing is redrawn.
    EXPECT_FALSE(tile.UpdateLevelDescription(level, HASH, false, context).has_value());

    // Level() builds a new object with equal contents and the same hash. It still counts as a
    // change, but the tile has been filled before, so its badges do not pop again.
    const auto other = tile.UpdateLevelDescription(Level(), HASH, false, context);
    ASSERT_TRUE(other.has_value());
    EXPECT_FALSE(other->popIn);

    // An emptied tile keeps its drawing but cannot be pressed.
    const auto emptied = tile.UpdateLevelDescription(nullptr, 0, false, context);
    ASSERT_TRUE(emptied.has_value());
    EXPECT_FALSE(emptied->hasLevel);
    EXPECT_FALSE(tile.pressable());
}

TEST_F(LevelPanelUITest, FeaturedTilesAskForTheirCloudValuesOnceHalfASecondAfterAFill) {
    const LevelTileUpdate u = Fill(Page::FeaturedLevels, Level(), false, 10.0);
    EXPECT_TRUE(u.resetCloudValues);
    EXPECT_FALSE(tile.CloudValuesDue(10.4));
    // Due from exactly 0.5 s after the fill at 10.0. The answer true uses up the request, so the
    // next call returns false.
    EXPECT_TRUE(tile.CloudValuesDue(10.5));
    EXPECT_FALSE(tile.CloudValuesDue(11.0));

    // This fill happens at time 0 on another page; even at 100 no request falls due.
    Fill(Page::CreatedLevels);
    EXPECT_FALSE(tile.CloudValuesDue(100));
}

}  // namespace
}  // namespace vexlo::testing
