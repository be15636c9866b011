/*
 * Drives the level selection screen through its pages, tiles and popups, using fakes for progress,
 * cloud, game flow and analytics. A test prepares the data first, because Open picks the page and
 * builds the screen from it, then acts by tapping widgets by path or by sending raw pointer
 * events. Results are read mostly from the interface's own dump of shown widgets, which tells both
 * what is visible and what can be pressed. Seven or eight levels are used where a second page is
 * needed, since a page holds six.
 */
#include "game/ui/browse/levels_selection_screen.hpp"

#include <gtest/gtest.h>

#include <set>

#include "core/level/level_hash.hpp"
#include "tests/core/browse/browse_fakes.hpp"

namespace vexlo {
namespace {

using namespace vexlo::testing;

// Allows a real SoundManager without a sound device; no loop counts as playing, whatever was
// started.
class SilentAudio final : public AudioOutput {
  public:
    void PlayClip(SoundClip) override {}
    void StartLoop(SoundClip) override {}
    void StopLoop(SoundClip) override {}
    bool IsLoopPlaying(SoundClip) const override { return false; }
};

// Every level of these tests is a start, a plain platform and the end in a row.
LevelDecoder RowDecoder() {
    return [](std::string_view levelString) -> Result<LevelDescription> {
        // A string beginning with "bad" fails to decode; all others give the same three-platform
        // row.
        if (levelString.starts_with("bad")) return Error{"not a level string"};
        LevelDescription description;
        description.t = std::string(levelString);
        description.a = "tester";
        description.cu = {{.p = {1, 0, 0}}, {.p = {2, 0, 0}, .e = 1}};
        description.b = {0, 0, 2, 0};
        return description;
    };
}

class LevelsSelectionScreenTest : public ::testing::Test {
  protected:
    LevelsSelectionScreenTest() {
        // This flag is static and outlives the screen, so a popup left open by one test would
        // otherwise still count as open in the next.
        PopupPrompt::IsPopupVisible = false;
        ui.SetWindowSize({720.0f, 1280.0f});
        root.rect = ui::RectTransform::Stretched();
    }

    LevelsSelectionScreen& Open(Page page) {
        // Set before the screen is built. Campaign, featured levels, progress and stored
        // preferences must likewise be ready before Open.
        gameManager.currentPage = page;
        // Destroys an earlier screen first. Assigning the new one alone would build it while the
        // old one still stood under the same root.
        screen.reset();
        LevelsSelectionServices core{
            gameManager, flow,      progress,     preferences,
            cloud,       analytics, RowDecoder(), [](std::size_t) {
                                         // Picks index 0 each time, so the random order comes out
                                         // the same on every run.
                                         return std::size_t{0}; }};
        screen = std::make_unique<LevelsSelectionScreen>(
            LevelsSelectionScreenServices{ui, root, tweens, scheduler, sounds, localization},
            std::move(core), run, campaign, featured);
        screen->Start();
        RunFor(1.5);
        return *screen;
    }

