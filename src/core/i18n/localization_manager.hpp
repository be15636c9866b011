// Owns the localization table and the game language: chooses the language at start, cycles it on
// request and answers text, font and line-spacing questions. One manager lives for the whole run.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/preference_store.hpp"
#include "core/i18n/font_id.hpp"
#include "core/i18n/language.hpp"
#include "core/i18n/language_change_subscription.hpp"
#include "core/i18n/localized_text.hpp"

namespace vexlo {

class LocalizationManager final {
  public:
    static constexpr std::string_view LANGUAGE_KEY = "LANGUAGE_KEY";
    static constexpr std::string_view LANGUAGE_KEY_FORCED_ONCE = "LANGUAGE_KEY_FORCED_ONCE";
    static constexpr std::string_view LEVEL_CREATOR = "LEVEL_CREATOR";
    static constexpr float JAPANESE_LINE_SPACING_MULTIPLIER = 18.0f / 13.0f;

    // `deviceLanguage` is nothing when the device speaks none of the seven languages.
    // `playButtonSound` is called by ToggleLanguage.
    LocalizationManager(PreferenceStore& preferences, std::optional<Language> deviceLanguage,
                        std::function<void()> playButtonSound = {});
    // The rows point at the manager's language, so the manager stays where it was made.
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    Language gameLanguage() const { return gameLanguage_; }

    // The key's text in the game language; "" for a key without a row.
    std::string GetLocalizedText(std::string_view key) const;
    // The key's row, or nullptr for a key without one.
    LocalizedText* GetLocalizedTextObject(std::string_view key);
    const LocalizedText* GetLocalizedTextObject(std::string_view key) const;

    FontId GetFont(bool forTutorialDialog) const;
    float GetLineSpacingMultiplier() const;
    bool IsJapanese() const { return gameLanguage_ == Language::Japanese; }

    // Moves to the next language of the cycle (a language outside it stays), plays the button
    // sound, stores the language and tells every listener.
    void ToggleLanguage();

    // Keyed text widgets register here to refresh themselves when the language changes.
    [[nodiscard]] LanguageChangeSubscription OnLanguageChanged(std::function<void()> listener);

  private:
    PreferenceStore& preferences_;
    std::function<void()> playButtonSound_;
    Language gameLanguage_ = Language::English;
    std::map<std::string, LocalizedText, std::less<>> localizedTexts_;
    std::shared_ptr<LanguageChangeListeners> listeners_ =
        std::make_shared<LanguageChangeListeners>();
};

}  // namespace vexlo
