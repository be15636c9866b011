#include "game/ui/menu/sign_in_prompt.hpp"

#include "game/ui/fonts.hpp"

namespace vexlo {

namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    const std::size_t end = text.find_last_not_of(" \t");
    return text.substr(start, end - start + 1);
}

}  // namespace

SignInPrompt::SignInPrompt(Services services, const FontRegistry* fonts,
                           const LocalizationManager& localization,
                           const PlayerPreferences& preferences)
    : PopupPrompt(services, "signInPrompt", AppearFrom::Top, true),
      nameInputField(popupPanelRectTransform.Add<ui::InputField>("nameInputField")),
      fonts_(fonts),
      localization_(localization),
      preferences_(preferences) {
    canvas.sortingOrder = SORTING_ORDER;
    declineImage.name = "cancelButton";
    acceptImage->name = "signInButton";
    promptText.rect = ui::RectTransform::Anchored({0.5f, 1.0f}, {0.0f, -120.0f}, {800.0f, 150.0f});
    promptText.fontSize = 70.0f;
    nameInputField.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 10.0f}, {760.0f, 130.0f});
    nameInputField.cornerRadius = 36.0f;
    nameInputField.color = {1.0f, 1.0f, 1.0f, 1.0f};
    nameInputField.outlineWidth = 6.0f;
    nameInputField.outlineColor = {0.75f, 0.78f, 0.86f, 1.0f};
    nameInputField.fontSize = 64.0f;
    nameInputField.SetCharacterLimit(NAME_LIMIT);
    dontHideWhenAccepted = true;
    onAccept = [this] {
        const std::string name = Trimmed(nameInputField.text());
        if (name.empty()) return;  // stays open until there is a name to sign in as
        Hide();
        Answer({true, name, ""});
    };
    onDecline = [this] { Answer({false, "", CANCELLED}); };
    nameInputField.onValueChanged = [this](const std::string&) { UpdateSignInButton(); };
}

void SignInPrompt::Show() {
    PopupPrompt::Show();
    UpdateSignInButton();
}

void SignInPrompt::UpdateSignInButton() {
    acceptImage->interactable = canvas.activeSelf() && !Trimmed(nameInputField.text()).empty();
}

bool SignInPrompt::AuthenticateLocalUser(std::function<void(const GameServicesAnswer&)> onAnswer) {
    if (onAnswer_) return false;
    onAnswer_ = std::move(onAnswer);
    const Font* font = FontFor(fonts_, localization_.GetFont(false));
    promptText.font = font;
    promptText.lineSpacing = localization_.GetLineSpacingMultiplier();
    promptText.text = localization_.GetLocalizedText(PROMPT_KEY);
    nameInputField.font = font;
    nameInputField.placeholder = localization_.GetLocalizedText(PLACEHOLDER_KEY);
    nameInputField.SetText(preferences_.GetAuthorName());
    PopupPrompt::Show(*this, 0);
    services_.ui.Focus(&nameInputField);
    return true;
}

bool SignInPrompt::CancelIfOpen() {
    if (!onAnswer_ || !canvas.activeSelf()) return false;
    OnDeclineButtonPressed();
    return true;
}

void SignInPrompt::Answer(const GameServicesAnswer& answer) {
    auto onAnswer = std::move(onAnswer_);
    onAnswer_ = nullptr;
    if (onAnswer) onAnswer(answer);
}

}  // namespace vexlo
