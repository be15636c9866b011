/*
 * Drives MainUIManager with clicks, swipes and camera arrivals, then checks what reached the
 * recording view, the game flow, the cloud and the stored preferences. The fixture owns all the
 * state a menu works on, so a test can close one menu and open another over the same run and
 * store. Each opening asks the view for one camera move, and swipes count only after the test
 * reports its end through OnCameraArrived. Leaving for another scene shows up as a page in the
 * game manager state plus a scene number in the flow.
 */
#include "core/ui/menu/main_ui_manager.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/browse/built_in_levels.hpp"
#include "core/tutorial/tutorial_marks.hpp"

#include "core/browse/scenes.hpp"
#include "core/ui/menu/mail_to_uri.hpp"
#include "tests/core/browse/browse_fakes.hpp"

namespace vexlo::testing {
namespace {

using ::testing::ElementsAre;

// Stands in for the real view by noting requests instead of drawing them. The vectors keep every
// request in order, so a test can prove that something happened exactly once, while the plain and
// optional fields keep only the latest value.
class RecordingMenuView final : public MainMenuView {
  public:
    void PlaySound(UiSound sound, double delay) override { sounds.emplace_back(sound, delay); }
    void SetMenuMusicPlaying(bool playing) override { music.push_back(playing); }
    void ShowScreenTitle(MainMenuScreen screen, double delay) override {
        titles.emplace_back(screen, delay);
    }
    void PopInSigns(const std::vector<MenuSign>&, double) override {}
    void SlideInCornerButtons(double) override {}
    void MoveCamera(const CameraMove& move) override { moves.push_back(move); }
    void PulseSign(MenuSign sign) override { pulses.push_back(sign); }
    void PlayOutro(bool appearanceButtonLeaves) override {
        outros.push_back(appearanceButtonLeaves);
    }
    void SetButtonsActivated(bool activated) override { buttons = activated; }
    void SetCheckMark(SettingsToggle toggle, bool on) override { checks[toggle] = on; }
    void SetTeleporterNumbersVisible(bool visible) override { teleporterNumbers = visible; }
    void SetNewFeaturedBadgeVisible(bool visible) override { newBadge = visible; }
    void ApplyBatterySavingMode(bool on) override { batterySaving = on; }
    void ShowSettingsPrompt() override { ++settingsShown; }
    void ShowExitPrompt() override { ++exitShown; }
    void QuitApplication() override { ++quits; }
    void OpenUri(std::string_view uri) override { uris.emplace_back(uri); }

    std::vector<std::pair<UiSound, double>> sounds;
    std::vector<bool> music;
    std::vector<std::pair<MainMenuScreen, double>> titles;
    std::vector<CameraMove> moves;
    std::vector<MenuSign> pulses;
    std::vector<bool> outros;
    bool buttons = true;
    std::map<SettingsToggle, bool> checks;
    // Empty until the menu sets them, so comparing with false also proves that the call was made.
    std::optional<bool> teleporterNumbers, newBadge, batterySaving;
    int settingsShown = 0, exitShown = 0, quits = 0;
    std::vector<std::string> uris;
};

class MainMenuTest : public ::testing::Test {
  protected:
    // Opens a menu as if the scene had just been loaded. Game manager state, preferences, cloud,
    // flow and run state carry over from the previous menu, so a second call in a test acts as a
    // return to the menu.
    MainUIManager& Open() {
        // The old menu goes before the view is cleared, so the fresh records hold nothing of it.
        // The view object itself stays in place, because menus are given a reference to it.
        menu.reset();
        view = {};
        menu = std::make_unique<MainUIManager>(
            MainMenuServices{gameManager, flow, preferences, cloud, localization, featuredCount,
                             "1.2.3", "hello@vexlo.game"},
            run, view);
        menu->Start();
        return *menu;
    }

