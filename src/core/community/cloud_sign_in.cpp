/*
 * Signs the player in in two steps: the game-services account supplies a name, then the database
 * server exchanges the device's stored credentials for a session. Authenticate() takes both steps,
 * while ResumeSession() skips the first by using the name stored earlier; both end in the handler
 * made by SignInToCloud(). Once a session exists, Update() renews its token shortly before it
 * expires. One flag keeps sign-ins from overlapping and another does the same for renewals.
 */
#include "core/community/cloud_sign_in.hpp"

#include <openssl/rand.h>

#include <array>

#include "core/community/cloud_paths.hpp"
#include "core/platform/logs.hpp"

namespace vexlo {

namespace {

// Letters, digits, '-' and '_': the characters the server takes in a device id and a secret.
std::string RandomToken(std::size_t length) {
    static constexpr std::string_view ALPHABET =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string token;
    std::array<unsigned char, 64> bytes{};
    while (token.size() < length) {
        if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) break;
        for (unsigned char byte : bytes) {
            if (token.size() == length) break;
            // The alphabet has 64 characters and a byte has 256 values, so each character is hit
            // by exactly four byte values and the remainder favours none. Changing the alphabet's
            // length could break that.
            token += ALPHABET[byte % ALPHABET.size()];
        }
    }
    return token;
}

bool ValidCredential(std::string_view text, std::size_t minLength) {
    if (text.size() < minLength || text.size() > 128) return false;
    for (char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Only "cancel" and "Cancel" are recognised, also inside longer words such as "cancelled";
// "CANCEL" is not.
bool MentionsCancel(std::string_view text) {
    return text.find("cancel") != std::string_view::npos ||
           text.find("Cancel") != std::string_view::npos;
}

}  // namespace

CloudSignIn::Credentials CloudSignIn::DeviceCredentials() {
    PreferenceStore& store = services_.preferences;
    Credentials credentials{store.GetString(DEVICE_ID_KEY), store.GetString(DEVICE_SECRET_KEY)};
    // The lower limits, 16 and 32, are below the 32 and 64 characters made here, so shorter stored
    // values are still accepted. If either value is unusable both are replaced, so an old id is
    // never paired with a new secret.
    if (!ValidCredential(credentials.device, 16) || !ValidCredential(credentials.secret, 32)) {
        credentials = {RandomToken(32), RandomToken(64)};
        store.SetString(DEVICE_ID_KEY, credentials.device);
        store.SetString(DEVICE_SECRET_KEY, credentials.secret);
        store.Flush();
    }
    return credentials;
}

bool CloudSignIn::Authenticate(std::function<void()> onAuthenticated,
                               std::function<void()> onNotAuthenticated) {
    if (!services_.init.CloudReady() || isAuthenticating_) return false;
    // Set before the account is asked, so that an answer arriving during the call can clear it
    // again.
    isAuthenticating_ = true;
    std::weak_ptr<bool> alive = alive_;
    const bool started = services_.account.AuthenticateLocalUser(
        [this, alive, onAuthenticated, onNotAuthenticated](const GameServicesAnswer& answer) {
            // Only a weak reference is captured. It expires with this object, and then no member
            // may be touched.
            if (alive.expired()) return;
            if (!answer.success) {
                DeveloperLog::LogError("Social local user authentication failed: " + answer.error);
                if (MentionsCancel(answer.error)) {
                    // Remembers the refusal so that ResumeSession() stays silent in later runs.
                    // Other failures leave no such mark.
                    services_.preferences.SetInt(DONT_LOGIN_KEY, 1);
                    services_.preferences.Flush();
                }
                isAuthenticating_ = false;
                if (onNotAuthenticated) onNotAuthenticated();
                return;
            }
            services_.preferences.DeleteKey(DONT_LOGIN_KEY);
            // ResumeSession() needs this name, because it does not ask the game services.
            services_.preferences.SetString(DEVICE_NAME_KEY, answer.name);
            const Credentials credentials = DeviceCredentials();
            services_.database.SignIn(credentials.device, credentials.secret, answer.name,
                                      SignInToCloud(onAuthenticated, onNotAuthenticated));
        });
    // A start that was refused is reported through the callback and the method still returns true,
    // since false promises that neither callback runs.
    if (!started) {
        isAuthenticating_ = false;
        if (onNotAuthenticated) onNotAuthenticated();
    }
    return true;
}

CloudDatabase::OnSession CloudSignIn::SignInToCloud(std::function<void()> onAuthenticated,
                                                    std::function<void()> onNotAuthenticated) {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive, onAuthenticated, onNotAuthenticated](
               const std::optional<CloudSession>& session, const std::string& error) {
        if (alive.expired()) return;
        std::string failure = error;
        // The id becomes a segment of database paths, so one of another form fails the whole
        // sign-in even though a session came with it.
        if (session && !cloud_paths::IsCloudUserId(session->uid)) {
            failure = "the server's user id has an unexpected form";
        }
        if (!session || !failure.empty()) {
            if (onNotAuthenticated) onNotAuthenticated();
            DeveloperLog::LogError("SignIn encountered an error: " + failure);
            isAuthenticating_ = false;
            return;
        }
        // The session and token are in place before the hooks run, so `onSignedIn` can already
        // send requests as this user.
        session_ = session;
        services_.database.SetToken(session->token);
        // With an expiry at 10000, renewal is due from 9700.
        nextRenewal_ = session->expires - RENEW_MARGIN_SECONDS;
        DeveloperLog::Log("User signed in successfully: " + session->name + " (" + session->uid +
                          ")");
        if (services_.onSignedIn) services_.onSignedIn();
        if (onAuthenticated) onAuthenticated();
        // Cleared last, so a call to Authenticate() from inside either hook returns false.
        isAuthenticating_ = false;
    };
}

void CloudSignIn::ResumeSession() {
    PreferenceStore& store = services_.preferences;
    if (session_ || isAuthenticating_ || !services_.init.CloudReady()) return;
    // A stored secret shows that an earlier sign-in got as far as making credentials; without one
    // the player has to sign in explicitly.
    if (store.HasKey(DONT_LOGIN_KEY) || !store.HasKey(DEVICE_SECRET_KEY)) return;
    const std::string name = store.GetString(DEVICE_NAME_KEY);
    if (name.empty()) return;
    isAuthenticating_ = true;
    const Credentials credentials = DeviceCredentials();
    services_.database.SignIn(credentials.device, credentials.secret, name,
                              SignInToCloud(nullptr, nullptr));
}

void CloudSignIn::Logout() {
    if (!services_.init.CloudReady()) return;
    session_.reset();
    services_.database.SetToken("");
}

void CloudSignIn::Update() {
    if (!session_ || renewing_ || services_.clock.NowUnixSeconds() < nextRenewal_) return;
    Renew();
}

void CloudSignIn::Renew() {
    // Update() runs every frame, and this keeps it from sending a second request while one is
    // pending.
    renewing_ = true;
    const Credentials credentials = DeviceCredentials();
    std::weak_ptr<bool> alive = alive_;
    services_.database.SignIn(
        credentials.device, credentials.secret, session_->name,
        [this, alive](const std::optional<CloudSession>& session, const std::string& error) {
            if (alive.expired()) return;
            renewing_ = false;
            if (!session_) return;  // logged out meanwhile
            // A different user id counts as a failure, because the session must not change users
            // unnoticed. The old session stays in use and the next attempt follows after 60
            // seconds.
            if (!session || session->uid != session_->uid) {
                DeveloperLog::LogError("The community sign-in could not be renewed: " +
                                       (session ? std::string("another user id") : error));
                nextRenewal_ = services_.clock.NowUnixSeconds() + RENEW_RETRY_SECONDS;
                return;
            }
            session_ = session;
            services_.database.SetToken(session->token);
            nextRenewal_ = session->expires - RENEW_MARGIN_SECONDS;
        });
}

std::optional<CloudUser> CloudSignIn::CurrentUser() const {
    // The session itself is kept while the server is unreachable, so the user reappears on
    // reconnection without a new sign-in.
    if (!session_ || !services_.init.CloudReady()) return std::nullopt;
    return CloudUser{session_->uid, session_->name};
}

}  // namespace vexlo
