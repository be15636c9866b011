/*
 * Assembles the run-wide community features and chooses between the server-backed and offline
 * implementations. The choice is made once, in the constructor, by whether a server URL was given;
 * afterwards the accessors test the same pointer. Popups and the banner live here rather than in a
 * scene, take their wording at the moment they are shown, and are fitted to the window each frame.
 * The player data is given pointers back into this object, which the destructor withdraws.
 */
#include "game/app/community_services.hpp"

#include "core/browse/built_in_levels.hpp"
#include "core/platform/logs.hpp"
#include "engine/platform/device_services.hpp"
#include "game/ui/fonts.hpp"

namespace vexlo {

namespace {

constexpr std::string_view PUZZLE_SENT_KEY = "Puzzle sent";
constexpr std::string_view RATE_MY_GAME_KEY = "Rate my game";
constexpr std::string_view RATE_MY_GAME_TEXT_KEY = "Rate my game text";

}  // namespace

// Services holds references, so what they refer to must outlive this object. The member order in
// the class matters: the client is built before the start-up object that receives its raw pointer,
// and the sign-in prompt before the cloud data that uses it.
CommunityServices::CommunityServices(Options options, Services services)
    : services_(services),
      client_(options.url.empty() ? nullptr
                                  : std::make_unique<CurlCloudClient>(CurlCloudClient::Options{
                                        options.url, options.caFile})),
      init_(client_.get(), this),
      signInPrompt_({services.ui, services.tweens, services.sounds, nullptr}, services.fonts,
                    services.localization, services.preferences),
      banner_(services.ui, services.tweens),
      notifications_("Vexlo", NOTIFICATION_CATEGORY),
      puzzleSentPopupPrompt_({services.ui, services.tweens, services.sounds, nullptr},
                             std::string(SendToDevButton::PUZZLE_SENT_POPUP_TAG), AppearFrom::Bottom,
                             false) {
    // With no URL there is no client, community_ stays null and data() and connection() return the
    // offline objects.
    if (client_) {
        community_ = std::make_unique<CommunityCloudData>(CommunityCloudData::Services{
            *client_, init_, services.preferences.store(), signInPrompt_, clock_,
            services.gameManager, FeaturedLevelsInfos()});
        community_->SetPlayerData(&services.playerData);
    }
    // Shares the sign-in prompt's sorting order, so both belong to the same canvas layer.
    puzzleSentPopupPrompt_.canvas.sortingOrder = SignInPrompt::SORTING_ORDER;
    puzzleSentPopupPrompt_.promptText.fontSize = 64.0f;
    if (!options.storeUrl.empty()) {
        rateMePopup_ = std::make_unique<PopupPrompt>(
            PopupPrompt::Services{services.ui, services.tweens, services.sounds, nullptr},
            "rateMePopup", AppearFrom::Top, true);
        rateMePopup_->promptText.fontSize = 54.0f;
        // The popup above has to exist already, since the first callback dereferences it. Both
        // font and text are looked up inside that callback, so each opening follows the language
        // in use at that time.
        rateManager_ = std::make_unique<RateManager>(RateManager::Services{
            services.preferences.store(), options.storeUrl,
            [this] {
                PopupPrompt& popup = *rateMePopup_;
                const LocalizationManager& text = services_.localization;
                popup.promptText.font = CurrentFont();
                popup.promptText.text = text.GetLocalizedText(RATE_MY_GAME_KEY) + "\n" +
                                        text.GetLocalizedText(RATE_MY_GAME_TEXT_KEY);
                PopupPrompt::Show(popup, 0);
            },
            [](const std::string& uri) {
                // A failure to open the page is only logged; the player sees no message from here.
                if (Result<Done> opened = DeviceServices::OpenUri(uri); !opened) {
                    DeveloperLog::LogError("The store page could not be opened: " + opened.error());
                }
            }});
        rateMePopup_->onAccept = [this] { rateManager_->OpenAppStore(); };
        // Checked once, at construction: if the manager is inactive now, no opener is registered
        // later in the run.
        if (rateManager_->Active()) {
            services.playerData.SetRatePanelOpener([this] { rateManager_->OpenPanel(); });
        }
    }
}

CommunityServices::~CommunityServices() {
    // The opener captures this object, so it is cleared before the members go; clearing is
    // harmless when none was set. The cloud data likewise lets go of the player data before it is
    // destroyed.
    services_.playerData.SetRatePanelOpener(nullptr);
    if (community_) community_->SetPlayerData(nullptr);
}

CloudData& CommunityServices::data() {
    // community_ is assigned only in the constructor, so a returned reference stays the right one
    // for this object's lifetime.
    if (community_) return *community_;
    return offline_;
}

CloudConnection& CommunityServices::connection() {
    if (community_) return *community_;
    return offlineConnection_;
}

void CommunityServices::Start() { init_.Start(); }

void CommunityServices::Update() {
    if (community_) community_->Update();
    // The run-wide popups follow the window's orientation as the scenes' do.
    const glm::vec2 window = services_.ui.windowSize();
    // Width and height swap only when the window is wider than tall: 1920 by 1080 gets the swapped
    // reference, a square window the plain one.
    const glm::vec2 reference = window.x > window.y
                                    ? glm::vec2(ui::REFERENCE_RESOLUTION.y, ui::REFERENCE_RESOLUTION.x)
                                    : ui::REFERENCE_RESOLUTION;
    signInPrompt_.canvas.referenceResolution = reference;
    puzzleSentPopupPrompt_.canvas.referenceResolution = reference;
    banner_.canvas.referenceResolution = reference;
    // Null when no store URL was given.
    if (rateMePopup_) rateMePopup_->canvas.referenceResolution = reference;
}

// Only the sign-in prompt is tried; the other popups are not closed from here.
bool CommunityServices::HandleBackKey() { return signInPrompt_.CancelIfOpen(); }

const Font* CommunityServices::CurrentFont() const {
    return FontFor(services_.fonts, services_.localization.GetFont(false));
}

void CommunityServices::ShowMessage(const std::string& title, const std::string& body) {
    // The same message goes both to the banner inside the window and to the desktop.
    banner_.Show(title, body, CurrentFont());
    notifications_.Post(title, body);
}

void CommunityServices::ShowPuzzleSentPopup() {
    // Font, spacing and text are set again on each call, before showing, so a language change
    // since the last time is picked up.
    puzzleSentPopupPrompt_.promptText.font = CurrentFont();
    puzzleSentPopupPrompt_.promptText.lineSpacing =
        services_.localization.GetLineSpacingMultiplier();
    puzzleSentPopupPrompt_.promptText.text =
        services_.localization.GetLocalizedText(PUZZLE_SENT_KEY);
    PopupPrompt::Show(puzzleSentPopupPrompt_, 0);
}

CloudDumpState CommunityServices::DumpState() const {
    CloudDumpState state;
    // Filled before the early return, so requests still waiting are reported offline too; the
    // other fields then keep their defaults.
    state.queued = services_.playerData.playerData().unsentCloudRequests.size();
    if (!community_) return state;
    state.ready = community_->CloudReady();
    // Without a current user, signedIn and uid are left at their defaults, even if the cloud is
    // ready.
    if (const std::optional<CloudUser> user = community_->CurrentUser()) {
        state.signedIn = true;
        state.uid = user->userId;
    }
    return state;
}

}  // namespace vexlo