    void Frame(float dt = 1.0f / 60.0f) {
        scheduler.Advance(dt);
        tweens.Update(dt);
        if (screen) screen->Update(dt);
        ui.Update(dt);
    }
    void RunFor(double seconds) {
        // Rounds to the nearest whole frame; 1.5 s is 90 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) Frame();
    }
    // Input the way the scene passes it on: the screen sees every pointer, then the interface.
    void Send(PointerPhase phase, float x, float y) {
        const PointerEvent event{phase, MOUSE_POINTER_ID, x, y};
        screen->ObservePointer(event);
        ui.HandleEvent(event);
    }
    // The dumped widget whose path holds the parts of `path` in order, the last one at its end.
    std::optional<ui::WidgetInfo> Dumped(std::string_view path) {
        // Brings positions and visibility up to date before the dump is read.
        ui.Layout();
        for (const ui::WidgetInfo& info : ui.Dump()) {
            std::size_t at = 0;
            bool found = true;
            std::string_view rest = path;
            while (found && !rest.empty()) {
                const std::size_t slash = rest.find('/');
                const std::string part(rest.substr(0, slash));
                // Each part is searched for after the end of the one before, so widgets in between
                // may be left out: "filterPuzzlesPrompt/jumpToggleFilter" also finds the toggle
                // when "popupPanelRectTransform" stands between the two.
                at = info.name.find(part, at);
                found = at != std::string::npos;
                if (found) at += part.size();
                // Without a slash this was the last part, and the emptied rest ends the loop.
                rest = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
            }
            // The last part must finish the name. Otherwise a path to a tile would also match the
            // texts and buttons inside it.
            if (found && at == info.name.size()) return info;
        }
        return std::nullopt;
    }
    bool Visible(std::string_view path) { return Dumped(path).has_value(); }
    // False both for a widget that is shown but disabled and for one that is not shown at all.
    bool Pressable(std::string_view path) {
        const auto info = Dumped(path);
        return info && info->pressable;
    }
    // Returns nothing because the ASSERT macros need a void function. A failed one leaves this
    // helper only, and the calling test carries on. The tap goes straight to the interface by full
    // name, without passing through ObservePointer as Send does.
    void Tap(std::string_view path) {
        const auto info = Dumped(path);
        ASSERT_TRUE(info) << path << " is not shown";
        const Result<Done> tapped = ui.Tap(info->name);
        ASSERT_TRUE(tapped) << tapped.error();
        Frame();
    }
    std::string TitleOf(int slot) {
        const std::string path = "levelPanelsUI[" + std::to_string(slot) + "]/levelTitleText";
        auto* text = root.FindAs<ui::Text>(path);
        return text != nullptr ? text->text : "";
    }
    std::vector<std::string> VisibleTitles() {
        std::vector<std::string> titles;
        for (int slot = 0; slot < LEVELS_PER_PAGE; ++slot) {
            // A tile that is switched off may still hold the title of an earlier page, so its text
            // is read only while it is active. Titles come in slot order.
            if (screen->tile(slot).root().activeSelf()) titles.push_back(TitleOf(slot));
        }
        return titles;
    }

