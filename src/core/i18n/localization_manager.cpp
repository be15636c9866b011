/*
 * Picks the game language from the preferences and the device, then loads the built-in texts into
 * a map whose rows all read that one language through a pointer. Changing the language therefore
 * switches every row at once, and ToggleLanguage only has to store the choice and notify the
 * listeners.
 */
#include "core/i18n/localization_manager.hpp"

#include <algorithm>
#include <utility>

#include "core/i18n/localization_table.hpp"

namespace vexlo {

LocalizationManager::LocalizationManager(PreferenceStore& preferences,
                                         std::optional<Language> deviceLanguage,
                                         std::function<void()> playButtonSound)
    : preferences_(preferences), playButtonSound_(std::move(playButtonSound)) {
    const bool deviceSupported = deviceLanguage && IsSupportedLanguage(*deviceLanguage);
    if (preferences_.HasKey(LANGUAGE_KEY)) {
        gameLanguage_ = static_cast<Language>(preferences_.GetInt(LANGUAGE_KEY));
        // A device language other than the stored one wins once, so a player who changes the
        // device language sees the game follow; a later manual choice then stays.
        if (deviceSupported && gameLanguage_ != *deviceLanguage &&
            !preferences_.HasKey(LANGUAGE_KEY_FORCED_ONCE)) {
            // With French (14) stored and a German device (15), this start switches to German and
            // stores 15 and the flag; a later start on a Spanish device keeps German.
            gameLanguage_ = *deviceLanguage;
            preferences_.SetInt(LANGUAGE_KEY_FORCED_ONCE, 1);
            preferences_.SetInt(LANGUAGE_KEY, static_cast<std::int32_t>(gameLanguage_));
            preferences_.Flush();
        }
    } else {
        // Nothing is stored here, so until a language is saved each start follows the device
        // again.
        gameLanguage_ = deviceSupported ? *deviceLanguage : Language::English;
    }
    for (const auto& row : BuiltInLocalizationTable()) {
        // For a key that occurs twice the later row wins. The pointer is set on the map's own
        // element, whose address stays valid as further rows are inserted.
        LocalizedText& texts = localizedTexts_.insert_or_assign(row.key, row.texts).first->second;
        texts.gameLanguage_ = &gameLanguage_;
    }
}

std::string LocalizationManager::GetLocalizedText(std::string_view key) const {
    const LocalizedText* row = GetLocalizedTextObject(key);
    return row != nullptr ? row->GetLocalizedText() : std::string();
}

LocalizedText* LocalizationManager::GetLocalizedTextObject(std::string_view key) {
    auto at = localizedTexts_.find(key);
    return at != localizedTexts_.end() ? &at->second : nullptr;
}

const LocalizedText* LocalizationManager::GetLocalizedTextObject(std::string_view key) const {
    auto at = localizedTexts_.find(key);
    return at != localizedTexts_.end() ? &at->second : nullptr;
}

FontId LocalizationManager::GetFont(bool forTutorialDialog) const {
    if (IsJapanese()) return forTutorialDialog ? FontId::JapaneseDialog : FontId::JapanesePlain;
    return forTutorialDialog ? FontId::LatinDialog : FontId::LatinPlain;
}

float LocalizationManager::GetLineSpacingMultiplier() const {
    return IsJapanese() ? JAPANESE_LINE_SPACING_MULTIPLIER : 1.0f;
}

void LocalizationManager::ToggleLanguage() {
    // Japanese, the last entry, wraps round to English. A language outside the cycle is left alone
    // but is still stored and announced.
    auto at = std::find(languagesLoop.begin(), languagesLoop.end(), gameLanguage_);
    if (at != languagesLoop.end()) {
        ++at;
        gameLanguage_ = at != languagesLoop.end() ? *at : languagesLoop.front();
    }
    if (playButtonSound_) playButtonSound_();
    preferences_.SetInt(LANGUAGE_KEY, static_cast<std::int32_t>(gameLanguage_));
    preferences_.Flush();
    // Comes last, so that listeners asking for texts or fonts already get the new language.
    listeners_->Notify();
}

LanguageChangeSubscription LocalizationManager::OnLanguageChanged(std::function<void()> listener) {
    const std::uint64_t id = listeners_->Add(std::move(listener));
    // The handle receives only a weak reference to the list, so it does not keep the list alive
    // after the manager is gone.
    return LanguageChangeSubscription(listeners_, id);
}

}  // namespace vexlo
