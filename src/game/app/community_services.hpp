// The game's community services for the whole run: the community server's client (none with
// --cloud off), its start, the device's sign-in prompt, push messages as a banner and a desktop
// notification, the confirmation of a level sent to the developer and the rate-the-game panel.
// Scenes reach the community features through `data()`.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "core/community/cloud_init.hpp"
#include "core/community/community_cloud_data.hpp"
#include "core/community/offline_cloud_data.hpp"
#include "core/community/rate_manager.hpp"
#include "core/community/send_to_dev_button.hpp"
#include "core/data/player_data_save_load.hpp"
#include "core/i18n/localization_manager.hpp"
#include "engine/net/curl_cloud_client.hpp"
#include "engine/platform/desktop_notifications.hpp"
#include "engine/system/system_wall_clock.hpp"
#include "game/app/state_dump.hpp"
#include "game/ui/menu/message_banner.hpp"
#include "game/ui/menu/popup_prompt.hpp"
#include "game/ui/menu/sign_in_prompt.hpp"

namespace vexlo {

// Lets the player data be opened before the community services exist; until a target is set the
// player data sees no cloud.
class CloudConnectionRelay final : public CloudConnection {
  public:
    bool IsReady() const override { return target != nullptr && target->IsReady(); }
    std::string SignedInUserId() const override {
        return target != nullptr ? target->SignedInUserId() : std::string();
    }
    void SetIntValue(const std::string& path, std::int32_t value,
                     std::function<void(bool)> onDone) override {
        if (target != nullptr) {
            target->SetIntValue(path, value, std::move(onDone));
        } else if (onDone) {
            onDone(false);
        }
    }
    CloudConnection* target = nullptr;
};

class CommunityServices final : public PushMessageSink {
  public:
    static constexpr const char* NOTIFICATION_CATEGORY = "vexlo_local_notification";

    struct Options {
        std::string url;  // empty: offline
        std::string caFile;
        std::string storeUrl;
    };
    struct Services {
        ui::UiSystem& ui;
        TweenEngine& tweens;
        SoundManager& sounds;
        const FontRegistry* fonts;
        const LocalizationManager& localization;
        PlayerPreferences& preferences;
        GameManagerState& gameManager;
        PlayerDataSaveLoad& playerData;
    };

    CommunityServices(Options options, Services services);
    ~CommunityServices() override;
    CommunityServices(const CommunityServices&) = delete;
    CommunityServices& operator=(const CommunityServices&) = delete;

    CloudData& data();
    CloudConnection& connection();
    // Asks the server's health; call once, when the game starts.
    void Start();
    // Every frame: the server's answers, the sign-in's renewal, the popups' layout.
    void Update();
    // The application quits.
    void Logout() { data().Logout(); }
    // Escape closes the sign-in prompt first.
    bool HandleBackKey();

    void ShowMessage(const std::string& title, const std::string& body) override;
    void ShowPuzzleSentPopup();
    CloudDumpState DumpState() const;

  private:
    const Font* CurrentFont() const;

    Services services_;
    SystemWallClock clock_;
    std::unique_ptr<CurlCloudClient> client_;
    CloudInit init_;
    SignInPrompt signInPrompt_;
    std::unique_ptr<CommunityCloudData> community_;
    OfflineCloudData offline_;
    OfflineCloudConnection offlineConnection_;
    MessageBanner banner_;
    DesktopNotifications notifications_;
    PopupPrompt puzzleSentPopupPrompt_;
    std::unique_ptr<PopupPrompt> rateMePopup_;
    std::unique_ptr<RateManager> rateManager_;
};

}  // namespace vexlo
