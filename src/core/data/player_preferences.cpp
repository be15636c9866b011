/*
 * Maps each game setting to one key of the preference store and turns flags into the integers 0
 * and 1. Nothing is cached here: getters ask the store each time, and what they make of an absent
 * key is the setting's default. Most setters go through the two flush helpers, so a change is made
 * durable before they return.
 */
#include "core/data/player_preferences.hpp"

namespace vexlo {

void PlayerPreferences::SetIntAndFlush(std::string_view key, std::int32_t value) {
    store_.SetInt(key, value);
    store_.Flush();
}

void PlayerPreferences::SetStringAndFlush(std::string_view key, std::string_view value) {
    store_.SetString(key, value);
    store_.Flush();
}

// The stored flag is inverted: 1 means disabled. An absent key reads as 0, so sound is on until
// the player turns it off.
void PlayerPreferences::SetSoundEnabled(bool enabled) {
    SetIntAndFlush(SOUND_DISABLED, enabled ? 0 : 1);
}
bool PlayerPreferences::IsSoundEnabled() const {
    return store_.GetInt(SOUND_DISABLED) == 0;
}

void PlayerPreferences::SetCurrentCampaignPage(std::int32_t pageNumber) {
    SetIntAndFlush(SELECTED_LEVELS_GROUP, pageNumber);
}
// Before a page has been stored this gives 0, as do the other page getters.
std::int32_t PlayerPreferences::GetCurrentCampaignPage() const {
    return store_.GetInt(SELECTED_LEVELS_GROUP);
}

void PlayerPreferences::SetCurrentCreatedLevelsPage(std::int32_t pageNumber) {
    SetIntAndFlush(CREATED_LEVELS_PAGE, pageNumber);
}
std::int32_t PlayerPreferences::GetCurrentCreatedLevelsPage() const {
    return store_.GetInt(CREATED_LEVELS_PAGE);
}

void PlayerPreferences::SetCurrentScannedLevelsPage(std::int32_t pageNumber) {
    SetIntAndFlush(SCANNED_LEVELS_PAGE, pageNumber);
}
std::int32_t PlayerPreferences::GetCurrentScannedLevelsPage() const {
    return store_.GetInt(SCANNED_LEVELS_PAGE);
}

void PlayerPreferences::SetCurrentFeaturedLevelsPage(std::int32_t pageNumber) {
    SetIntAndFlush(FEATURED_LEVELS_PAGE, pageNumber);
}
std::int32_t PlayerPreferences::GetCurrentFeaturedLevelsPage() const {
    return store_.GetInt(FEATURED_LEVELS_PAGE);
}

void PlayerPreferences::SetInternalDataPath(std::string_view path) {
    SetStringAndFlush(INTERNAL_DATAPATH, path);
}
// HasKey decides, not the content: a path stored as an empty string is returned as it is, without
// falling back to the persistent folder.
std::string PlayerPreferences::GetInternalDataPath() const {
    return store_.HasKey(INTERNAL_DATAPATH) ? store_.GetString(INTERNAL_DATAPATH)
                                            : persistentDataPath_;
}

void PlayerPreferences::SetAuthorName(std::string_view name) {
    SetStringAndFlush(AUTHOR_NAME, name);
}
std::string PlayerPreferences::GetAuthorName() const {
    return store_.GetString(AUTHOR_NAME);
}

void PlayerPreferences::SetBatterySavingMode(bool on) {
    SetIntAndFlush(BATTERY_SAVING_MODE_ON, on ? 1 : 0);
}
// Only the value 1 counts as on, so the mode is off while the key is absent.
bool PlayerPreferences::IsBatterySavingModeOn() const {
    return store_.GetInt(BATTERY_SAVING_MODE_ON) == 1;
}

void PlayerPreferences::SetColorBlindMode(bool on) {
    SetIntAndFlush(COLORBLIND_MODE_ON, on ? 1 : 0);
}
bool PlayerPreferences::IsColorBlindModeOn() const {
    return store_.GetInt(COLORBLIND_MODE_ON) == 1;
}

std::string PlayerPreferences::TutorialKey(std::int32_t levelHashcode) {
    return std::string(TUTORIAL) + std::to_string(levelHashcode);
}

void PlayerPreferences::SetTutorialDone(std::int32_t levelHashcode) {
    store_.SetInt(TutorialKey(levelHashcode), 1);
}
// Tests only that the key exists; its value does not matter. Clearing the mark therefore means
// deleting the key, not setting it to 0.
bool PlayerPreferences::IsTutorialDone(std::int32_t levelHashcode) const {
    return store_.HasKey(TutorialKey(levelHashcode));
}

}  // namespace vexlo
