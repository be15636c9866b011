/*
 * Runs the main menu by turning clicks, swipes and sign-in answers into calls on the view, the
 * stored preferences and the game flow. A screen change first updates the run state, then locks
 * buttons and swipes and sends the camera off; OnCameraArrived unlocks them. Opening another scene
 * sets leaving_, which nothing here clears, so later screen changes and openings are ignored.
 * Settings are written to the preferences before the view is told of the new value.
 */
#include "core/ui/menu/main_ui_manager.hpp"

#include "core/tutorial/tutorial_marks.hpp"

#include <algorithm>

#include "core/browse/scenes.hpp"
#include "core/ui/menu/mail_to_uri.hpp"

namespace vexlo {

namespace {

constexpr double TITLE_INTRO_DELAY = 0.5;
constexpr double TRANSITION_TITLE_DELAY = 0.25;
// The title's sound starts this many seconds before the title pops in.
constexpr double TITLE_SOUND_LEAD = 0.25;

}  // namespace

// alive_ holds the only lasting shared pointer to this manager. Callbacks keep a weak one, which
// stops locking once the manager is destroyed. The run state and view are held by reference and
// must outlive it.
MainUIManager::MainUIManager(MainMenuServices services, MainMenuRunState& runState,
                             MainMenuView& view)
    : services_(std::move(services)),
      run_(runState),
      view_(view),
      alive_(std::make_shared<MainUIManager*>(this)) {}

void MainUIManager::Start() {
    using T = MenuIntroTiming;
    PlayScreenTitleIntro(TITLE_INTRO_DELAY);
    view_.PlaySound(UiSound::Instruction, T::FIRST_SIGNS_DELAY);
    view_.PopInSigns({MenuSign::Play, MenuSign::StandardPuzzles, MenuSign::MyPuzzles},
                     T::FIRST_SIGNS_DELAY);
    view_.PlaySound(UiSound::Instruction, T::SECOND_SIGNS_DELAY);
    view_.PopInSigns({MenuSign::Create, MenuSign::FeaturedPuzzles, MenuSign::BackFromPlay,
                      MenuSign::ImportedPuzzles, MenuSign::BackFromCreate},
                     T::SECOND_SIGNS_DELAY);
    // A zero position means no menu has been shown in this run yet. Otherwise the menu opens on
    // the screen last chosen, which is why the state lives outside this class.
    if (run_.cameraCurrentPosition == Vector3{}) SetCurrentScreen(run_, MainMenuScreen::Main);
    ignoreSwipe_ = true;
    // The glide starts at an offset from its target: for the main screen from (0.45, 11.36, -4.6)
    // to (1.45, 8.36, -2.6). Swipes stay ignored until the scene reports the arrival.
    view_.MoveCamera({run_.cameraCurrentPosition + cameraIntroOffset, run_.cameraCurrentPosition,
                      T::INTRO_DURATION, CameraEase::OutSine});
    view_.SlideInCornerButtons(T::INTRO_DURATION);
    view_.PlaySound(UiSound::TitleEntrance, T::INTRO_DURATION);
    view_.PlaySound(UiSound::Instruction, T::INTRO_DURATION);

    const PlayerPreferences& preferences = services_.preferences;
    view_.SetCheckMark(SettingsToggle::Sound, preferences.IsSoundEnabled());
    view_.SetCheckMark(SettingsToggle::BatterySaver, preferences.IsBatterySavingModeOn());
    view_.SetCheckMark(SettingsToggle::Colorblind, preferences.IsColorBlindModeOn());
    UpdateLoginButton();
    view_.SetTeleporterNumbersVisible(preferences.IsColorBlindModeOn());
    view_.SetNewFeaturedBadgeVisible(HasNewFeaturedLevels());
}

// The one place that turns swipes back on. A glide that ends during the outro must not wake the
// buttons again, hence the check of leaving_.
void MainUIManager::OnCameraArrived() {
    if (leaving_) return;
    SetButtonsActivated(true);
    ignoreSwipe_ = false;
}

// With a delay of 0.5 the sound plays at 0.25; with the transition's 0.25 it plays at once. The
// clamp keeps a shorter delay from going negative.
void MainUIManager::PlayScreenTitleIntro(double delay) {
    view_.PlaySound(UiSound::TitleEntrance, std::max(0.0, delay - TITLE_SOUND_LEAD));
    view_.ShowScreenTitle(run_.currentScreen, delay);
}

void MainUIManager::SetButtonsActivated(bool activated) {
    buttonsActivated_ = activated;
    view_.SetButtonsActivated(activated);
}

// Expects the run state to name the new screen already, since both the title and the camera target
// are read from it. Callers therefore call SetCurrentScreen first.
void MainUIManager::ScreenTransition() {
    SetButtonsActivated(false);
    ignoreSwipe_ = true;
    swipe_.Disarm();
    PlayScreenTitleIntro(TRANSITION_TITLE_DELAY);
    // Without a starting point the camera leaves from where it is, so a change made in mid-glide
    // does not make it jump.
    view_.MoveCamera({std::nullopt, run_.cameraCurrentPosition,
                      MenuIntroTiming::SCREEN_TRANSITION_DURATION, CameraEase::InOutSine});
}

// The path for clicked signs. Swipes change the screen in PointerHeld instead, without a sign's
// pulse or the sound.
void MainUIManager::ChangeScreen(MainMenuScreen target, MenuSign sign) {
    if (leaving_) return;
    SetCurrentScreen(run_, target);
    ScreenTransition();
    view_.PulseSign(sign);
    view_.PlaySound(UiSound::Tobble, 0);
}

void MainUIManager::PlayButtonClicked() {
    ChangeScreen(MainMenuScreen::Play, MenuSign::Play);
}
void MainUIManager::CreateButtonClicked() {
    ChangeScreen(MainMenuScreen::Create, MenuSign::Create);
}
void MainUIManager::BackFromPlayButtonClicked() {
    ChangeScreen(MainMenuScreen::Main, MenuSign::BackFromPlay);
}
void MainUIManager::BackFromCreateButtonClicked() {
    ChangeScreen(MainMenuScreen::Main, MenuSign::BackFromCreate);
}

// Locks the menu for good: leaving_ stops clicks that open or change something, and ignoreSwipe_
// stops swipes. Only the appearance screen keeps its button in view, so that page passes false.
void MainUIManager::PlayOutro(Page pageOpened) {
    leaving_ = true;
    ignoreSwipe_ = true;
    view_.PlayOutro(pageOpened != Page::ShopPanel);
    SetButtonsActivated(false);
}

// Shared by the four level lists, which all open the same scene; currentPage is what tells them
// apart, so it is set before the transition is requested.
void MainUIManager::OpenLevelsSelection(Page page, MenuSign sign) {
    if (leaving_) return;
    services_.gameManager.currentPage = page;
    PlayOutro(page);
    view_.PulseSign(sign);
    services_.gameFlow.TransitionToScene(scenes::LEVELS_SELECTION_SCENE);
    view_.PlaySound(UiSound::Tobble, 0);
}

void MainUIManager::StandardLevelsButtonClicked() {
    OpenLevelsSelection(Page::StandardLevels, MenuSign::StandardPuzzles);
}
void MainUIManager::CreatePuzzlesButtonClicked() {
    OpenLevelsSelection(Page::CreatedLevels, MenuSign::MyPuzzles);
}
void MainUIManager::ScanPuzzlesButtonClicked() {
    OpenLevelsSelection(Page::ScannedLevels, MenuSign::ImportedPuzzles);
}

// Checks leaving_ again because a sign-in answer can come after the player has opened something
// else. In that case the badge's count is not saved either. Otherwise it is saved before leaving,
// so the badge is gone on return.
void MainUIManager::GoToCommunitySection() {
    if (leaving_) return;
    SaveFeaturedLevelsNumberToPreferences();
    OpenLevelsSelection(Page::FeaturedLevels, MenuSign::FeaturedPuzzles);
}

void MainUIManager::FeaturedLevelsButtonClicked() {
    if (leaving_) return;
    // A signed-in player, or one with the don't-login mark stored, goes straight in without a
    // sign-in attempt.
    if (services_.cloud.CurrentUser() || services_.preferences.store().HasKey(DONT_LOGIN_KEY)) {
        GoToCommunitySection();
        return;
    }
    std::weak_ptr<MainUIManager*> alive = alive_;
    // The same callback is passed for both answers, so the section opens whether or not the
    // sign-in succeeds.
    const auto go = [alive] {
        if (const auto self = alive.lock()) (*self)->GoToCommunitySection();
    };
    // Without cloud services (or with a sign-in already running) no answer would ever come, so
    // the section opens at once instead of leaving the sign dead.
    if (!services_.cloud.Authenticate(go, go)) GoToCommunitySection();
}

void MainUIManager::ShopButtonClicked() {
    if (leaving_) return;
    services_.gameManager.currentPage = Page::ShopPanel;
    PlayOutro(Page::ShopPanel);
    view_.PulseSign(MenuSign::MyTobble);
    services_.gameFlow.TransitionToScene(scenes::SHOP_SCENE);
    view_.PlaySound(UiSound::Tobble, 0);
}

// The badge shows while the stored count is below the carried one: 12 stored and 15 carried shows
// it, 15 and 15 does not. With nothing stored, one featured puzzle is enough. Widening to 64 bits
// keeps the comparison signed.
bool MainUIManager::HasNewFeaturedLevels() const {
    const std::int32_t known = services_.preferences.store().GetInt(FEATURED_LEVELS_NUMBER, 0);
    return known < static_cast<std::int64_t>(services_.featuredLevelsNumber);
}

void MainUIManager::SaveFeaturedLevelsNumberToPreferences() {
    PreferenceStore& store = services_.preferences.store();
    store.SetInt(FEATURED_LEVELS_NUMBER, static_cast<std::int32_t>(services_.featuredLevelsNumber));
    store.Flush();
}

void MainUIManager::SettingsButton() {
    view_.PulseSign(MenuSign::Settings);
    view_.ShowSettingsPrompt();
    view_.PlaySound(UiSound::Button, 0);
}

void MainUIManager::ToggleSound() {
    PlayerPreferences& preferences = services_.preferences;
    const bool wasOn = preferences.IsSoundEnabled();
    preferences.SetSoundEnabled(!wasOn);
    view_.SetCheckMark(SettingsToggle::Sound, !wasOn);
    // Turning sound off stops the music without a click. Turning it on clicks only after the
    // setting is stored, so a player of sounds that asks the setting finds it on.
    if (wasOn) {
        view_.SetMenuMusicPlaying(false);
    } else {
        view_.PlaySound(UiSound::Button, 0);
        view_.SetMenuMusicPlaying(true);
    }
}

void MainUIManager::ToggleBatterySavingMode() {
    view_.PlaySound(UiSound::Button, 0);
    PlayerPreferences& preferences = services_.preferences;
    const bool on = !preferences.IsBatterySavingModeOn();
    preferences.SetBatterySavingMode(on);
    view_.SetCheckMark(SettingsToggle::BatterySaver, on);
    view_.ApplyBatterySavingMode(on);
}

void MainUIManager::ToggleColorblindMode() {
    view_.PlaySound(UiSound::Button, 0);
    PlayerPreferences& preferences = services_.preferences;
    const bool on = !preferences.IsColorBlindModeOn();
    preferences.SetColorBlindMode(on);
    view_.SetCheckMark(SettingsToggle::Colorblind, on);
    view_.SetTeleporterNumbersVisible(on);
}

void MainUIManager::ReplayTutorials() {
    view_.PlaySound(UiSound::Button, 0);
    ClearTutorialMarks(services_.preferences);
}

// Only signs in; for a player already signed in the click sounds and nothing else changes.
void MainUIManager::ToggleLogin() {
    view_.PlaySound(UiSound::Button, 0);
    if (services_.cloud.CurrentUser()) return;
    std::weak_ptr<MainUIManager*> alive = alive_;
    // Reads the current user afresh on either answer, so the check mark shows the actual state and
    // not which callback ran.
    const auto refresh = [alive] {
        if (const auto self = alive.lock()) (*self)->UpdateLoginButton();
    };
    if (!services_.cloud.Authenticate(refresh, refresh)) UpdateLoginButton();
}

void MainUIManager::UpdateLoginButton() {
    view_.SetCheckMark(SettingsToggle::Login, services_.cloud.CurrentUser().has_value());
}

// With version "1.2" the subject is the localized text followed by " v1.2".
std::string MainUIManager::ContactMailSubject() const {
    std::string subject = services_.localization.GetLocalizedText("Contact me");
    subject += " v";
    subject += services_.appVersion;
    return subject;
}

void MainUIManager::ContactMeButton() {
    view_.OpenUri(MailToUri(services_.contactAddress, ContactMailSubject(), ""));
}

void MainUIManager::ExitGame() {
    view_.QuitApplication();
}

// Offers to quit from whichever screen is showing; it does not go back to the main screen first.
void MainUIManager::BackKeyPressed() {
    view_.ShowExitPrompt();
}

void MainUIManager::PointerDown(float x, double time) {
    if (ignoreSwipe_) return;
    swipe_.PointerDown(x, time);
}

// Called each frame the pointer is held, and acts only once the detector reports a swipe. From
// left to right the screens are Create, Main and Play, so a left swipe moves one step towards
// Play.
void MainUIManager::PointerHeld(float x, double time, float screenWidth) {
    if (ignoreSwipe_) return;
    const std::optional<SwipeDirection> swipe = swipe_.PointerHeld(x, time, screenWidth);
    if (!swipe) return;
    const MainMenuScreen from = run_.currentScreen;
    MainMenuScreen to = from;
    if (*swipe == SwipeDirection::Left) {
        // Both tests read `from`, not `to`, so a swipe from Create stops at Main instead of
        // falling through to Play.
        if (from == MainMenuScreen::Create) to = MainMenuScreen::Main;
        if (from == MainMenuScreen::Main) to = MainMenuScreen::Play;
    } else {
        if (from == MainMenuScreen::Play) to = MainMenuScreen::Main;
        if (from == MainMenuScreen::Main) to = MainMenuScreen::Create;
    }
    // A swipe past either end, such as left on Play, leaves everything as it was.
    if (to == from) return;
    SetCurrentScreen(run_, to);
    ScreenTransition();
}

}  // namespace vexlo
