// The game's settings and marks in the preference store, one getter and setter per setting. Every
// setter but SetTutorialDone flushes the store at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/data/preference_store.hpp"

namespace vexlo {

class PlayerPreferences final {
public:
    static constexpr std::string_view SOUND_DISABLED = "SOUND_DISABLED";
    static constexpr std::string_view SELECTED_LEVELS_GROUP = "SELECTED_LEVELS_GROUP";
    static constexpr std::string_view CREATED_LEVELS_PAGE = "CREATED_LEVELS_PAGE";
    static constexpr std::string_view SCANNED_LEVELS_PAGE = "SCANNED_LEVELS_PAGE";
    static constexpr std::string_view FEATURED_LEVELS_PAGE = "FEATURED_LEVELS_PAGE";
    static constexpr std::string_view INTERNAL_DATAPATH = "INTERNAL_DATAPATH";
    static constexpr std::string_view AUTHOR_NAME = "AUTHOR_NAME";
    static constexpr std::string_view BATTERY_SAVING_MODE_ON = "BATTERY_SAVING_MODE_ON";
    static constexpr std::string_view TUTORIAL = "TUTO_";
    static constexpr std::string_view COLORBLIND_MODE_ON = "COLORBLIND_MODE_ON";

    // `persistentDataPath` is the platform's persistent data folder, read when INTERNAL_DATAPATH
    // is absent.
    PlayerPreferences(PreferenceStore& store, std::string persistentDataPath)
        : store_(store), persistentDataPath_(std::move(persistentDataPath)) {}

    void SetSoundEnabled(bool enabled);
    bool IsSoundEnabled() const;

    void SetCurrentCampaignPage(std::int32_t pageNumber);
    std::int32_t GetCurrentCampaignPage() const;
    void SetCurrentCreatedLevelsPage(std::int32_t pageNumber);
    std::int32_t GetCurrentCreatedLevelsPage() const;
    void SetCurrentScannedLevelsPage(std::int32_t pageNumber);
    std::int32_t GetCurrentScannedLevelsPage() const;
    void SetCurrentFeaturedLevelsPage(std::int32_t pageNumber);
    std::int32_t GetCurrentFeaturedLevelsPage() const;

    void SetInternalDataPath(std::string_view path);
    std::string GetInternalDataPath() const;

    void SetAuthorName(std::string_view name);
    std::string GetAuthorName() const;

    void SetBatterySavingMode(bool on);
    bool IsBatterySavingModeOn() const;
    void SetColorBlindMode(bool on);
    bool IsColorBlindModeOn() const;

    // Marks the tutorial of a level (0: the editor's) as done; left for the next flush.
    void SetTutorialDone(std::int32_t levelHashcode);
    bool IsTutorialDone(std::int32_t levelHashcode) const;
    // "TUTO_" and the hash code in decimal, with a minus sign for negative codes.
    static std::string TutorialKey(std::int32_t levelHashcode);

    const std::string& persistentDataPath() const { return persistentDataPath_; }
    // For the keys that belong to other parts of the game (rating panel, cloud marks, language).
    PreferenceStore& store() const { return store_; }

private:
    void SetIntAndFlush(std::string_view key, std::int32_t value);
    void SetStringAndFlush(std::string_view key, std::string_view value);

    PreferenceStore& store_;
    std::string persistentDataPath_;
};

}  // namespace vexlo