    // Later members are built from earlier ones, and the screen is last so that it goes before the
    // services it refers to.
    ui::UiSystem ui;
    ui::Widget& root = ui.AddCanvas("levelsSelection").Add<ui::Widget>("");
    TweenEngine tweens;
    Scheduler scheduler;
    MemoryPreferenceStore store;
    PlayerPreferences preferences{store, "persistent"};
    SilentAudio audio;
    SoundManager sounds{audio, preferences, scheduler};
    LocalizationManager localization{store, Language::English};
    GameManagerState gameManager;
    FakeGameFlow flow;
    FakeProgress progress;
    FakeCloud cloud;
    RecordingAnalytics analytics;
    LevelsSelectionRunState run;
    // One level more than a page holds, which makes a second page with a single tile.
    std::vector<LevelInfo> campaign = Infos(Names("Level ", 7));
    std::vector<LevelInfo> featured;
    std::unique_ptr<LevelsSelectionScreen> screen;
};

TEST_F(LevelsSelectionScreenTest, CampaignTilesShowClearedNextAndLockedLevels) {
    // Gives one level in each state: the first cleared, the second unlocked but not cleared, the
    // rest locked. Unlocking goes by the hash of the name, as the load does below.
    progress.ClearLevel("Level 1");
    progress.unlocked.insert(LevelHashCode("Level 2"));
    Open(Page::StandardLevels);

    EXPECT_EQ(TitleOf(0), "LEVEL 1");
    EXPECT_TRUE(Visible("levelPanelsUI[0]/levelClearedImage"));
    EXPECT_FALSE(Visible("levelPanelsUI[1]/levelClearedImage"));
    EXPECT_TRUE(screen->tile(1).playingPlayMe());
    EXPECT_FALSE(screen->tile(0).playingPlayMe());
    EXPECT_TRUE(Visible("levelPanelsUI[2]/levelLockedImage"));
    EXPECT_FALSE(Pressable("levelPanelsUI[2]"));
    EXPECT_TRUE(Pressable("levelPanelsUI[1]"));
    // The campaign shows no author, and a locked level only its platforms' silhouette.
    EXPECT_FALSE(Visible("levelPanelsUI[1]/levelCreatorText"));
    // Three marks for the three platforms of the decoded row; the locked tile shows as many.
    EXPECT_EQ(screen->tile(1).shownMarks(), 3);
    EXPECT_EQ(screen->tile(2).shownMarks(), 3);

    Tap("levelPanelsUI[1]");
    ASSERT_EQ(flow.loads.size(), 1u);
    EXPECT_EQ(flow.loads[0].first, LevelHashCode("Level 2"));
    EXPECT_FALSE(screen->tile(1).playingPlayMe());
    // Leaving: nothing can be pressed any more.
    EXPECT_FALSE(Pressable("levelPanelsUI[0]"));
    EXPECT_FALSE(Pressable("nextButton"));
}

TEST_F(LevelsSelectionScreenTest, PagesTurnByButtonAndBySwipe) {
    Open(Page::StandardLevels);
    EXPECT_EQ(root.FindAs<ui::Text>("pageNumberText")->text, "1");
    EXPECT_EQ(root.FindAs<ui::Text>("pagesNumberText")->text, "2");

    Tap("nextButton");
    RunFor(1.0);
    EXPECT_EQ(root.FindAs<ui::Text>("pageNumberText")->text, "2");
    // Checks that the five slots without a level are hidden on the last page.
    EXPECT_EQ(VisibleTitles(), std::vector<std::string>{"LEVEL 7"});

    // A fast swipe to the right turns back one page; letting go over a tile opens nothing.
    ui.Layout();
    const ui::Rect tile = root.Find("levelPanelsUI[0]")->WindowRect();
    const float y = tile.y + tile.height / 2;
    Send(PointerPhase::Down, 150.0f, y);
    // Seven moves in steps of 50 pixels, one frame each, carry the pointer from 150 to 450.
    for (float x = 150.0f; x <= 450.0f; x += 50.0f) {
        Send(PointerPhase::Move, x, y);
        Frame();
    }
    // Goes back to 200 before letting go, so press and release are only 50 pixels apart. The swipe
    // must still count as one, and the release must not count as a tap on the tile.
    Send(PointerPhase::Move, 200.0f, y);
    Send(PointerPhase::Up, 200.0f, y);
    RunFor(1.0);
    // Pages count from 0 here, while the number on the screen starts at 1.
    EXPECT_EQ(screen->manager().currentPageNumber(), 0);
    EXPECT_EQ(VisibleTitles().size(), 6u);
    EXPECT_TRUE(flow.loads.empty());
}

TEST_F(LevelsSelectionScreenTest, DeletingTheOnlyLevelOfTheLastPageGoesBackAPage) {
    progress.created = Names("mine ", 7);
    // The stored page also counts from 0, so 1 opens the second page, which holds only the seventh
    // level.
    store.SetInt("CREATED_LEVELS_PAGE", 1);
    Open(Page::CreatedLevels);
    EXPECT_EQ(VisibleTitles(), std::vector<std::string>{"MINE 7"});
    EXPECT_TRUE(Visible("levelPanelsUI[0]/deleteButton"));
    EXPECT_FALSE(Visible("levelPanelsUI[0]/shareButton"));

    Tap("levelPanelsUI[0]/deleteButton");
    RunFor(1.0);
    EXPECT_TRUE(PopupPrompt::IsPopupVisible);
    EXPECT_EQ(screen->deletePuzzlePrompt().promptText.text, "DELETE?");
    Tap("deletePuzzlePrompt/acceptImage");
    RunFor(1.0);

    EXPECT_EQ(progress.created.size(), 6u);
    // With six levels left the second page no longer exists, so both the current page and the
    // number of pages must drop to 1.
    EXPECT_EQ(root.FindAs<ui::Text>("pageNumberText")->text, "1");
    EXPECT_EQ(root.FindAs<ui::Text>("pagesNumberText")->text, "1");
    EXPECT_EQ(VisibleTitles().size(), 6u);
}

TEST_F(LevelsSelectionScreenTest, FilterPopupHidesJumpPuzzlesAndReopensWithTheFilterInForce) {
    // The second list gives each level its features as bits. The two with jumps, 1 and 3, have the
    // lowest bit set; 0 and 2 do not.
    featured = Infos({"hop", "plain", "portal", "hop and portal"}, {1, 0, 2, 3});
    Open(Page::FeaturedLevels);
    EXPECT_EQ(VisibleTitles().size(), 4u);
    EXPECT_FALSE(Visible("filterActiveImage"));
    EXPECT_TRUE(Visible("levelPanelsUI[0]/ratingText"));

    Tap("filterButton");
    RunFor(1.0);
    Tap("filterPuzzlesPrompt/jumpToggleFilter");
    Tap("filterPuzzlesPrompt/acceptImage");
    RunFor(1.0);
    EXPECT_EQ(VisibleTitles(), (std::vector<std::string>{"PLAIN", "PORTAL"}));
    EXPECT_TRUE(Visible("filterActiveImage"));
    // In binary 30 is 11110: the jump bit is off and the four above it stay on.
    EXPECT_EQ(run.currentFilter, 30);

    // A change that is declined does not stay on the toggles.
    Tap("filterButton");
    RunFor(1.0);
    // Switches jumps back on, but only on the toggle, since the popup is then declined.
    Tap("filterPuzzlesPrompt/jumpToggleFilter");
    Tap("filterPuzzlesPrompt/declineImage");
    RunFor(1.0);
    Tap("filterButton");
    RunFor(1.0);
    auto* jump = ui.Find("filterPuzzlesPrompt/popupPanelRectTransform/jumpToggleFilter");
    ASSERT_NE(jump, nullptr);
    // Still off, as accepted the first time. The cast is unchecked and relies on the widget at
    // this path being a Toggle.
    EXPECT_FALSE(static_cast<ui::Toggle*>(jump)->isOn());
}

TEST_F(LevelsSelectionScreenTest, SortPopupOffersOnlyRandomAndAllPuzzlesWithoutASignedInUser) {
    featured = Infos(Names("puzzle ", 8));
    Open(Page::FeaturedLevels);
    Tap("bottomButton");
    RunFor(1.0);
    EXPECT_FALSE(Pressable("sortPuzzlesPrompt/topRatedButton"));
    EXPECT_FALSE(Pressable("sortPuzzlesPrompt/lessSolvedButton"));
    EXPECT_TRUE(Pressable("sortPuzzlesPrompt/randomButton"));
    auto* allText = ui.Find("allPuzzlesButton/allPuzzlesText");
    auto* randomText = ui.Find("randomButton/randomText");
    // All puzzles is in force at first, so its text supplies the highlight colour to compare with,
    // and no colour value needs to be written here.
    const glm::vec4 highlight = allText->color;
    EXPECT_NE(randomText->color, highlight);

    Tap("sortPuzzlesPrompt/randomButton");
    RunFor(1.0);
    EXPECT_FALSE(PopupPrompt::IsPopupVisible);
    EXPECT_TRUE(Visible("sortActiveImage"));
    // Eight levels fill the first page in random order too.
    EXPECT_EQ(VisibleTitles().size(), 6u);
    EXPECT_EQ(randomText->color, highlight);
    EXPECT_NE(allText->color, highlight);

    Tap("bottomButton");
    RunFor(1.0);
    Tap("sortPuzzlesPrompt/allPuzzlesButton");
    RunFor(1.0);
    EXPECT_FALSE(Visible("sortActiveImage"));
}

TEST_F(LevelsSelectionScreenTest, TilesStandInTwoColumnsUprightAndThreeLyingDown) {
    const auto columnsAndRows = [this] {
        ui.Layout();
        std::set<int> xs, ys;
        for (int slot = 0; slot < LEVELS_PER_PAGE; ++slot) {
            const ui::Rect r = screen->tile(slot).root().WindowRect();
            // Centres of tiles in one column fall on the same value and the set keeps it once, so
            // its size is the number of columns; the same goes for rows.
            xs.insert(static_cast<int>(r.x + r.width / 2));
            ys.insert(static_cast<int>(r.y + r.height / 2));
        }
        return std::make_pair(xs.size(), ys.size());
    };
    Open(Page::StandardLevels);
    RunFor(3.0);
    EXPECT_EQ(columnsAndRows(), std::make_pair(std::size_t{2}, std::size_t{3}));

    ui.SetWindowSize({1280.0f, 720.0f});
    // The window changed while the screen was open, so the tiles get three seconds to reach their
    // new places.
    RunFor(3.0);
    EXPECT_EQ(columnsAndRows(), std::make_pair(std::size_t{3}, std::size_t{2}));
    // Every tile and button is inside the window.
    ui.Layout();
    for (const ui::WidgetInfo& info : ui.Dump()) {
        // Looks only at this screen's own canvas; widgets of other canvases are not held to the
        // window's edges.
        if (!info.name.starts_with("levelsSelection")) continue;
        // One pixel of slack on each side allows for rounding in the layout.
        EXPECT_GE(info.rect.x, -1.0f) << info.name;
        EXPECT_LE(info.rect.x + info.rect.width, 1281.0f) << info.name;
        EXPECT_GE(info.rect.y, -1.0f) << info.name;
        EXPECT_LE(info.rect.y + info.rect.height, 721.0f) << info.name;
    }
}

}  // namespace
}  // namespace vexlo
