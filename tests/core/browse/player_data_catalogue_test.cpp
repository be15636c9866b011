// The catalogue over the real player data and real level strings.
#include <gtest/gtest.h>

#include "core/browse/player_data_level_progress.hpp"
#include "core/level/level_hash.hpp"
#include "core/level/level_serializer.hpp"
#include "core/platform/file_store.hpp"
#include "tests/core/browse/catalogue_fixture.hpp"

namespace vexlo::testing {
namespace {

class NoInternalPath final : public InternalPathProvider {
  public:
    std::string GetWritableInternalPath() override { return ""; }
};

TEST_F(CatalogueTest, CreatedLevelsOfThePlayerDataAreShownUnlockedAndDeleted) {
    MemoryFileStore files;
    NoInternalPath internalPath;
    FixedWallClock clock;
    OfflineCloudConnection connection;
    auto created = PlayerDataSaveLoad::Create(
        {files, preferences, gameManager, internalPath, clock, connection});
    ASSERT_TRUE(created.ok()) << created.error();
    PlayerDataSaveLoad& playerData = *created.value();
    for (const char* title : {"first", "second"}) {
        LevelDescription level;
        level.t = title;
        playerData.AddNewCreatedLevel(level);
    }
    gameManager.levelsLoaded.clear();
    // Taken as a copy, because the deletion below changes the list it comes from.
    const std::string firstString = playerData.GetLevelsCreated().front();

    PlayerDataLevelProgress progressView(playerData);
    // Set before Start(), so that the catalogue opens on the player's own levels and not on a
    // shipped list.
    gameManager.currentPage = Page::CreatedLevels;
    LevelsSelectionManager catalogue(
        {gameManager, flow, progressView, preferences, cloud, analytics, LevelStringDecoder(),
         [](std::size_t) { return 0; }},
        run, campaign, featured, view);
    catalogue.Start();

    // Levels are unlocked by the hash code of their compressed string, not by title or position.
    EXPECT_TRUE(playerData.IsLevelUnlocked(LevelHashCode(firstString)));
    // Slots count from 0, so slot 1 is the level titled "second". The tile shows the title in
    // capitals while the level keeps its own spelling.
    const std::optional<LevelTileUpdate> tile = catalogue.RefreshLevelPreviewPanel(1, 0);
    ASSERT_TRUE(tile.has_value());
    EXPECT_EQ(tile->title, "SECOND");

    // The deletion has to reach both the saved player data and the list the catalogue is showing.
    // Checking only one would miss the two drifting apart.
    catalogue.LevelDeletionConfirmed(1);
    EXPECT_EQ(playerData.GetLevelsCreated(), std::vector<std::string>{firstString});
    EXPECT_EQ(catalogue.currentLevels(), std::vector<std::string>{firstString});
}

}  // namespace
}  // namespace vexlo::testing
