// Signing the player in to the community server with this device's account: the game-services
// answer gives the name, the device's id and secret (made once, kept in the preference store) the
// credential. The session's token is renewed before it expires and dropped at Logout.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/community/cloud_data.hpp"
#include "core/community/cloud_init.hpp"
#include "core/community/game_services_account.hpp"
#include "core/data/preference_store.hpp"
#include "core/platform/cloud_database.hpp"
#include "core/platform/wall_clock.hpp"

namespace vexlo {

class CloudSignIn final {
  public:
    static constexpr std::string_view DEVICE_ID_KEY = "CLOUD_DEVICE_ID";
    static constexpr std::string_view DEVICE_SECRET_KEY = "CLOUD_DEVICE_SECRET";
    static constexpr std::string_view DEVICE_NAME_KEY = "CLOUD_DEVICE_NAME";
    // The token is renewed this long before it expires.
    static constexpr std::int64_t RENEW_MARGIN_SECONDS = 300;
    // A renewal that failed is tried again after this long.
    static constexpr std::int64_t RENEW_RETRY_SECONDS = 60;

    struct Services {
        CloudDatabase& database;
        const CloudInit& init;
        PreferenceStore& preferences;
        GameServicesAccount& account;
        const WallClock& clock;
        // Runs after every successful sign-in, before `onAuthenticated`.
        std::function<void()> onSignedIn;
    };

    explicit CloudSignIn(Services services) : services_(std::move(services)) {}
    CloudSignIn(const CloudSignIn&) = delete;
    CloudSignIn& operator=(const CloudSignIn&) = delete;
    ~CloudSignIn() { *alive_ = false; }

    // False, calling neither callback, when the services are not ready or a sign-in runs.
    bool Authenticate(std::function<void()> onAuthenticated,
                      std::function<void()> onNotAuthenticated);
    // The handler of the server's answer to a device sign-in.
    CloudDatabase::OnSession SignInToCloud(std::function<void()> onAuthenticated,
                                           std::function<void()> onNotAuthenticated);
    // Signs in without asking when this device signed in before and the player has not declined.
    void ResumeSession();
    void Logout();
    // Renews the token when it is about to expire; called every frame.
    void Update();

    // None while nobody is signed in or the server cannot be reached.
    std::optional<CloudUser> CurrentUser() const;
    bool isAuthenticating() const { return isAuthenticating_; }

  private:
    struct Credentials {
        std::string device;
        std::string secret;
    };
    // The device's credentials, made and stored the first time.
    Credentials DeviceCredentials();
    void Renew();

    Services services_;
    std::optional<CloudSession> session_;
    bool isAuthenticating_ = false;
    bool renewing_ = false;
    std::int64_t nextRenewal_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vexlo