    // Finishes the camera move and swipes from the middle of a 1000-wide screen.
    void Swipe(float dx) {
        menu->OnCameraArrived();
        menu->PointerDown(500, 10);
        // The finger ends 0.1 later than the press. With dx = -300 it goes from 500 to 200, which
        // is 0.3 of the width.
        menu->PointerHeld(500 + dx, 10.1, 1000);
    }

    GameManagerState gameManager;
    FakeGameFlow flow;
    MemoryPreferenceStore store;
    // Built on the store, which must therefore be declared before it.
    PlayerPreferences preferences{store, "persistent"};
    FakeCloud cloud;
    LocalizationManager localization{store, Language::English};
    std::size_t featuredCount = 12;
    // Outlives the single menu and carries the current screen from one Open to the next.
    MainMenuRunState run;
    RecordingMenuView view;
    // Declared last so that it is destroyed first, while the view, run state and services it was
    // given still exist.
    std::unique_ptr<MainUIManager> menu;
};

TEST_F(MainMenuTest, FirstMenuOfTheRunGlidesOntoTheMainScreenWithSwipesIgnored) {
    MainUIManager& mainMenu = Open();
    ASSERT_EQ(view.moves.size(), 1u);
    const CameraMove& glide = view.moves[0];
    EXPECT_TRUE(SamePoint(*glide.from, Vector3{0.45f, 11.36f, -4.6f}));
    EXPECT_EQ(glide.to, cameraMainScreenPosition);
    EXPECT_DOUBLE_EQ(glide.duration, 2.0);
    EXPECT_EQ(view.titles.front(), std::make_pair(MainMenuScreen::Main, 0.5));

    // Half the width to the left would lead to the Play screen, but the opening glide has not been
    // reported as finished, so the swipe must change nothing.
    mainMenu.PointerDown(500, 0.5);
    mainMenu.PointerHeld(0, 0.6, 1000);
    EXPECT_EQ(mainMenu.currentScreen(), MainMenuScreen::Main);
    EXPECT_EQ(view.moves.size(), 1u);
}

// The first menu leaves the Play screen in the run state, and the second one reads it back: title,
// camera target and glide start all belong to Play instead of Main.
TEST_F(MainMenuTest, ComingBackOpensOnTheScreenLeftFrom) {
    Open().PlayButtonClicked();
    menu->OnCameraArrived();
    menu->StandardLevelsButtonClicked();
    EXPECT_EQ(gameManager.currentPage, Page::StandardLevels);
    EXPECT_THAT(flow.scenes, ElementsAre(scenes::LEVELS_SELECTION_SCENE));

    Open();
    EXPECT_EQ(menu->currentScreen(), MainMenuScreen::Play);
    EXPECT_EQ(view.titles.front().first, MainMenuScreen::Play);
    // The glide starts at the target screen's own position shifted by the intro offset, so the
    // approach is the same for whichever screen opens.
    EXPECT_TRUE(SamePoint(*view.moves[0].from, cameraPlayScreenPosition + cameraIntroOffset));
    EXPECT_EQ(view.moves[0].to, cameraPlayScreenPosition);
}

// Covers each neighbouring pair of screens, both outer ends, where a further swipe stays put, and
// the threshold: 250 of 1000 is exactly a quarter and does not count, while 300 does.
TEST_F(MainMenuTest, SignsAndSwipesMoveBetweenScreens) {
    struct Case {
        MainMenuScreen from;
        float dx;  // negative: the finger moves left
        MainMenuScreen to;
    };
    const Case cases[] = {
        {MainMenuScreen::Main, -300, MainMenuScreen::Play},
        {MainMenuScreen::Main, 300, MainMenuScreen::Create},
        {MainMenuScreen::Play, 300, MainMenuScreen::Main},
        {MainMenuScreen::Create, -300, MainMenuScreen::Main},
        {MainMenuScreen::Play, -300, MainMenuScreen::Play},
        {MainMenuScreen::Create, 300, MainMenuScreen::Create},
        {MainMenuScreen::Main, -250, MainMenuScreen::Main},  // a quarter of the width is too short
    };
    for (const Case& c : cases) {
        // Written before Open because the menu takes its first screen from the run state.
        SetCurrentScreen(run, c.from);
        Open();
        Swipe(c.dx);
        EXPECT_EQ(menu->currentScreen(), c.to) << int(c.from) << " " << c.dx;
        // The opening glide is one move, and a change of screen adds a second.
        EXPECT_EQ(view.moves.size(), c.to == c.from ? 1u : 2u);
    }

    // The last case stayed on Main, so this menu opens there as well.
    Open();
    menu->OnCameraArrived();
    menu->CreateButtonClicked();
    EXPECT_EQ(menu->currentScreen(), MainMenuScreen::Create);
    EXPECT_EQ(view.moves.back().to, cameraCreateScreenPosition);
    // A change of screen gives no start point, unlike the opening glide, which sets one.
    EXPECT_FALSE(view.moves.back().from.has_value());
    EXPECT_EQ(view.moves.back().ease, CameraEase::InOutSine);
    EXPECT_THAT(view.pulses, ElementsAre(MenuSign::Create));
    // Buttons and swipes are both blocked while the camera travels, and its arrival frees them
    // again.
    EXPECT_FALSE(view.buttons);
    EXPECT_TRUE(menu->swipesIgnored());
    menu->OnCameraArrived();
    EXPECT_TRUE(view.buttons);
    menu->BackFromCreateButtonClicked();
    EXPECT_EQ(menu->currentScreen(), MainMenuScreen::Main);
}

// The finger stays down and covers 800 of 1000 in steps of 80. It passes a quarter of the width at
// the fourth step, with 320, and the remaining travel must not start another move: the glide and
// one change make two.
TEST_F(MainMenuTest, OneWideSwipeChangesAtMostOneScreen) {
    Open();
    menu->OnCameraArrived();
    menu->PointerDown(900, 0);
    for (int frame = 1; frame <= 10; ++frame)
        menu->PointerHeld(900 - 80.0f * frame, frame * 0.03, 1000);
    EXPECT_EQ(menu->currentScreen(), MainMenuScreen::Play);
    EXPECT_EQ(view.moves.size(), 2u);
}

TEST_F(MainMenuTest, SignsOpenTheirListsAndTheAppearanceScreen) {
    struct Case {
        void (MainUIManager::*click)();
        Page page;
        // The lists share scene 3, the value of LEVELS_SELECTION_SCENE, so only the page tells
        // them apart.
        int scene;
        bool appearanceButtonLeaves;
    };
    const Case cases[] = {
        {&MainUIManager::StandardLevelsButtonClicked, Page::StandardLevels, 3, true},
        {&MainUIManager::CreatePuzzlesButtonClicked, Page::CreatedLevels, 3, true},
        {&MainUIManager::ScanPuzzlesButtonClicked, Page::ScannedLevels, 3, true},
        {&MainUIManager::ShopButtonClicked, Page::ShopPanel, 4, false},
    };
    for (const Case& c : cases) {
        // Open clears the view but not the flow, so scenes from the previous case are dropped
        // here.
        flow.scenes.clear();
        Open();
        (menu.get()->*c.click)();
        EXPECT_EQ(gameManager.currentPage, c.page);
        EXPECT_THAT(flow.scenes, ElementsAre(c.scene));
        EXPECT_THAT(view.outros, ElementsAre(c.appearanceButtonLeaves));
        EXPECT_FALSE(view.buttons);
        // After the outro the buttons stay off and nothing else leaves.
        menu->OnCameraArrived();
        menu->StandardLevelsButtonClicked();
        EXPECT_FALSE(view.buttons);
        EXPECT_EQ(flow.scenes.size(), 1u);
    }
}

// Two separate reasons skip the sign-in: a user is already present, or the stored choice not to
// log in is set.
TEST_F(MainMenuTest, CommunityOpensAtOnceForASignedInOrDecliningPlayer) {
    cloud.user = CloudUser{"u1", "Player"};
    Open().FeaturedLevelsButtonClicked();
    EXPECT_EQ(gameManager.currentPage, Page::FeaturedLevels);
    EXPECT_EQ(cloud.authenticateCalls, 0);

    cloud.user.reset();
    // With the service ready, it is the stored choice that prevents the sign-in, not an
    // unavailable cloud.
    cloud.ready = true;
    store.SetInt(DONT_LOGIN_KEY, 1);
    flow.scenes.clear();
    Open().FeaturedLevelsButtonClicked();
    EXPECT_THAT(flow.scenes, ElementsAre(scenes::LEVELS_SELECTION_SCENE));
    EXPECT_EQ(cloud.authenticateCalls, 0);
}

TEST_F(MainMenuTest, CommunityWaitsForTheSignInWhicheverWayItEnds) {
    cloud.ready = true;
    for (const bool success : {true, false}) {
        // Both rounds start signed out, so each has to go through the sign-in.
        cloud.user.reset();
        flow.scenes.clear();
        Open().FeaturedLevelsButtonClicked();
        // Nothing opens while the answer is pending. Success and failure then both lead to the
        // list.
        EXPECT_TRUE(flow.scenes.empty());
        cloud.FinishSignIn(success);
        EXPECT_THAT(flow.scenes, ElementsAre(scenes::LEVELS_SELECTION_SCENE)) << success;
    }
}

// The cloud is not ready at first, so the attempt is made once and the list opens without waiting
// for an answer.
TEST_F(MainMenuTest, CommunityOpensAtOnceWhenTheSignInCannotStart) {
    Open().FeaturedLevelsButtonClicked();  // no cloud services
    EXPECT_EQ(cloud.authenticateCalls, 1);
    EXPECT_EQ(gameManager.currentPage, Page::FeaturedLevels);
    EXPECT_THAT(flow.scenes, ElementsAre(scenes::LEVELS_SELECTION_SCENE));

    // A sign-in already running (from the settings toggle) answers later: open once, not twice.
    cloud.ready = true;
    flow.scenes.clear();
    // The toggle starts the sign-in, and the click on the community then waits for that same
    // answer.
    Open().ToggleLogin();
    menu->FeaturedLevelsButtonClicked();
    cloud.FinishSignIn(false);
    EXPECT_THAT(flow.scenes, ElementsAre(scenes::LEVELS_SELECTION_SCENE));
}

// The badge compares the stored count with the current 12. With 10 stored it shows; opening the
// community stores 12, so the next menu hides it; with no stored count it shows again.
TEST_F(MainMenuTest, NewFeaturedBadgeUntilTheCommunityIsOpened) {
    store.SetInt("FEATURED_LEVELS_NUMBER", 10);
    // A signed-in user lets the click open the community without a sign-in in between.
    cloud.user = CloudUser{"u1", "Player"};
    Open();
    EXPECT_EQ(view.newBadge, true);
    menu->FeaturedLevelsButtonClicked();
    EXPECT_EQ(store.GetInt("FEATURED_LEVELS_NUMBER"), 12);
    Open();
    EXPECT_EQ(view.newBadge, false);

    store.DeleteKey("FEATURED_LEVELS_NUMBER");
    Open();
    EXPECT_EQ(view.newBadge, true);
}

// The mail address stays as it is while the subject is percent-encoded byte by byte, so the
// four-byte emoji becomes %F0%9F%90%B9 and the body is left empty.
TEST_F(MainMenuTest, ContactMailCarriesTheLocalizedSubjectAndVersion) {
    Open().ContactMeButton();
    EXPECT_EQ(menu->ContactMailSubject(), "About Vexlo \xF0\x9F\x90\xB9 v1.2.3");
    EXPECT_THAT(view.uris,
                ElementsAre("mailto:hello@vexlo.game?subject=About%20Vexlo%20%F0%9F%90%B9"
                            "%20v1.2.3&body="));
}

TEST_F(MainMenuTest, SoundToggleStopsOrRestartsTheMenuMusic) {
    Open().ToggleSound();
    EXPECT_FALSE(preferences.IsSoundEnabled());
    EXPECT_THAT(view.music, ElementsAre(false));
    EXPECT_EQ(view.checks[SettingsToggle::Sound], false);

    // Drops earlier sounds, so the list below shows only what switching the sound on plays: one
    // button sound without delay.
    view.sounds.clear();
    menu->ToggleSound();
    EXPECT_TRUE(preferences.IsSoundEnabled());
    EXPECT_THAT(view.music, ElementsAre(false, true));
    EXPECT_THAT(view.sounds, ElementsAre(std::make_pair(UiSound::Button, 0.0)));
}

// Stored settings reach the view at opening, and each toggle then changes the preference and the
// view together. Colorblind mode also decides whether teleporter numbers are visible.
TEST_F(MainMenuTest, SettingsTogglesStoreAndApplyTheirSetting) {
    store.SetInt("COLORBLIND_MODE_ON", 1);
    Open();
    EXPECT_EQ(view.checks[SettingsToggle::Colorblind], true);
    EXPECT_EQ(view.teleporterNumbers, true);
    EXPECT_EQ(view.checks[SettingsToggle::BatterySaver], false);

    menu->ToggleColorblindMode();
    EXPECT_FALSE(preferences.IsColorBlindModeOn());
    EXPECT_EQ(view.teleporterNumbers, false);

    menu->ToggleBatterySavingMode();
    EXPECT_TRUE(preferences.IsBatterySavingModeOn());
    EXPECT_EQ(view.batterySaving, true);
    EXPECT_EQ(view.checks[SettingsToggle::BatterySaver], true);
}

TEST_F(MainMenuTest, ReplayTutorialsClearsEveryDoneMarkAndFlushes) {
    Open();
    MarkTutorialsDone(preferences);
    const std::int32_t levelOne = StandardLevelsInfos().front().hashcode;
    ASSERT_TRUE(preferences.IsTutorialDone(levelOne));
    preferences.SetSoundEnabled(false);
    // Taken after the setup writes, so that a higher count can only come from the replay call.
    const int flushes = store.flushCount;
    menu->ReplayTutorials();
    EXPECT_FALSE(preferences.IsTutorialDone(levelOne));
    // Other settings stay.
    EXPECT_FALSE(preferences.IsSoundEnabled());
    EXPECT_GT(store.flushCount, flushes);
}

// The check mark follows the answer of the sign-in without the menu being opened again.
TEST_F(MainMenuTest, LoginToggleSignsInAndRefreshesItsCheckMark) {
    cloud.ready = true;
    Open();
    EXPECT_EQ(view.checks[SettingsToggle::Login], false);
    menu->ToggleLogin();
    cloud.FinishSignIn(true);
    EXPECT_EQ(view.checks[SettingsToggle::Login], true);
    menu->ToggleLogin();  // signed in: there is no sign-out
    EXPECT_EQ(cloud.authenticateCalls, 1);
}

// The key only brings up the prompt. Quitting takes the separate ExitGame call.
TEST_F(MainMenuTest, ABackKeyAsksBeforeQuitting) {
    Open().BackKeyPressed();
    EXPECT_EQ(view.exitShown, 1);
    EXPECT_EQ(view.quits, 0);
    menu->ExitGame();
    EXPECT_EQ(view.quits, 1);
    EXPECT_EQ(menu->currentScreen(), MainMenuScreen::Main);
}

}  // namespace
}  // namespace vexlo::testing
