// The desktop's game-services account: a popup "sign in to the community as NAME" with the name in
// a field (the author name, focused when it opens), a sign-in and a cancel button. Cancelling
// answers with a failure that says so; it lives for the whole run, above every scene's popups.
#pragma once

#include <functional>

#include "core/community/game_services_account.hpp"
#include "core/data/player_preferences.hpp"
#include "core/i18n/localization_manager.hpp"
#include "engine/text/font_registry.hpp"
#include "engine/ui/input_field.hpp"
#include "game/ui/menu/popup_prompt.hpp"

namespace vexlo {

class SignInPrompt final : public PopupPrompt, public GameServicesAccount {
  public:
    static constexpr int SORTING_ORDER = CANVAS_SORTING_ORDER + 10;
    static constexpr std::string_view PROMPT_KEY = "Sign in to the community";
    static constexpr std::string_view PLACEHOLDER_KEY = "Enter text";
    static constexpr std::size_t NAME_LIMIT = 40;
    static constexpr const char* CANCELLED = "The player cancelled the sign-in";

    SignInPrompt(Services services, const FontRegistry* fonts,
                 const LocalizationManager& localization, const PlayerPreferences& preferences);

    bool AuthenticateLocalUser(std::function<void(const GameServicesAnswer&)> onAnswer) override;
    void Show() override;
    // Escape: the prompt is open and takes the key as its cancel.
    bool CancelIfOpen();

    ui::InputField& nameInputField;

  private:
    void Answer(const GameServicesAnswer& answer);
    // Signing in needs a name.
    void UpdateSignInButton();

    const FontRegistry* fonts_;
    const LocalizationManager& localization_;
    const PlayerPreferences& preferences_;
    std::function<void(const GameServicesAnswer&)> onAnswer_;
};

}  // namespace vexlo
